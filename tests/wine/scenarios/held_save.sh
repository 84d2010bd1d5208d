#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# SAVE while another program holds the save: a short hold is waited out, a
# long one is told, with the save and the folder as they were; SAVE works
# once the holder lets go. Holders that share nothing, and that share
# reading and writing but not deletion (what a game's fopen leaves).
# shellcheck source=SCRIPTDIR/../Wine_session.sh
. "$(dirname "$0")/../Wine_session.sh"
make_demo "$demo"
save=$demo/SAMPLE.GRIMVAULT2
start_editor "$demo" SAMPLE.GRIMVAULT2

# Held for 300 ms (a virus scanner): SAVE waits and succeeds.
keys Tab Down Delete
hold "$save" none 300
keys ctrl+s
expect_slot "$save" 0 00000000 "SAVE during a 300 ms hold"
stop_holder

slot=1
for sharing in none readwrite; do
  keys_to "$main" Down Delete
  cp "$save" "$work/before"
  before=$(listing "$demo")
  hold "$save" "$sharing"
  keys ctrl+s
  box=$(wait_window "$box_title" 10) || { stop_holder; fail "no message box for SAVE while held ($sharing)"; }
  screenshot "in-use-$sharing"
  expect_same "$save" "$work/before" "SAVE refused while held ($sharing)"
  [ "$(listing "$demo")" = "$before" ] || fail "SAVE while held ($sharing) left files: $(listing "$demo" | tr '\n' ' ')"
  keys_to "$box" Return
  wait_no_window "$box_title" 5 || fail "the in-use box stayed open after Return"
  stop_holder
  keys_to "$main" ctrl+s
  expect_slot "$save" "$slot" 00000000 "SAVE once the holder ($sharing) let go"
  [ "$(listing "$demo")" = "$before" ] || fail "SAVE after the hold ($sharing) left files: $(listing "$demo" | tr '\n' ' ')"
  slot=$((slot + 1))
done
close_editor
pass "a 300 ms hold waited out; long holds (no sharing, read and write sharing) told, nothing left; SAVE after them"
