#!/usr/bin/env bash
# Takes the pictures of the help pages anew (images/<language>/*.png), for every language,
# from the program as it is built: each run starts a virtual X server with a window manager,
# a fresh HOME and settings, and the program's module folder of the build.
#   resources/help/make_screenshots.sh [build folder]   (default: build-test)
# The build folder must be configured with the tests (QUORILO_TESTS=ON). Look at the new
# pictures before committing them.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=$(cd "${1:-$root/build-test}" && pwd)

cmake --build "$build" -j4 --target helpshots quorilo_module_files

scratch=$(mktemp -d /tmp/quorilo-helpshots.XXXXXX)
trap 'rm -rf "$scratch"' EXIT
for lang in de en; do
    home="$scratch/$lang"
    mkdir -p "$home"/{home,config,data,cache,runtime}
    chmod 700 "$home/runtime"
    HOME="$home/home" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" \
    XDG_CACHE_HOME="$home/cache" XDG_RUNTIME_DIR="$home/runtime" \
    QT_QPA_PLATFORM=xcb ASAN_OPTIONS=detect_leaks=0:strict_string_checks=0 \
        xvfb-run -a -s "-screen 0 1280x800x24" sh -c \
        'openbox >/dev/null 2>&1 & wm=$!; sleep 1; "$0" "$@"; rc=$?; kill $wm; exit $rc' \
        "$build/bin/helpshots" "$lang" "$here/images/$lang" "-moduleDir=$build/bin"
done
