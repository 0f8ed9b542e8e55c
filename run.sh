#!/usr/bin/env bash
# Installs what is missing, builds an optimised program and starts it.
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh build run
cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DQUORILO_TESTS=OFF >/dev/null
cmake --build build-release -j"$(nproc)" --target quorilo
exec build-release/bin/quorilo "$@"
