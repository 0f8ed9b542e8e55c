#!/usr/bin/env bash
# Notation benchmark: our conversion library against MuseScore (Debian's musescore3) on our
# own scores (bench/bench_scores.py) and on the demo scores that musescore3 ships, which
# MuseScore exports to MusicXML itself. Builds the converter in a Release tree, then runs
# bench/notation_bench.py, which prints the agreement per file and overall.
#   bench/run_notation_bench.sh [SCORE or FOLDER ...]   (further scores to compare)
# QUORILO_BENCH_BUILD chooses the build folder (default build-bench beside the sources),
# QUORILO_JOBS the build jobs (default 3).
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${QUORILO_BENCH_BUILD:-$ROOT/build-bench}
JOBS=${QUORILO_JOBS:-3}

"$ROOT/scripts/deps.sh" bench
cmake -S "$ROOT" -B "$BUILD" -DCMAKE_BUILD_TYPE=Release -DQUORILO_BENCH=ON -DQUORILO_TESTS=OFF >/dev/null
cmake --build "$BUILD" -j"$JOBS" --target tool_notationmidi trovex >/dev/null

scratch=$(mktemp -d /tmp/quorilo-notation-bench.XXXXXX)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch"/{own,demos,work,home}
export HOME="$scratch/home" QT_QPA_PLATFORM=offscreen

python3 "$ROOT/bench/bench_scores.py" "$scratch/own"
for demo in /usr/share/mscore3-*/demos/*.msc[xz]; do
    [ -e "$demo" ] || continue
    name=$(basename "${demo%.*}")
    timeout 300 mscore3 -o "$scratch/demos/$name.musicxml" "$demo" >/dev/null 2>&1 ||
        echo "MuseScore could not export $demo" >&2
done

python3 "$ROOT/bench/notation_bench.py" --tool "$BUILD/bench/notationmidi" \
    --library "$BUILD/bin" --work "$scratch/work" "$scratch/own" "$scratch/demos" "$@"
