#!/usr/bin/env bash
# Makes the tracing tests' pictures from the known stages in tests/data/trace: for each stage
# the chart as `qex-profiler-cli render` draws it (NAME.render.png) and a picture in a style of
# its own, saved as JPEG of quality 75 (NAME.style.jpg), and one as race books print them (NAME.book.*):
# the fill coloured by gradient class, white km numbers inside it, the summit's height standing on
# the line and flags at the checkpoints. Beside each picture NAME.*.args holds
# the overlay placement that lays it onto the chart's scale.
# Usage: scripts/make-trace-pictures.sh [BUILD_DIR]   (default: build; needs the built programs)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
cli="$build/src/cli/qex-profiler-cli"
maker="$build/tests/tools/trace_picture_maker"
data=tests/data/trace
export QT_QPA_PLATFORM=offscreen

render() { # NAME
    "$cli" render "$data/$1.xml" -o "$data/$1.render.png" >/dev/null
    echo "--cut-x 50" >"$data/$1.render.args"
}
picture() { # NAME KIND EXTENSION maker options...
    name=$1 kind=$2 extension=$3
    shift 3
    "$maker" "$data/$name.xml" "$data/$name.$kind.$extension" "$@" >"$data/$name.$kind.args"
}
style() { picture "$1" style jpg "${@:2}"; }
book() { picture "$1" book "$2" --slope-fill --labels "${@:3}"; }

for name in default alpine rolling finish; do render "$name"; done
style default --bottom 50
style alpine --km-px 8 --m-per-px 4 --bottom 150 --background '#e8eef4' --fill '#5a8f3c' --outline '#1e2a14' \
    --outline-width 4 --grid '#8c8c8c'
style rolling --km-px 2 --m-per-px 12.5 --bottom 40 --background '#f7f7f7' --fill '#c8463c' --outline '#3c0a0a' \
    --outline-width 2
style finish --km-px 5 --m-per-px 5 --bottom 60 --background '#fdf6e3' --fill '#4a78c8' --outline '#14285a' \
    --outline-width 3 --grid '#a0a0a0'
book alpine jpg --km-px 6 --m-per-px 3 --bottom 120 --background '#eef2f6' --outline '#202020' --outline-width 2 \
    --grid '#909090'
book rolling jpg --km-px 3 --m-per-px 10 --bottom 50 --background '#ffffff' --outline-width 0
book finish png --km-px 4.5 --m-per-px 6 --bottom 60 --background '#f4f0e8' --outline '#3a2a10' --outline-width 3 \
    --quality 0
