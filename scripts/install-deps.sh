#!/usr/bin/env bash
# Installs what a fresh Debian 12 machine lacks to build, run and test the app.
set -euo pipefail

packages=(
    build-essential cmake pkg-config git
    qt6-base-dev qt6-base-dev-tools qt6-base-private-dev qt6-multimedia-dev qt6-webengine-dev qt6-svg-dev
    qt6-image-formats-plugins libqt6svg6
    qtkeychain-qt6-dev libsecret-1-dev
    fonts-open-sans
    libgl-dev libbenchmark-dev
    libsimdjson-dev
    clang libclang-rt-14-dev
    gnome-keyring dbus dbus-x11 libsecret-tools
    xvfb
    sox libsox-fmt-mp3 lame espeak-ng
    gstreamer1.0-plugins-good
    nodejs npm
)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# Node.js may come from elsewhere than Debian (it does on some build machines).
if command -v node >/dev/null && command -v npm >/dev/null; then
    missing=("${missing[@]/nodejs}"); missing=("${missing[@]/npm}")
fi
read -r -a missing <<< "${missing[*]}"

if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
fi
