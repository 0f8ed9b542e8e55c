#!/usr/bin/env bash
# The timed run of one fuzz target, as the test run registers it:
#
#   fuzzrun.sh [--timeout=S] [--rss-limit-mb=M] TARGET SECONDS FOUND REGRESSIONS SEEDS...
#
# The target fuzzes for SECONDS, starting from its found inputs (FOUND, in the build tree),
# its regression cases (REGRESSIONS, committed; may be missing) and its seeds. A crash, a
# leak or memory past the limit fails the run at once. A unit that takes longer than the
# per-unit timeout (S, 10 s unless given) is run again alone, up to three times: a real hang
# is slow every time, and fails the run; a unit that runs in time alone was held up by a
# stall of the machine, which is no finding, and the fuzzing goes on for the time left.
# Every input that fails the run is copied into REGRESSIONS, to be committed with its fix.
set -uo pipefail

timeout=10
rss_limit=1024
while [ $# -gt 0 ]; do
    case "$1" in
        --timeout=*) timeout=${1#*=} ;;
        --rss-limit-mb=*) rss_limit=${1#*=} ;;
        *) break ;;
    esac
    shift
done
if [ $# -lt 5 ]; then
    echo "usage: $0 [--timeout=S] [--rss-limit-mb=M] TARGET SECONDS FOUND REGRESSIONS SEEDS..." >&2
    exit 2
fi
target=$1 seconds=$2 found=$3 regressions=$4
shift 4
seeds=("$@")

# Exit codes of the target that tell a timeout from the findings libFuzzer reports itself.
readonly kTimeoutCode=70
readonly kErrorCode=77
readonly kReruns=3

work=$(mktemp -d "${TMPDIR:-/tmp}/fuzzrun.XXXXXX") || exit 2
trap 'rm -rf "$work"' EXIT
mkdir -p "$found" || exit 2
# The reruns of all targets of a test run take turns, so that each unit runs alone.
lock="$(dirname "$found")/rerun.lock"

# Keeps a failing input as a regression case.
keep() {
    mkdir -p "$regressions" && cp "$1" "$regressions/" \
        && echo "fuzzrun: kept $(basename "$1") in $regressions"
}

# Runs the unit alone (a fresh process, one rerun at a time). 0 when it ran in time at least
# once, 1 when it was slow every time, 2 when it failed otherwise.
slowAlone() {
    local unit=$1 attempt rc
    for attempt in $(seq "$kReruns"); do
        flock -w $((4 * kReruns * timeout + 60)) "$lock" \
            "$target" -timeout="$timeout" -timeout_exitcode=$kTimeoutCode \
            -error_exitcode=$kErrorCode -rss_limit_mb="$rss_limit" "$unit"
        rc=$?
        if [ "$rc" = 0 ]; then
            echo "fuzzrun: the unit ran in time alone (rerun $attempt): the machine stalled"
            return 0
        fi
        if [ "$rc" != "$kTimeoutCode" ]; then
            return 2
        fi
    done
    return 1
}

corpora=("$found")
[ -d "$regressions" ] && corpora+=("$regressions")
corpora+=("${seeds[@]}")

deadline=$((SECONDS + seconds))
while :; do
    left=$((deadline - SECONDS))
    # -max_total_time=0 would mean no limit.
    [ "$left" -ge 1 ] || exit 0
    rm -f "$work"/*
    "$target" -max_total_time="$left" -timeout="$timeout" -timeout_exitcode=$kTimeoutCode \
        -error_exitcode=$kErrorCode -rss_limit_mb="$rss_limit" -print_final_stats=1 \
        -artifact_prefix="$work/" "${corpora[@]}"
    rc=$?
    [ "$rc" = 0 ] && exit 0
    unit=$(find "$work" -maxdepth 1 -name 'timeout-*' -print -quit)
    if [ "$rc" = "$kTimeoutCode" ] && [ -n "$unit" ]; then
        slowAlone "$unit"
        case $? in
            0) continue ;;
            1) echo "fuzzrun: the unit is slow alone too: a hang" ;;
            *) echo "fuzzrun: the unit fails alone" ;;
        esac
        keep "$unit"
        exit 1
    fi
    for artifact in "$work"/*; do
        [ -e "$artifact" ] && keep "$artifact"
    done
    exit "$rc"
done
