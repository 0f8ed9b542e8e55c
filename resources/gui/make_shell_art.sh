#!/usr/bin/env bash
# Draws the program icon in its eight sizes and the splash picture of each language into
# resources/gui/icons/main and resources/gui/images with shellart.cpp (the build uses the
# committed pictures). Needs the build packages (Qt, fonts-liberation2).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
"$here/../../scripts/deps.sh" build
tool=$(mktemp -d)
trap 'rm -rf "$tool"' EXIT
# shellcheck disable=SC2046
g++ -std=c++17 -O1 -fPIC -o "$tool/shellart" "$here/shellart.cpp" $(pkg-config --cflags --libs Qt5Gui)
mkdir -p "$here/icons/main" "$here/images"
QT_QPA_PLATFORM=offscreen "$tool/shellart" "$here"
