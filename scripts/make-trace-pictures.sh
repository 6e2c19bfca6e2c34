#!/usr/bin/env bash
# Makes the tracing tests' pictures from the known stages in tests/data/trace: for each stage
# the chart as `qex-profiler-cli render` draws it (NAME.render.png) and a picture in a style of
# its own, saved as JPEG of quality 75 (NAME.style.jpg), and one as race books print them (NAME.book.*):
# the fill coloured by gradient class, white km numbers inside it, the summit's height standing on
# the line and flags at the checkpoints, and ones whose scales are printed in other ways (NAME.axes-*.*):
# altitude labels left or right, outside or inside the plot, with units after, before, glued to or
# without the numbers, thousands separated, grid lines or ticks only, up to 2000 x 1000 px (and one
# with two altitude labels only, too few to calibrate). Beside each picture NAME.*.args holds the
# overlay placement that lays it onto the chart's scale.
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
axes() { picture "$1" "axes-$2" "$3" --whole-labels "${@:4}"; }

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
axes default right jpg --altitude-labels right --right 90 --km-px 5 --m-per-px 4 --bottom 60 --background '#ffffff' \
    --fill '#9cc3e6' --outline '#1c3c64'
axes finish inside jpg --altitude-labels left-inside --units none --thousands . --km-step 25 --m-step 250 --km-px 6 \
    --m-per-px 3 --bottom 60 --background '#fbfbf6' --fill '#d88a4a' --outline '#402010' --grid '#8c8c8c'
axes rolling ticks png --ticks --units before --km-step 10 --m-step 200 --left 90 --km-px 7 --m-per-px 4 --bottom 50 \
    --background '#f2f2f2' --fill '#7aa85a' --outline '#203818' --quality 0
axes alpine large jpg --altitude-labels right-inside --ticks --units glued --km-step 25 --m-step 250 --km-px 8.9 --right 48 \
    --m-per-px 2.5 --bottom 126 --background '#f6f1e7' --fill '#c65a3a' --outline '#3a1408' --outline-width 3
axes alpine dots jpg --thousands . --units before --left 100 --km-px 5 --m-per-px 4 --bottom 70 \
    --background '#eef3ea' --fill '#b4c8a0' --outline '#2a3a1e'
# Two altitude labels only: too few to tell a misread one, so it is refused.
axes rolling two jpg --m-step 700 --km-px 5 --m-per-px 5 --bottom 50
