#!/bin/sh
# Installs what is missing for building and running, builds the program and
# starts it.
set -eu
cd "$(dirname "$0")/.."
scripts/setup.sh run
. scripts/build_owner.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build build/release -j"$(nproc)" --target havel-hakimi
hand_back_build
exec build/release/havel-hakimi
