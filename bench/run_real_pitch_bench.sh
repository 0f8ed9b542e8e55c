#!/usr/bin/env bash
# Real-voice pitch benchmark: builds the recogniser's driver and the moving-pitch benchmark
# in a Release tree, makes the synthetic corpus and scores our recogniser beside Praat and
# aubio's YIN on the hand-labelled real recordings (default: shared/data/singing beside the
# clone), beside Praat on the corpus; then the moving sung-like voices of bench_movingpitch.
#   bench/run_real_pitch_bench.sh [real_pitch_bench.py options, e.g. --data DIR]
# QUORILO_BENCH_BUILD chooses the build folder (default: build-bench beside the sources).
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${QUORILO_BENCH_BUILD:-$ROOT/build-bench}

"$ROOT/scripts/deps.sh" bench
cmake -S "$ROOT" -B "$BUILD" -DCMAKE_BUILD_TYPE=Release -DQUORILO_BENCH=ON -DQUORILO_TESTS=OFF >/dev/null
cmake --build "$BUILD" -j4 --target tool_pitchrecog bench_movingpitch >/dev/null

CORPUS="$BUILD/pitch-corpus"
rm -rf "$CORPUS"
/usr/bin/python3 "$ROOT/bench/make_corpus.py" "$CORPUS"
/usr/bin/python3 "$ROOT/bench/real_pitch_bench.py" --driver "$BUILD/bench/tool_pitchrecog" \
    --corpus "$CORPUS" "$@"
echo
"$BUILD/bench/bench_movingpitch"
