#!/usr/bin/env bash
# Builds the editor and starts it on FOLDER or on a save file (the editor's
# own command line), or in a demo folder with a sample save and a small
# catalogue when nothing is given.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/deps.sh"
dir=$root/build/run
cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKEL_BUILD_TESTS=OFF >/dev/null
cmake --build "$dir" --target grimvault2-editor make-demo-folder

if [ $# -ge 1 ]; then
  place=$1
else
  place=$dir/demo
  "$dir/app/make-demo-folder" "$place"
fi
# The editor itself tells when there is no display to show it on, or when
# the place names nothing to open.
echo "Starting the editor on $place"
exec "$dir/app/grimvault2-editor" "$place"
