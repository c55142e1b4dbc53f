#!/bin/sh
# Builds the Debian package with Debian's own build flags and checks it with
# lintian, which must report no errors.
#
#     scripts/package.sh        makes build/package/havel-hakimi_<version>_<arch>.deb
#
# Install it with: sudo apt-get install ./build/package/havel-hakimi_*.deb
set -eu
. "$(dirname "$0")/lib.sh"
install_for package

# The flags Debian builds its packages with: optimisation, all of the
# hardening (fortified functions, stack protector, read-only relocations,
# immediate binding) and paths in the debugging data that do not depend on
# the folder.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cxxflags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
ldflags=$(dpkg-buildflags --get LDFLAGS)
build_preset package -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags"
rm -f build/package/*.deb
cpack --preset package
deb=$(ls build/package/havel-hakimi_*.deb)

echo "== lintian $deb"
lintian --fail-on error "$deb"
