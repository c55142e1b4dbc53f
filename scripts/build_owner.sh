# Sourced by the scripts that build. Run as root in a checkout that belongs
# to someone else (through sudo or su, say for a first run that installs
# packages), they hand what they made under build/ to the checkout's owner
# when they end, so that the owner's own later runs can overwrite it.
# Call hand_back_build yourself before an exec, which skips the exit trap.
hand_back_build() { :; }
checkout_owner=$(stat -c %u:%g .)
if [ "$(id -u)" -eq 0 ] && [ "${checkout_owner%%:*}" -ne 0 ]; then
    hand_back_build() { [ ! -d build ] || chown -R "$checkout_owner" build; }
    trap hand_back_build EXIT
    trap 'exit 130' INT TERM HUP
fi
