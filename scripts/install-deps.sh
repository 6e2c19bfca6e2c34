#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those that are missing.
# Usage: scripts/install-deps.sh [run|test]
set -euo pipefail

packages=(cmake ninja-build g++ qt6-base-dev qt6-svg-dev libqscintilla2-qt6-dev libgl-dev fonts-dejavu-core
          libpugixml-dev libgeographiclib-dev help2man libtesseract-dev tesseract-ocr-eng)
if [[ "${1:-test}" == test ]]; then
  packages+=(libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-14-dev
            desktop-file-utils appstream dpkg-dev file librsvg2-bin)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

sudo=()
[[ $(id -u) -ne 0 ]] && sudo=(sudo)
echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq "${missing[@]}"
