#!/usr/bin/env bash
# Installs the Debian 12 packages that are missing: "build" for building and
# playing, "test" for building and running every test (stockfish and
# gnuchess play the outside-engine games), "match" for the engine matches of
# tools/match (run by hand, not by the tests).
set -euo pipefail
what=${1:-build}

build_pkgs=(cmake g++ make pkg-config qt6-base-dev qt6-multimedia-dev qt6-svg-dev
            libqt6svg6 libgtest-dev libbenchmark-dev libcurl4-openssl-dev libcdio-dev qtkeychain-qt6-dev
            fonts-dejavu-core gstreamer1.0-plugins-base gstreamer1.0-plugins-good)
test_pkgs=(xvfb xauth xdotool imagemagick poppler-utils xclip python3-aiosmtpd
           espeak-ng sox desktop-file-utils appstream openbox x11-utils openssl
           dbus-daemon gnome-keyring stockfish gnuchess at-spi2-core python3-pyatspi)
match_pkgs=(nodejs npm fairymax gnuchess stockfish)

pkgs=("${build_pkgs[@]}")
[ "$what" = test ] && pkgs+=("${test_pkgs[@]}")
[ "$what" = match ] && pkgs+=("${match_pkgs[@]}")

missing=()
for p in "${pkgs[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo=sudo; fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
