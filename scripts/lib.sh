# Sourced by the scripts: what they share. Each script starts with
#
#     set -eu
#     . "$(dirname "$0")/lib.sh"
#
# and is then in the checkout's top folder.
cd "$(dirname "$0")/.."
checkout=$(pwd)
# The calling script, wherever it was called from.
self="$checkout/scripts/$(basename "$0")"
# The cache of what is built once and kept outside the checkout: Qt for
# Windows, the chroot and Qt of the page, the page's compressed files.
qt_cache=${HH_QT_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/havel-hakimi}

# ---- Root -------------------------------------------------------------
# Root is needed for apt-get and for the chroot that builds the page, and
# for nothing else. Run as root, a script does it itself; run as an
# ordinary user, it asks through sudo, and says so first.

# Runs a command as root; why says what for.
as_root() {
    why=$1
    shift
    if [ "$(id -u)" -eq 0 ]; then
        "$@"
    elif command -v sudo >/dev/null 2>&1; then
        echo "With sudo, $why: $*" >&2
        sudo "$@"
    else
        echo "Root is needed $why, and there is no sudo: run $self as root, or install sudo." >&2
        exit 1
    fi
}

# Runs the calling script again as root, with the same arguments and the
# same cache, unless it already is root; why says what for.
become_root() {
    why=$1
    shift
    [ "$(id -u)" -ne 0 ] || return 0
    as_root "$why" env HH_QT_CACHE="$qt_cache" HH_DEBIAN_MIRROR="${HH_DEBIAN_MIRROR:-}" "$self" "$@"
    exit $?
}

# ---- The build folder -------------------------------------------------
# Run as root in a checkout that belongs to someone else (through sudo, say
# for a first run that installs packages), a script hands what it made under
# build/ to the checkout's owner when it ends, so that the owner's own later
# runs can overwrite it. Call hand_back_build yourself before an exec, which
# skips the exit trap.
hand_back_build() { :; }
checkout_owner=$(stat -c %u:%g .)
if [ "$(id -u)" -eq 0 ] && [ "${checkout_owner%%:*}" -ne 0 ]; then
    hand_back_build() { [ ! -d build ] || chown -R "$checkout_owner" build; }
    trap hand_back_build EXIT
    trap 'exit 130' INT TERM HUP
fi

# Installs what is missing for the purposes of scripts/setup.sh given.
install_for() {
    scripts/setup.sh "$@"
}

# Configures a build of CMakePresets.json quietly, with any further
# arguments, and builds it on every core.
build_preset() {
    preset=$1
    shift
    cmake --preset "$preset" "$@" >/dev/null
    cmake --build --preset "$preset" -j"$(nproc)"
}

# ---- Qt built from Debian's source ------------------------------------
# Qt for Windows (scripts/windows_qt.sh) and Qt for WebAssembly
# (scripts/web_toolchain.sh) are built the same way from Debian's source
# package qt6-base, once, into the cache named above.

# Runs the calling script under a lock of the cache named name, once: a
# second run waits for the first and then finds its result.
run_locked() {
    name=$1
    shift
    [ -z "${HH_LOCKED:-}" ] || return 0
    mkdir -p "$qt_cache"
    HH_LOCKED=1 exec flock "$qt_cache/$name.lock" "$self" "$@"
}

# A short hash of its standard input: the key of a build's configuration,
# so that a change builds afresh beside the old one.
cache_key() {
    sha256sum | cut -c1-12
}

# Qt's own version, 6.4.2, of the version of Debian's source package,
# 6.4.2+dfsg-10.
upstream_version() {
    version=${1#*:}
    echo "${version%%[-+]*}"
}

# Runs a build step with its output in log; on failure shows the log's end
# and stops. what names the step.
logged() {
    what=$1 log=$2
    shift 2
    if ! "$@" >"$log" 2>&1; then
        tail -n 40 "$log" >&2
        echo "$what failed; the whole log is $log" >&2
        exit 1
    fi
}

# Puts the licence texts of the unpacked source in source into prefix, with
# the source they came from, for shipping with the program.
keep_qt_licenses() {
    source=$1 prefix=$2 version=$3
    mkdir -p "$prefix/licenses"
    cp -r "$source/LICENSES/." "$prefix/licenses/"
    cp "$source/debian/copyright" "$prefix/licenses/debian-copyright"
    echo "Debian source package qt6-base $version" >"$prefix/licenses/SOURCE"
}
