# bash completion for qex-profiler: a stage file, or --help / --version.
_qex_profiler() {
    local cur prev words cword
    _init_completion || return
    [[ $cword -eq 1 ]] || return
    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W "--help --version" -- "$cur"))
        return
    fi
    _filedir xml
}
complete -F _qex_profiler qex-profiler
