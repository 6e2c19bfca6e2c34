#!/usr/bin/env bash
# Screenshots of the window under Xvfb with the openbox window manager, at 1600x1000 and
# 1024x640, in German and English: every page, the dialogs, slope colours, fit chart and a
# range read-out on, the race-book stages of scripts/race-book-stages.sh beside the climbs'
# page (whole, zoomed by Ctrl+wheel, fitted to the last climb), and the smallest window.
# Writes PNG files into OUTFOLDER.
#   scripts/screenshots.sh OUTFOLDER [BUILDFOLDER]
set -euo pipefail
out=${1:?usage: scripts/screenshots.sh OUTFOLDER [BUILDFOLDER]}
build=${2:-build}
here=$(cd "$(dirname "$0")/.." && pwd)
driver="$build/tests/app/app_screenshots"
[ -x "$driver" ] || { echo "no $driver: build the target app_screenshots first" >&2; exit 1; }
# The window must show on the X server, whatever platform the calling shell chose for Qt.
unset QT_QPA_PLATFORM
mkdir -p "$out"
out=$(cd "$out" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A track of two kilometres up a hill and down again.
cat > "$work/track.gpx" <<'GPX'
<gpx><trk><trkseg>
<trkpt lat="46.000" lon="7"><ele>400</ele></trkpt><trkpt lat="46.005" lon="7"><ele>460</ele></trkpt>
<trkpt lat="46.010" lon="7"><ele>540</ele></trkpt><trkpt lat="46.015" lon="7"><ele>520</ele></trkpt>
<trkpt lat="46.020" lon="7"><ele>430</ele></trkpt>
</trkseg></trk></gpx>
GPX
picture="$here/tests/data/trace/default.render.png"
"$here/scripts/race-book-stages.sh" "$work/stages"
for size in 1600x1000 1024x640; do
  for language in 0 1; do
    xvfb-run -a -s "-screen 0 ${size}x24" bash -c '
      openbox >/dev/null 2>&1 &
      sleep 1
      "$0" "$1" "$2" "$3" "$4" "$5"
    ' "$driver" "$out" "$language" "$work/track.gpx" "$picture" "$work/stages"
  done
done
