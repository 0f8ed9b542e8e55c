#!/usr/bin/env bash
# Where takes start and how they lie: builds bench_takestart in a Release tree, starts the private
# PulseAudio test server (scripts/test-servers/pulseaudio.sh) with the null sink "speakers"
# (the default output: the program plays into it, the singer listens to its monitor) and
# the null sink "mic" (the singer sings into it, the program records its monitor), and runs
# the benchmark.
# A third null sink "room" has no loopback: its monitor is a source nobody else reads or
# plays into, for --setup-input room.monitor.
#   bench/run_takestart_bench.sh [--takes K] [--first-setup] [--setup-input room.monitor] [--rows NAMES] [loops ...]
# QUORILO_BENCH_BUILD chooses the build folder (default build-bench beside the sources);
# QUORILO_JOBS the build jobs (default 3). The packages are those of scripts/deps.sh bench.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${QUORILO_BENCH_BUILD:-$ROOT/build-bench}
JOBS=${QUORILO_JOBS:-3}

cmake -S "$ROOT" -B "$BUILD" -DCMAKE_BUILD_TYPE=Release -DQUORILO_BENCH=ON -DQUORILO_TESTS=OFF >/dev/null
cmake --build "$BUILD" -j"$JOBS" --target bench_takestart >/dev/null

# The server lives in a private runtime folder and is stopped by its PID on exit.
source "$ROOT/bench/benchpulse.sh" takestart-bench
cd "$ROOT"
source "$ROOT/bench/singerroom.sh"
# A null sink whose monitor nobody reads: it renders in blocks of 2 s, as an idle input
# of a sound server may (--setup-input room.monitor).
pactl load-module module-null-sink sink_name=room >/dev/null

"$BUILD/bench/bench_takestart" "$@"
