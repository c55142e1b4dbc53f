#!/bin/sh
# Builds the fuzzer of the reading and the judgement (clang's libFuzzer with
# AddressSanitizer and UndefinedBehaviorSanitizer) and runs it.
#
#     scripts/fuzz.sh [seconds]        (60 when not given)
#
# The corpus grows in build/fuzz/corpus, seeded from fuzz/seeds; an input that
# breaks the judgement is saved as build/fuzz/crash-* and fails the run.
# Replay one with: build/fuzz/fuzz/fuzz_judgement build/fuzz/crash-...
set -eu
. "$(dirname "$0")/lib.sh"
install_for test
seconds=${1:-60}

build_preset fuzz
mkdir -p build/fuzz/corpus

# Leaks are left to the sanitizer build of the tests and to the soak run:
# checking for them after every input makes the fuzzer fifteen times slower.
export ASAN_OPTIONS="detect_leaks=0:halt_on_error=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"

# In one long process the sanitizers' own bookkeeping grows and the rate of
# inputs falls to a fraction; long runs go in a series of fresh processes.
fork=""
if [ "$seconds" -gt 600 ]; then
    fork="-fork=1"
fi

echo "== fuzzing the judgement for $seconds s"
build/fuzz/fuzz/fuzz_judgement $fork -max_total_time="$seconds" -print_final_stats=1 \
    -artifact_prefix=build/fuzz/ build/fuzz/corpus fuzz/seeds 2>build/fuzz/fuzz.log || {
    tail -n 40 build/fuzz/fuzz.log >&2
    exit 1
}
grep -E "^stat::(number_of_executed_units|new_units_added)" build/fuzz/fuzz.log || tail -n 2 build/fuzz/fuzz.log
