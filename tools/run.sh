#!/usr/bin/env bash
# Installs what is missing, builds the program in release and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DTOVRAN_SANITIZE=OFF -DTOVRAN_BUILD_QT=ON -DTOVRAN_BUILD_TESTS=OFF
cmake --build build-release -j"$(nproc)" --target tovran
exec build-release/tovran "$@"
