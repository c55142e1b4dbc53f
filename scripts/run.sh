#!/bin/sh
# Installs what is missing for building and running, builds the program and
# starts it.
set -eu
. "$(dirname "$0")/lib.sh"
install_for run
build_preset release
hand_back_build
exec build/release/havel-hakimi
