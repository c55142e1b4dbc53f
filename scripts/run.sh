#!/bin/sh
# Installs what is missing for building and running, builds the program and
# starts it.
set -eu
cd "$(dirname "$0")/.."
scripts/setup.sh run
. scripts/build_owner.sh
cmake --preset release >/dev/null
cmake --build --preset release -j"$(nproc)"
hand_back_build
exec build/release/havel-hakimi
