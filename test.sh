#!/usr/bin/env bash
# Installs what is missing, builds everything with AddressSanitizer and
# UndefinedBehaviorSanitizer (clang, so the fuzz targets build too) and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh build test

jobs=$(nproc)
build=build-test
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Debug \
      -DCMAKE_CXX_COMPILER=clang++ \
      -DQUORILO_TESTS=ON -DQUORILO_SANITIZE=ON -DQUORILO_FUZZ=ON -DQUORILO_SHARED_LIBS=ON >/dev/null
cmake --build "$build" -j"$jobs"

# No test may touch a real user's settings or files.
scratch=$(mktemp -d /tmp/quorilo-test.XXXXXX)
# Servers that the tests start register their stop command here; it runs also on failure.
cleanup_steps=()
cleanup() {
    local step
    for step in "${cleanup_steps[@]}"; do eval "$step" || true; done
    rm -rf "$scratch"
}
trap cleanup EXIT
mkdir -p "$scratch"/{home,config,data,cache,state,runtime}
chmod 700 "$scratch/runtime"
export HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/config" XDG_DATA_HOME="$scratch/data" \
       XDG_CACHE_HOME="$scratch/cache" XDG_STATE_HOME="$scratch/state" \
       XDG_RUNTIME_DIR="$scratch/runtime" TMPDIR="$scratch"
export QT_QPA_PLATFORM=offscreen
# The desktop font of the test run is DejaVu Sans (fonts-dejavu-core, from deps.sh), whatever
# else the machine has, so that the pictures of every machine look alike. Tests that place
# text compare with the font's metrics; those that try other fonts set them themselves.
mkdir -p "$XDG_CONFIG_HOME/fontconfig"
cat >"$XDG_CONFIG_HOME/fontconfig/fonts.conf" <<'FONTS'
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig>
  <alias binding="strong"><family>sans-serif</family><prefer><family>DejaVu Sans</family></prefer></alias>
  <alias binding="strong"><family>Sans Serif</family><prefer><family>DejaVu Sans</family></prefer></alias>
</fontconfig>
FONTS
# Qt keeps some allocations for the life of the process; leak reports would be noise.
export ASAN_OPTIONS=detect_leaks=0:strict_string_checks=1:detect_stack_use_after_return=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

# Sound and MIDI servers for the device tests (each script starts its server in the
# private runtime folder, exports where it is and adds its stop to cleanup_steps).
for server in scripts/test-servers/*.sh; do
    [ -e "$server" ] && source "$server"
done

cd "$build"
# The timed fuzz runs load every core for their whole run: they come in a second pass, so
# that the timing-sensitive tests of the first never run beside them; the program under
# random input (two X sessions with takes) comes in a third. Every pass runs.
status=0
ctest --output-on-failure -j"$jobs" -LE 'fuzz|monkey' || status=$?
ctest --output-on-failure -j"$jobs" -L fuzz || status=$?
ctest --output-on-failure -L monkey || status=$?
exit "$status"
