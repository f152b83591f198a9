#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when any is missing.
set -euo pipefail

packages=(cmake ninja-build g++ ccache patch python3 libgtest-dev libbenchmark-dev clang libclang-rt-14-dev
  # JUCE with its VST3 SDK, libsamplerate, and the headers JUCE needs on Linux
  juce-modules-source libsamplerate0-dev pkg-config libasound2-dev libfreetype-dev libx11-dev libxext-dev
  libxrandr-dev libxinerama-dev libxcursor-dev libgl-dev libpng-dev libjpeg-dev zlib1g-dev
  # the editor's typefaces, and a virtual display (with simulated input) for the tests that need one
  fonts-lato fonts-font-awesome xvfb xauth libxtst-dev)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=""
  [ "$(id -u)" -eq 0 ] || sudo_cmd="sudo"
  $sudo_cmd apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y "${missing[@]}"
fi
