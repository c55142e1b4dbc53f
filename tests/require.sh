# Sourced by the tests of the real program: require tool:package ... ends the
# test with 77, which CTest reports as skipped, and a line naming the first
# tool that is not installed and the Debian package that brings it.
require() {
    for tool in "$@"; do
        command -v "${tool%%:*}" >/dev/null 2>&1 ||
            { echo "SKIPPED: ${tool%%:*} is not installed (package ${tool#*:})"; exit 77; }
    done
}

# Prints the folder where a test leaves its screenshots, to be looked at, and
# makes it: $HH_TEST_SHOTS, which CTest sets to a folder of the build tree,
# or else a folder of the tests' own in the temporary folder. Never the
# folder the test runs in, which may be the checkout.
shots_folder() {
    folder=${HH_TEST_SHOTS:-${TMPDIR:-/tmp}/havel-hakimi-test-shots}
    mkdir -p "$folder" && echo "$folder"
}
