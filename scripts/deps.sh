#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages the project needs, when they are missing.
# As root it runs apt-get itself; otherwise it prints the one line to run.
set -euo pipefail

packages=(
  g++ cmake ninja-build
  qt6-base-dev qt6-tools-dev libgl-dev libxcb1-dev
  libqt6opengl6-dev qt6-tools-dev-tools desktop-file-utils
  libgtest-dev libbenchmark-dev libboost-dev
  clang libclang-rt-dev
  fonts-ipafont-gothic fonts-liberation
  locales libc-l10n
  qt6-translations-l10n shared-mime-info libxml2-utils pkgconf
  # Every file says its licence.
  reuse
  # The release's sums are signed, and the test signs with a throwaway key.
  gnupg
  # The store and the editor's core built for Windows, tested under wine.
  g++-mingw-w64-x86-64-posix mingw-w64-tools googletest wine wine64
  # Windows on a virtual screen, framed by a window manager; the Windows
  # program driven there.
  xvfb xdotool openbox x11-utils
)

# Further packages a caller needs besides these.
packages+=("$@")

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [ "$status" = "install ok installed" ] || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  echo "Installing: ${missing[*]}"
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
else
  echo "Missing packages. Run this once, then try again:"
  echo "  sudo apt-get install -y ${missing[*]}"
  exit 1
fi
