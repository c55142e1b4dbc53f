# Sourced by the tests of the program for Windows: what a user does with the
# running program, checked from outside through the probe. Needs WINE, PROBE
# and the variables of wine_desktop.sh.

probe() { "$WINE" "$PROBE" "$@"; }

# Judges the text typed into the text box and prints the box that opens.
judge_into_box() {
    probe keys "$caption" ctrl+a "text:$1" alt+j || fail "could not type $1"
    probe box "$title" || fail "no box for $1"
}

check_a_session() {
    size=$(probe window "$caption") || fail "the window did not show with its caption"
    [ "$size" = "client 784 530" ] || fail "the window's inside is $size, not its design size 784 x 530"
    shot start

    probe keys "$caption" alt+j || fail "Alt+J"
    red=$(probe red "$caption" 100) || fail "Alt+J drew no red edges ($red red pixels)"
    shot graph

    text=$(judge_into_box "3 3 1 1")
    echo "$text" | grep -q "$not_graphical" || fail "3 3 1 1 opened another box: $text"
    shot not-graphical
    probe keys "$title" enter && probe gone "$title" || fail "Enter did not close the box"

    # Only where the focus came back to the text box do these keys replace
    # its text: otherwise 3 3 1 1 would be judged again.
    text=$(judge_into_box 27)
    echo "$text" | grep -q "範囲チェックエラー." || fail "27 opened another box: $text"
    shot error
    probe keys "$title" enter && probe gone "$title" || fail "Enter did not close the error box"
}

# use_and_quit PROGRAM: starts it, goes through the session above, and ends
# it with Alt+X, which must give exit code 0.
use_and_quit() {
    "$WINE" "$1" &
    program=$!
    check_a_session
    probe keys "$caption" alt+x || fail "Alt+X"
    status=0
    wait "$program" || status=$?
    [ "$status" -eq 0 ] || fail "the program ended with exit code $status after Alt+X"
}
