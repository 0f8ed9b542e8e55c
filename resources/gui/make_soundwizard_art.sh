#!/usr/bin/env bash
# Draws the pictures of the sound set-up wizard into resources/gui/images with
# bench/tool_soundwizardart.cpp (a benchmark-build tool).
#   resources/gui/make_soundwizard_art.sh [build folder]   (default: build-bench)
# The help menu's English texts come from the catalogue that this build makes.
# QUORILO_BUILD_JOBS limits the build jobs (default: all cores).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build-bench}
"$root/scripts/deps.sh" build bench
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DQUORILO_BENCH=ON >/dev/null
cmake --build "$build" --target tool_soundwizardart -j"${QUORILO_BUILD_JOBS:-$(nproc)}"
QT_QPA_PLATFORM=offscreen "$build/bench/tool_soundwizardart" "$root/resources/gui"
