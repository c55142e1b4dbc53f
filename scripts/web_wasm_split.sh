#!/bin/sh
# Binaryen's wasm-split, as the page's chroot has it (scripts/web_toolchain.sh),
# on paths relative to the checkout's top folder:
#
#     scripts/web_wasm_split.sh ARGUMENTS…
set -eu
. "$(dirname "$0")/lib.sh"
exec scripts/web_toolchain.sh run sh -c 'cd /checkout && exec wasm-split "$@"' wasm-split "$@"
