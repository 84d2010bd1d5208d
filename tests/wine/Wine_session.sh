# SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash disable=SC2034  # the scenarios use what is set here
# Sourced by the scenarios that drive the Windows editor under wine: the
# virtual screen, the editor's start, keys, windows, files and failures.
#
# A scenario sets these before sourcing (Editor_under_wine.sh exports them):
#   KEL_PROGRAM    the folder holding grimvault2-editor.exe
#   KEL_MAKE_DEMO  the build machine's tool that writes a sample folder
#   KEL_HOLD_FILE  hold-file.exe, a program that holds a file open
#   KEL_WORK       the scenario's own work folder (made empty here)
#   DISPLAY, WINEPREFIX: the screen and the prefix the runner started
set -euo pipefail
export WINEDEBUG=-all LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8
scenario=$(basename "$0" .sh)
work=$KEL_WORK
rm -rf "$work" && mkdir -p "$work"
demo=$work/demo
slot0=$((0x5C4))
editor=
holder=
started=()
shots=0

# The editor's data folder in the prefix: backups, recovery.
data_folder() {
  local home
  for home in "$WINEPREFIX"/drive_c/users/*; do
    [ "${home##*/}" = Public ] || break
  done
  echo "$home/AppData/Roaming/GRIM VAULT 2 ITEM BOX EDITOR"
}

screenshot() {
  shots=$((shots + 1))
  local file=$work/$scenario-$shots-$1.png
  if import -window root "$file" 2>/dev/null; then echo "  screenshot: $file" >&2; fi
}

# Names what failed, keeps the screen as it was, ends the scenario.
fail() {
  echo "FAILED ($scenario): $*" >&2
  screenshot failed
  [ -f "$work/editor.log" ] && [ -s "$work/editor.log" ] && sed 's/^/  editor: /' "$work/editor.log" >&2
  exit 1
}

# The windows whose title matches the extended regular expression, that are
# on the screen. xdotool's --onlyvisible misses wine's windows now and then:
# the map state says it.
windows_named() {
  local id
  for id in $(xdotool search --name "$1" 2>/dev/null || true); do
    xwininfo -id "$id" 2>/dev/null | grep -q 'Map State: IsViewable' && echo "$id"
  done
  return 0
}

# The titles of the windows on the screen, for a message.
shown_windows() {
  local id
  for id in $(windows_named .); do printf '[%s] ' "$(xdotool getwindowname "$id")"; done
}

# Waits up to SECONDS for a window titled like REGEX, other than those
# listed in OLD; prints its id.
wait_window() {
  local regex=$1 seconds=${2:-20} old=${3:-} id
  for _ in $(seq $((seconds * 4))); do
    id=$(windows_named "$regex" | grep -vxF -e "${old:-none}" | head -1 || true)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.25
  done
  return 1
}

# Waits until no window titled like REGEX is on the screen.
wait_no_window() {
  local regex=$1 seconds=${2:-20}
  for _ in $(seq $((seconds * 4))); do
    [ -z "$(windows_named "$regex")" ] && return 0
    sleep 0.25
  done
  return 1
}

main_title='^GRIM VAULT 2  ITEM BOX EDITOR'
# The editor's message boxes: the program's name as their title.
box_title='^GRIM VAULT 2 ITEM BOX EDITOR$'

# Keys to the window that has the focus: the window wine activated last
# (the main window, or the dialog it opened).
keys() { xdotool key --delay 120 "$@"; sleep 0.3; }
type_text() { xdotool type --delay 80 "$1"; sleep 0.2; }

# Keys to a window that is shown by then: focus it first, so a key typed
# before it took the focus cannot land in the window under it.
keys_to() {
  local window=$1
  shift
  timeout 3 xdotool windowfocus --sync "$window" 2>/dev/null || true
  keys "$@"
}

# Starts the editor in FOLDER with ARGUMENTS and waits for its main window.
# With --box first, a message box comes once the window is up, over it:
# its id is in $box, for the scenario to look at and answer. Wine now and
# then fails to start a program at all (it ends at once, saying nothing, or
# shows nothing): only that start is tried again, never a step after it.
start_editor() {
  local first_box=
  [ "$1" = --box ] && { first_box=1; shift; }
  local folder=$1
  shift
  local attempt running boxes
  box=
  running=$(windows_named "$main_title")
  boxes=$(windows_named "$box_title")
  for attempt in 1 2 3; do
    (cd "$folder" && exec wine "$KEL_PROGRAM/grimvault2-editor.exe" "$@") >"$work/editor.log" 2>&1 &
    editor=$!
    started+=("$editor")
    if main=$(wait_window "$main_title" 30 "$running"); then
      if [ -n "$first_box" ]; then
        box=$(wait_window "$box_title" 20 "$boxes") || fail "no box came over the window at the start"
        screenshot box-at-start
      fi
      sleep 1.5  # the catalogue is shown and the first question asked
      return 0
    fi
    if [ -n "$first_box" ] && [ -n "$(windows_named "$box_title" | grep -vxF -e "${boxes:-none}")" ]; then
      fail "a box came at the start before the window it belongs over"
    fi
    if ! kill -0 "$editor" 2>/dev/null && [ -s "$work/editor.log" ]; then
      fail "the editor ended before its window showed"
    fi
    echo "  ($scenario: the editor did not show its window, start $attempt; windows: $(shown_windows))" >&2
    screenshot "start-$attempt"
    kill -KILL "$editor" 2>/dev/null || true
    wait "$editor" 2>/dev/null || true
    editor=
  done
  fail "the editor did not start three times"
}

# X's word on a window: "LEFT TOP WIDTH HEIGHT" on the screen. Wine's windows
# have no frame here (no window manager draws one).
geometry_of() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF}
                           /^ *Width:/ {w = $NF} /^ *Height:/ {h = $NF} END {print x, y, w, h}'
}

# Fails unless the window BOX belongs over the window OWNER, as a dialog
# does: owned by it (so kept above it) and centred on it. Wine's frames,
# which it does not draw here, are alike at top and bottom but for a pixel
# or two.
expect_centred_over() {
  local box=$1 owner=$2 what=$3 transient bx by bw bh ox oy ow oh
  transient=$(xprop -id "$box" WM_TRANSIENT_FOR | grep -o '0x[0-9a-f]*' || true)
  [ -n "$transient" ] && [ $((transient)) -eq $((owner)) ] ||
    fail "$what: not owned by its window (WM_TRANSIENT_FOR ${transient:-none}, not $(printf 0x%x "$owner"))"
  read -r bx by bw bh < <(geometry_of "$box")
  read -r ox oy ow oh < <(geometry_of "$owner")
  local dx=$(((2 * bx + bw) - (2 * ox + ow))) dy=$(((2 * by + bh) - (2 * oy + oh)))
  [ "${dx#-}" -le 4 ] && [ "${dy#-}" -le 4 ] ||
    fail "$what: not centred on its window (${bw}x$bh at $bx,$by over ${ow}x$oh at $ox,$oy)"
}

# Waits for the editor to end by itself (after Alt+F4 and its questions).
wait_editor_end() {
  for _ in $(seq 80); do kill -0 "$editor" 2>/dev/null || break; sleep 0.25; done
  kill -0 "$editor" 2>/dev/null && fail "the editor did not end: $1"
  wait "$editor" || fail "the editor ended with status $?: $1"
  editor=
}

# shellcheck disable=SC2120  # a reason for the failure is optional
close_editor() {
  keys_to "$main" alt+F4
  wait_editor_end "${1:-after Alt+F4}"
}

# Ends the editor as a crash or the task manager does: no handler runs.
kill_editor() {
  kill -KILL "$editor"
  wait "$editor" 2>/dev/null || true
  editor=
  # Wine's own processes for it go with it.
  sleep 1
}

# A scenario leaves no editor behind, and undoes what it asked for with
# at_exit COMMAND.
exit_steps=()
at_exit() { exit_steps+=("$1"); }
end_scenario() {
  local pid step
  for pid in "${started[@]}" ${holder:-}; do kill -KILL "$pid" 2>/dev/null || true; done
  for step in "${exit_steps[@]}"; do eval "$step" || true; done
}
trap end_scenario EXIT
# A step that fails unexpectedly names itself as a check does.
set -E
# (Once: a command substitution that fails fails its caller's step too.)
trap '[ "$BASH_SUBSHELL" -gt 0 ] || fail "line $LINENO of ${BASH_SOURCE[0]##*/}: $BASH_COMMAND"' ERR

# A fresh sample folder (the save SAMPLE, the catalogue) at FOLDER, and no
# kept versions or recovery from an earlier run.
make_demo() {
  "$KEL_MAKE_DEMO" "$1" >/dev/null
  rm -rf "$(data_folder)"
}

# Hex of COUNT bytes of FILE from OFFSET.
bytes_of() { od -An -tx1 -j "$2" -N "$3" "$1" | tr -d ' \n'; }
slot_of() { bytes_of "$1" $((slot0 + 4 * $2)) 4; }

# Waits until slot SLOT of FILE holds HEX; fails with WHAT otherwise.
expect_slot() {
  local file=$1 slot=$2 hex=$3 what=$4
  for _ in $(seq 40); do [ "$(slot_of "$file" "$slot")" = "$hex" ] && return 0; sleep 0.25; done
  fail "$what: slot $slot of $(basename "$file") holds $(slot_of "$file" "$slot"), not $hex"
}

# Fails when FILE's bytes differ from those of COPY.
expect_same() {
  cmp -s "$1" "$2" || fail "$3: $(basename "$1") is not byte for byte the copy kept before"
}

# The folder's names, for a check that nothing was left in it.
listing() { (cd "$1" && find . -mindepth 1 -maxdepth 1 -printf '%P\n' | LC_ALL=C sort); }

# Factory.cfg in UTF-8 with its lines' CR LF as LF, to compare as text.
catalogue_text() { iconv -f CP932 -t UTF-8 "$1/Factory.cfg" | sed 's/\r$//'; }

# Factory.cfg's text for the items given as "NAME KIND SUBTYPE1 SUBTYPE2",
# in the order given, as catalogue_text shows it.
catalogue_of() {
  local item name kind one two
  echo '[TOP] {'
  for item in "$@"; do
    read -r name kind one two <<<"$item"
    printf '  [%s] {\n    <Kind> "%s"\n    <SubType1> "%s"\n    <SubType2> "%s"\n  }\n' "$name" "$kind" "$one" "$two"
  done
  echo '}'
}

# Fails unless Factory.cfg in FOLDER holds EXPECTED (catalogue_of's text).
expect_catalogue() {
  local actual
  actual=$(catalogue_text "$1") || fail "$3: Factory.cfg is not Shift-JIS"
  [ "$actual" = "$2" ] || fail "$3: Factory.cfg differs: $(diff <(echo "$2") <(echo "$actual") | tr '\n' ' ')"
}

# The colour of the screenshot FILE's pixel at X, Y, as six hex digits.
pixel_of() { convert "$1" -format "%[hex:p{$2,$3}]" info: | cut -c1-6; }

# The contrast ratio (WCAG 2) of the colour COLOUR (six hex digits) with
# the one of each line of standard input; prints the best of them.
best_contrast_with() {
  awk -v colour="$1" '
    function channel(hex, at,   c) {
      c = (index(digits, substr(hex, at, 1)) - 1) * 16 + index(digits, substr(hex, at + 1, 1)) - 1
      c /= 255
      return c <= 0.04045 ? c / 12.92 : ((c + 0.055) / 1.055) ^ 2.4
    }
    function luminance(hex) {
      hex = tolower(hex)
      return 0.2126 * channel(hex, 1) + 0.7152 * channel(hex, 3) + 0.0722 * channel(hex, 5) + 0.05
    }
    BEGIN { digits = "0123456789abcdef"; best = 1; mine = luminance(colour) }
    { other = luminance($1); ratio = other > mine ? other / mine : mine / other; if (ratio > best) best = ratio }
    END { printf "%.2f\n", int(best * 100) / 100 }'
}

# Fails unless the selected row ROW of the main window's list at LEFT, TOP
# (WIDTH wide, as placed at 100 %) is seen on the screen as it is: a band
# of 3:1 or more on the list beside it, and text that reads on it (4.5:1).
# WHAT names the list in the screenshot's name and in a failure.
expect_selection_seen() {
  local what=$1 left=$2 top=$3 width=$4 row=$5 x y shot band beside seen reads
  read -r x y < <(xwininfo -id "$main" | awk '/Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF}
                                               END {print x, y}')
  screenshot "selection-$what"
  shot=$work/$scenario-$shots-selection-$what.png
  # Rows of 12 pixels inside the list's frame of 2; right of the text, and
  # left of the scroll bar.
  local row_top=$((y + top + 2 + 12 * row)) right=$((x + left + width - 30))
  band=$(pixel_of "$shot" "$right" $((row_top + 6)))
  beside=$(pixel_of "$shot" "$right" $((row_top + 6 + 12 * 3)))
  seen=$(best_contrast_with "$band" <<<"$beside")
  reads=$(convert "$shot" -crop "$((width - 34))x8+$((x + left + 4))+$((row_top + 2))" +repage -unique-colors txt:- |
    grep -o '#[0-9A-Fa-f]\{6\}' | tr -d '#' | best_contrast_with "$band")
  echo "  ($scenario: the $what list's selected row: band #$band on #$beside, $seen:1; text $reads:1)" >&2
  awk -v seen="$seen" -v reads="$reads" 'BEGIN { exit !(seen >= 3 && reads >= 4.5) }' ||
    fail "the $what list's selected row is not seen: band #$band on #$beside ($seen:1), text $reads:1"
}

# EDIT from the main window's first focus (the save box): the catalogue's
# first item, its second subtype set to VALUE. The dialog opens on OK.
edit_first_item() {
  keys Tab Tab Tab Down Return
  local dialog
  dialog=$(wait_window 'アイテムのプロパティ') || fail "Enter in the catalogue showed no EDIT dialog"
  keys_to "$dialog" shift+Tab ctrl+a
  type_text "$1"
  keys Return
  wait_no_window 'アイテムのプロパティ' || fail "the EDIT dialog stayed open after Enter"
}

# Holds FILE (a Linux path) by hold-file under wine with SHARING for
# MILLISECONDS (or until stop_holder); returns once it holds it.
hold() {
  local file=$1 sharing=$2 milliseconds=${3:-}
  rm -f "$work/hold.out"
  mkfifo "$work/hold.in" 2>/dev/null || true
  local windows=${file//\//\\}
  wine "$KEL_HOLD_FILE" "Z:$windows" "$sharing" ${milliseconds:+"$milliseconds"} \
    <"$work/hold.in" >"$work/hold.out" 2>&1 &
  holder=$!
  exec 7>"$work/hold.in"
  for _ in $(seq 80); do grep -q '^holding' "$work/hold.out" 2>/dev/null && return 0; sleep 0.1; done
  fail "hold-file did not hold $file: $(cat "$work/hold.out")"
}

# Ends a holder started without a time, and waits for it.
stop_holder() {
  exec 7>&-
  wait "$holder" || fail "hold-file ended with status $?: $(cat "$work/hold.out")"
}

pass() { echo "passed ($scenario): $*"; }
# What this machine cannot set up: said, and counted apart from a pass.
not_run() { echo "not run ($scenario): $*"; exit 77; }
