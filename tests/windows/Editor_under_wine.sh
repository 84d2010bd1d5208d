#!/usr/bin/env bash
# The Windows editor as a person uses it, under wine on a virtual screen in a
# Japanese UTF-8 locale (wine's code page 932): the scenarios in
# tests/windows/scenarios/, one after another, each with a sample folder of
# its own. A failed check names itself and leaves a screenshot in WORK.
#
#   bash tests/windows/Editor_under_wine.sh PROGRAM_FOLDER MAKE_DEMO_FOLDER HOLD_FILE WORK [SCENARIO...]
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

# A display of our own among :70 to :79: Xvfb refuses one that is taken.
server=
for number in $(seq 70 79); do
  [ -e "/tmp/.X$number-lock" ] && continue
  Xvfb ":$number" -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
  server=$!
  for _ in $(seq 50); do DISPLAY=:$number xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
  if kill -0 "$server" 2>/dev/null && DISPLAY=:$number xdpyinfo >/dev/null 2>&1; then
    export DISPLAY=:$number
    break
  fi
  kill "$server" 2>/dev/null
  server=
done
[ -n "$server" ] || { echo "no free display among :70 to :79" >&2; exit 1; }

# One wine server for the whole run: each program then starts in a second.
wineserver --kill 2>/dev/null && wineserver --wait 2>/dev/null
mkdir -p "$WINEPREFIX"
wineserver --persistent
wineboot --init >/dev/null 2>&1
cleanup() {
  wineserver --kill 2>/dev/null
  kill "$server" 2>/dev/null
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
