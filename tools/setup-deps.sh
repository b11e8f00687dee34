#!/usr/bin/env bash
# Installs the Debian 12 packages Domora needs to build, run and test, when any is missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build ccache pkg-config lld
  qtbase5-dev qtbase5-dev-tools qttools5-dev-tools libqt5sql5-sqlite libqt5svg5-dev libqt5x11extras5-dev qttranslations5-l10n
  qtmultimedia5-dev libqt5webkit5-dev libpoppler-qt5-dev libvlc-dev vlc-plugin-base vlc-plugin-video-output
  libsodium-dev libcpp-httplib-dev libssl-dev libsqlite3-dev libbenchmark-dev libqrencode-dev zbar-tools
  libfreexl-dev libquazip1-qt5-dev libgmp-dev libxcb1-dev
  xvfb xauth openbox x11-utils xcompmgr xdotool fonts-noto-cjk librsvg2-bin
)

top=$(cd "$(dirname "$0")/.." && pwd)
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)

# The forms' Windows font names map to Noto CJK.
install_font_alias() {
  local conf=/etc/fonts/conf.d/60-domora-fonts.conf
  if ! cmp -s "$top/tools/fontconfig/60-domora-fonts.conf" "$conf" 2>/dev/null; then
    "${sudo_cmd[@]}" install -m 0644 "$top/tools/fontconfig/60-domora-fonts.conf" "$conf"
    fc-cache -f >/dev/null 2>&1 || true
  fi
}

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  install_font_alias
  exit 0
fi

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
install_font_alias
