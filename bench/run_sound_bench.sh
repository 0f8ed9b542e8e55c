#!/usr/bin/env bash
# Sound thread benchmarks: build bench_soundthreads, bench_recordlatency (the whole road
# of a live recording at several input buffers) and bench_recordstart (Record to count-in,
# right after the sound set-up's end and otherwise) in a Release tree, starts the private
# PulseAudio test server (scripts/test-servers/pulseaudio.sh) and run them; then build the
# sound thread tests with ThreadSanitizer and run them once against the same server.
#   bench/run_sound_bench.sh [--no-tsan] [benchmark options]
# QUORILO_BENCH_BUILD and QUORILO_TSAN_BUILD choose the build folders (default build-bench
# and build-tsan beside the sources); QUORILO_JOBS the build jobs (default 3).
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${QUORILO_BENCH_BUILD:-$ROOT/build-bench}
TSAN_BUILD=${QUORILO_TSAN_BUILD:-$ROOT/build-tsan}
JOBS=${QUORILO_JOBS:-3}
tsan=1
if [ "${1:-}" = "--no-tsan" ]; then
    tsan=0
    shift
fi

"$ROOT/scripts/deps.sh" bench
cmake -S "$ROOT" -B "$BUILD" -DCMAKE_BUILD_TYPE=Release -DQUORILO_BENCH=ON -DQUORILO_TESTS=OFF >/dev/null
cmake --build "$BUILD" -j"$JOBS" --target bench_soundthreads bench_recordlatency bench_recordstart >/dev/null

# The server lives in a private runtime folder and is stopped by its PID on exit.
source "$ROOT/bench/benchpulse.sh" sound-bench

"$BUILD/bench/bench_soundthreads" "$@"
echo
"$BUILD/bench/bench_recordlatency"
echo
"$BUILD/bench/bench_recordstart"

[ "$tsan" = 1 ] || exit 0
echo
echo "== ThreadSanitizer run of the sound thread tests =="
cmake -S "$ROOT" -B "$TSAN_BUILD" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ \
      -DQUORILO_TESTS=ON -DCMAKE_CXX_FLAGS="-fsanitize=thread -fno-omit-frame-pointer" \
      -DCMAKE_EXE_LINKER_FLAGS=-fsanitize=thread >/dev/null
tests="tst_soundoutput tst_soundcapture tst_pitchcapture tst_sounddevices"
# shellcheck disable=SC2086
cmake --build "$TSAN_BUILD" -j"$JOBS" --target $tests >/dev/null
status=0
for t in $tests; do
    log="$scratch/$t.tsan.log"
    # Under ThreadSanitizer every device enumeration takes many seconds: of the device
    # tests only the repeated start and stop and the missing server run.
    args=()
    [ "$t" = tst_sounddevices ] && args=(repeatedStartStop noServer)
    if TSAN_OPTIONS="halt_on_error=0 second_deadlock_stack=1 report_signal_unsafe=0 suppressions=$ROOT/bench/tsan-qt.supp" \
        "$TSAN_BUILD/tests/$t" "${args[@]}" >"$log" 2>&1; then
        result=passed
    else
        result=FAILED
        status=1
    fi
    warnings=$(grep -c "WARNING: ThreadSanitizer" "$log" || true)
    echo "$t: $result, ThreadSanitizer warnings: $warnings"
    if [ "$warnings" != 0 ]; then
        grep -A12 "WARNING: ThreadSanitizer" "$log" | head -60
        status=1
    fi
done
exit $status
