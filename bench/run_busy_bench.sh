#!/usr/bin/env bash
# A take on a busy computer: builds bench_busyrecord in a Release tree, starts the private
# PulseAudio test server (scripts/test-servers/pulseaudio.sh) with the null sink "speakers"
# (the default output: the program plays into it, the singer listens to its monitor) and
# the null sink "mic" (the singer sings into it, the program records its monitor), and runs
# the benchmark.
#   bench/run_busy_bench.sh [--takes K] [loops ...]
# QUORILO_BENCH_BUILD chooses the build folder (default build-bench beside the sources);
# QUORILO_JOBS the build jobs (default 3). The packages are those of scripts/deps.sh bench.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${QUORILO_BENCH_BUILD:-$ROOT/build-bench}
JOBS=${QUORILO_JOBS:-3}

cmake -S "$ROOT" -B "$BUILD" -DCMAKE_BUILD_TYPE=Release -DQUORILO_BENCH=ON -DQUORILO_TESTS=OFF >/dev/null
cmake --build "$BUILD" -j"$JOBS" --target bench_busyrecord >/dev/null

# The server lives in a private runtime folder and is stopped by its PID on exit.
source "$ROOT/bench/benchpulse.sh" busy-bench
cd "$ROOT"
source "$ROOT/bench/singerroom.sh"

"$BUILD/bench/bench_busyrecord" "$@"
