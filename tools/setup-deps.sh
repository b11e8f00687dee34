#!/usr/bin/env bash
# Installs the Debian 12 packages Domora needs to build, run and test, when any is missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build ccache pkg-config lld
  qtbase5-dev qtbase5-dev-tools qttools5-dev-tools libqt5sql5-sqlite libqt5svg5-dev
  qtmultimedia5-dev libqt5webkit5-dev libpoppler-qt5-dev libvlc-dev vlc-plugin-base
  libsodium-dev libcpp-httplib-dev libssl-dev
  xvfb xauth fonts-noto-cjk librsvg2-bin
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
