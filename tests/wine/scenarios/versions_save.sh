#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# Two SAVEs, then the save's earlier versions: Ctrl+H, Down, Enter brings
# the original back as one unsaved edit that Ctrl+Z and Ctrl+Y take back
# and give again.
# shellcheck source=SCRIPTDIR/../Wine_session.sh
. "$(dirname "$0")/../Wine_session.sh"
make_demo "$demo"
save=$demo/SAMPLE.GRIMVAULT2
cp "$save" "$work/original"
start_editor "$demo" SAMPLE.GRIMVAULT2
keys Tab Down Delete ctrl+s
expect_slot "$save" 0 00000000 "the first SAVE"
keys Down Delete ctrl+s
expect_slot "$save" 1 00000000 "the second SAVE"
cp "$save" "$work/second"

keys ctrl+h
versions=$(wait_window '以前の版 - \[SAMPLE\]') || fail "Ctrl+H showed no versions window"
sleep 0.5
screenshot versions
# The newest kept version (before the second SAVE) is selected; the one
# below it is the original.
keys_to "$versions" Down
keys Return
wait_no_window '以前の版' 5 || fail "Enter after Down left the versions window open"
sleep 1
expect_same "$save" "$work/second" "bringing a version back before SAVE"
# Undone in one step: the save is as at its last SAVE again, so SAVE has
# nothing to write (two steps would write the first SAVE's state).
keys_to "$main" ctrl+z ctrl+s
sleep 1.5
expect_same "$save" "$work/second" "Ctrl+Z after bringing the original back, then Ctrl+S"
keys ctrl+y ctrl+s
for _ in $(seq 40); do cmp -s "$save" "$work/original" && break; sleep 0.25; done
expect_same "$save" "$work/original" "Ctrl+Y and SAVE after bringing the original back"
close_editor
pass "Ctrl+H, Down, Enter brought the original back; Ctrl+Z, Ctrl+Y; SAVE wrote it byte for byte"
