#!/bin/sh
# Installs what building, running and testing need on Debian 12, as root.
# Packages already present are not fetched again.
set -eu

packages="cmake make g++ clang libclang-rt-14-dev qt6-base-dev libgl-dev
          fonts-ipafont-mincho fonts-ipafont-gothic
          libbenchmark-dev libicu-dev
          libxcb1-dev
          xvfb xauth xdotool imagemagick openbox x11-utils"

missing=""
for package in $packages; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing="$missing $package"
done

if [ -n "$missing" ]; then
    echo "Installing:$missing"
    if [ "$(id -u)" -ne 0 ]; then
        echo "Run as root (or with sudo) to install these packages." >&2
        exit 1
    fi
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -q
    # shellcheck disable=SC2086
    apt-get install -y -q --no-install-recommends $missing
fi
