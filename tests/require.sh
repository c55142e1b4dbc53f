# Sourced by the tests of the real program: require tool:package ... ends the
# test with 77, which CTest reports as skipped, and a line naming the first
# tool that is not installed and the Debian package that brings it.
require() {
    for tool in "$@"; do
        command -v "${tool%%:*}" >/dev/null 2>&1 ||
            { echo "SKIPPED: ${tool%%:*} is not installed (package ${tool#*:})"; exit 77; }
    done
}
