#!/usr/bin/env bash
# The Windows editor as a person uses it, under wine on a virtual screen in a
# Japanese UTF-8 locale (wine's code page 932): it opens a save given on its
# command line, a slot is cleared and saved from the keyboard, the window is
# closed, and the save's bytes are checked.
#
#   bash tests/windows/Editor_under_wine.sh PROGRAM_FOLDER MAKE_DEMO_FOLDER WORK
#
# PROGRAM_FOLDER holds grimvault2-editor.exe; MAKE_DEMO_FOLDER is the build
# machine's tool that writes a sample save and catalogue.
set -euo pipefail
program=$(cd "$1" && pwd)/grimvault2-editor.exe
make_demo=$2
work=$3
slot0=$((0x5C4))

fail() { echo "FAILED: $*" >&2; exit 1; }
slot_bytes() { od -An -tx1 -j "$slot0" -N4 "$work/demo/SAMPLE.GRIMVAULT2" | tr -d ' \n'; }

rm -rf "$work" && mkdir -p "$work"
"$make_demo" "$work/demo" >/dev/null
before=$(slot_bytes)
[ "$before" != 00000000 ] || fail "the sample's first slot is empty already"

export WINEPREFIX=${WINEPREFIX:-$PWD/build/wine-prefix} WINEDEBUG=-all LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8
display=:$((90 + RANDOM % 9))
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
editor=
cleanup() {
  [ -n "$editor" ] && kill "$editor" 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
}
trap cleanup EXIT
export DISPLAY=$display
for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done

(cd "$work/demo" && exec wine "$program" SAMPLE.GRIMVAULT2) >"$work/editor.log" 2>&1 &
editor=$!

window=
for _ in $(seq 120); do
  window=$(xdotool search --onlyvisible --name "GRIM VAULT 2" 2>/dev/null | head -1 || true)
  [ -n "$window" ] && break
  kill -0 "$editor" 2>/dev/null || fail "the editor ended before its window showed: $(cat "$work/editor.log")"
  sleep 0.5
done
[ -n "$window" ] || fail "no editor window within a minute"
sleep 2  # the catalogue is read while the window is built

# Without a window manager the window takes the keyboard when told to.
keys() {
  xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
  xdotool key --delay 150 "$@"
}
# The save box has the focus: Tab to the slots, Down to the first, Delete
# clears it, Ctrl+S saves.
keys Tab Down Delete ctrl+s
for _ in $(seq 40); do [ "$(slot_bytes)" = 00000000 ] && break; sleep 0.25; done
[ "$(slot_bytes)" = 00000000 ] || fail "slot 0 still holds $(slot_bytes) after Delete and Ctrl+S"

keys alt+F4
for _ in $(seq 60); do kill -0 "$editor" 2>/dev/null || break; sleep 0.25; done
if kill -0 "$editor" 2>/dev/null; then fail "the editor did not close on Alt+F4"; fi
wait "$editor" || fail "the editor ended with status $?: $(cat "$work/editor.log")"
editor=

[ "$(stat -c %s "$work/demo/SAMPLE.GRIMVAULT2")" -eq 2048 ] || fail "the save is no longer 2048 bytes"
[ "$(slot_bytes)" = 00000000 ] || fail "slot 0 changed after the close"
leftover=$(find "$work/demo" -name '.*.kel*' | head -1)
[ -z "$leftover" ] || fail "a temporary file was left: $leftover"
echo "The Windows editor under wine: slot 0 went from $before to 00000000, saved and closed."
