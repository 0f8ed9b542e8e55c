#!/usr/bin/env bash
# Pitch benchmark: builds the recogniser's driver in a Release tree, makes the reference
# corpus and scores our recogniser against aubio's yin and yinfft and Praat's autocorrelation
# on it. --driver-before PATH adds another build of the driver (the code before a change).
#   bench/run_pitch_bench.sh [pitch_bench.py options]
# QUORILO_BENCH_BUILD chooses the build folder (default: build-bench beside the sources).
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${QUORILO_BENCH_BUILD:-$ROOT/build-bench}

"$ROOT/scripts/deps.sh" bench
cmake -S "$ROOT" -B "$BUILD" -DCMAKE_BUILD_TYPE=Release -DQUORILO_BENCH=ON -DQUORILO_TESTS=OFF >/dev/null
cmake --build "$BUILD" -j4 --target tool_pitchrecog >/dev/null

CORPUS="$BUILD/pitch-corpus"
rm -rf "$CORPUS"
# Debian's interpreter: aubio's Python module is a Debian package.
/usr/bin/python3 "$ROOT/bench/make_corpus.py" "$CORPUS"
/usr/bin/python3 "$ROOT/bench/pitch_bench.py" --driver "$BUILD/bench/tool_pitchrecog" --corpus "$CORPUS" "$@"
