# bash completion for qex-profiler-cli: commands and options come from the program's own help,
# so they follow it.
_qex_profiler_cli() {
    local cur prev words cword command
    _init_completion || return
    if [[ $cword -eq 1 ]]; then
        local commands
        commands=$("$1" --help 2>/dev/null | sed -n 's/^  \([a-z][a-z-]*\) .*/\1/p')
        COMPREPLY=($(compgen -W "$commands help --help --version" -- "$cur"))
        return
    fi
    command=${words[1]}
    if [[ $command == help ]]; then
        [[ $cword -eq 2 ]] && COMPREPLY=($(compgen -W "$("$1" --help 2>/dev/null |
            sed -n 's/^  \([a-z][a-z-]*\) .*/\1/p')" -- "$cur"))
        return
    fi
    case $prev in
        -o | --overlay)
            _filedir
            return
            ;;
        --dem)
            _filedir -d
            return
            ;;
        --elevation)
            COMPREPLY=($(compgen -W "auto track dem" -- "$cur"))
            return
            ;;
        --track)
            COMPREPLY=($(compgen -W "all" -- "$cur"))
            return
            ;;
    esac
    if [[ $cur == -* ]]; then
        local options
        options=$("$1" help "$command" 2>/dev/null | sed -n '1p' | grep -oE -- '[[( ]--?[a-z][a-z-]*' | tr -d '[( ' | sort -u)
        COMPREPLY=($(compgen -W "$options -o --in-place --language --help" -- "$cur"))
        return
    fi
    if [[ $command == import-gpx ]]; then
        _filedir '@(xml|gpx|tcx)'
        return
    fi
    _filedir xml
}
complete -F _qex_profiler_cli qex-profiler-cli
