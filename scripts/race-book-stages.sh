#!/usr/bin/env bash
# Writes the stages whose race-book charts the screenshots show into FOLDER: the default stage,
# one ending at its highest point, five climbs within 40 km, and a climb at the chart's right edge.
#   scripts/race-book-stages.sh FOLDER
set -euo pipefail
folder=${1:?usage: scripts/race-book-stages.sh FOLDER}
mkdir -p "$folder"
# stage NAME TITLE START LENGTH:SLOPE...
stage() {
  local file=$1 title=$2 start=$3
  shift 3
  {
    printf '<stage>\r\n<name>%s</name>\r\n<profile>\r\n<start altitude="%s" />\r\n' "$title" "$start"
    for s in "$@"; do printf '<section length="%s" slope="%s" />\r\n' "${s%%:*}" "${s##*:}"; done
    printf '</profile>\r\n</stage>\r\n'
  } > "$folder/$file.xml"
}
stage 1-default "Default stage" 2000 20:-8 15:6 20:-7 60:0 15:7 10:-8 20:8 15:-9 5:0
stage 2-ending-high "Stage 14: valley road to the summit finish" 200 60:0 20:6 10:-3 20:8
stage 3-five-climbs "Stage 9: five climbs within 40 km" 300 5:8 3:-9 5:8 3:-9 5:8 3:-9 5:8 3:-9 5:8 3:-9 30:0
stage 4-right-edge "Stage 3: flat, then the climb at the right edge" 500 100:0 15:7
