#!/usr/bin/env bash
# Builds the editor and starts it in FOLDER, or in a demo folder with a
# sample save and a small catalogue when no folder is given.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/deps.sh"
dir=$root/build/run
cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKEL_BUILD_TESTS=OFF >/dev/null
cmake --build "$dir" --target grimvault2-editor make-demo-folder

if [ $# -ge 1 ]; then
  folder=$(cd "$1" && pwd)
else
  folder=$dir/demo
  "$dir/app/make-demo-folder" "$folder"
fi
# The editor itself tells when there is no display to show it on.
echo "Starting the editor in $folder"
cd "$folder"
exec "$dir/app/grimvault2-editor"
