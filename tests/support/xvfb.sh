# Sourced by the tests of the real program on a virtual X display:
#
#     work=$(mktemp -d)
#     trap 'kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
#     . "${0%/*}/support/xvfb.sh"
#     start_xvfb
#
# start_xvfb starts Xvfb with one screen of 1280 x 800 on a free display and
# returns once the server takes clients. It exports DISPLAY and sets xvfb to
# the server's process id, for the caller's exit trap to end it. Needs $work,
# a folder of the test's own. Fails the test when the server does not start.
# shellcheck shell=sh disable=SC2034,SC2154
xvfb=""

start_xvfb() {
    # Xvfb writes the display's number to the pipe once it takes clients;
    # should it fail, the pipe closes with nothing written.
    # -noreset: the server would otherwise start afresh whenever its last
    # client leaves, and a client connecting just then is refused, as a
    # test's next xdotool was once its program had been closed.
    mkfifo "$work/xvfb-display"
    Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp -noreset 3>"$work/xvfb-display" 2>"$work/xvfb.log" &
    xvfb=$!
    number=$(timeout 30 head -n 1 "$work/xvfb-display") || true
    [ -n "$number" ] || { echo "FAIL: Xvfb did not start: $(tail -n 3 "$work/xvfb.log")" >&2; exit 1; }
    DISPLAY=:$number
    export DISPLAY
}

# await COMMAND [ARGUMENT...]: runs the command again and again, a tenth of
# a second apart, until it succeeds; fails once 10 s (or $await_seconds)
# have passed. For what the program shows a moment after it is asked to.
await() {
    deadline=$(($(date +%s) + ${await_seconds:-10}))
    until "$@"; do
        [ "$(date +%s)" -lt "$deadline" ] || return 1
        sleep 0.1
    done
}
