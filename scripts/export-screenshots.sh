#!/usr/bin/env bash
# PNG and SVG exports of the race-book stages (scripts/race-book-stages.sh) as
# `qex-profiler-cli render --slope-colours` writes them, with and without --fit, each SVG
# rasterised by rsvg-convert beside it, so that both can be looked at as pictures.
#   scripts/export-screenshots.sh OUTFOLDER [BUILDFOLDER]
set -euo pipefail
out=${1:?usage: scripts/export-screenshots.sh OUTFOLDER [BUILDFOLDER]}
build=${2:-build}
here=$(cd "$(dirname "$0")/.." && pwd)
cli="$build/src/cli/qex-profiler-cli"
[ -x "$cli" ] || { echo "no $cli: build qex-profiler-cli and its picture helper first" >&2; exit 1; }
command -v rsvg-convert >/dev/null || { echo "rsvg-convert is missing: apt-get install librsvg2-bin" >&2; exit 1; }
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$here/scripts/race-book-stages.sh" "$work"
for stage in "$work"/*.xml; do
  name=$(basename "$stage" .xml)
  for scale in designed fit; do
    options=(--slope-colours)
    [ "$scale" = fit ] && options+=(--fit)
    "$cli" render "$stage" -o "$out/export-$name-$scale.png" "${options[@]}" >/dev/null
    "$cli" render "$stage" -o "$out/export-$name-$scale.svg" "${options[@]}" >/dev/null
    rsvg-convert "$out/export-$name-$scale.svg" -o "$out/export-$name-$scale.svg.png"
    echo "$out/export-$name-$scale.png $out/export-$name-$scale.svg.png"
  done
done
