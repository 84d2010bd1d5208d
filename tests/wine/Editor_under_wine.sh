#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows editor as a person uses it, under wine on a virtual screen in a
# Japanese UTF-8 locale (wine's code page 932): the scenarios in
# tests/wine/scenarios/, one after another, each with a sample folder of
# its own. A failed check names itself and leaves a screenshot in WORK.
#
#   bash tests/wine/Editor_under_wine.sh PROGRAM_FOLDER MAKE_DEMO_FOLDER HOLD_FILE WORK [SCENARIO...]
#
# PROGRAM_FOLDER holds grimvault2-editor.exe; MAKE_DEMO_FOLDER is the build
# machine's tool that writes a sample save and catalogue; HOLD_FILE is
# hold-file.exe. SCENARIO names (e.g. everyday_fill) pick some; all by default.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
KEL_PROGRAM=$(cd "$1" && pwd) KEL_MAKE_DEMO=$(realpath "$2") KEL_HOLD_FILE=$(realpath "$3")
export KEL_PROGRAM KEL_MAKE_DEMO KEL_HOLD_FILE
work=$(mkdir -p "$4" && cd "$4" && pwd)
shift 4
export WINEPREFIX=${WINEPREFIX:-$PWD/build/wine-prefix} WINEDEBUG=-all LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8

source "$here/../Own_screen.sh"
source "$here/Wine_server.sh"
start_own_screen "$work" || exit 1
start_wine_server
cleanup() {
  stop_wine_server
  kill "$own_screen" 2>/dev/null
}
trap cleanup EXIT

scenarios=("$@")
if [ ${#scenarios[@]} -eq 0 ]; then
  for file in "$here"/scenarios/*.sh; do scenarios+=("$(basename "$file" .sh)"); done
fi
failed=()
not_run=()
start=$SECONDS
for name in "${scenarios[@]}"; do
  began=$SECONDS
  KEL_WORK=$work/$name bash ${KEL_TRACE:+-x} "$here/scenarios/$name.sh"
  case $? in
    0) ;;
    77) not_run+=("$name") ;;
    *) failed+=("$name") ;;
  esac
  echo "  ($name: $((SECONDS - began)) s)"
done
passed=$((${#scenarios[@]} - ${#failed[@]} - ${#not_run[@]}))
echo "The Windows editor under wine: $passed of ${#scenarios[@]} scenarios passed in $((SECONDS - start)) s${not_run[*]:+, not run: ${not_run[*]}}."
if [ ${#failed[@]} -gt 0 ]; then
  echo "Failed: ${failed[*]} (screenshots in $work)" >&2
  exit 1
fi
