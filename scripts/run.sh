#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the editor and starts it on FOLDER or on a save file (the editor's
# own command line, passed on whole), or in a demo folder with a sample save
# and a small catalogue when nothing is given. The build speaks only when it
# fails.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
usage="Usage: bash scripts/run.sh [--choose-folder] [FOLDER | NAME.GRIMVAULT2]"

# What the editor refuses or cannot do, said before a build it would waste.
places=0
for arg in "$@"; do
  case $arg in
    --choose-folder | --version | --help | -h) ;;
    -*) echo "run.sh: $arg: unknown option ($usage)" >&2; exit 2 ;;
    *) places=$((places + 1)) ;;
  esac
done
if [ "$places" -gt 1 ]; then
  echo "$usage" >&2
  exit 2
fi
case " $* " in
  *" --version "* | *" --help "* | *" -h "*) ;;
  *)
    if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
      echo "run.sh: no display to show the editor on: set DISPLAY (X11) or WAYLAND_DISPLAY, or run it" >&2
      echo "under a virtual one (apt-get install xvfb, then: xvfb-run bash scripts/run.sh)." >&2
      exit 2
    fi ;;
esac

bash "$root/scripts/deps.sh"
dir=$root/build/run
log=$dir/build.log
mkdir -p "$dir"
echo "Building the editor in $dir ..."
if ! { cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKEL_BUILD_TESTS=OFF &&
       cmake --build "$dir" --target grimvault2-editor make-demo-folder; } >"$log" 2>&1; then
  cat "$log" >&2
  echo "run.sh: the build failed (the log above is kept in $log)" >&2
  exit 1
fi

if [ $# -eq 0 ]; then
  place=$dir/demo
  "$dir/tools/make-demo-folder" "$place"
  set -- "$place"
fi
# The editor itself tells when the place names nothing to open.
echo "Starting the editor: $*"
exec "$dir/app/grimvault2-editor" "$@"
