#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# An empty slot filled from the catalogue and saved, the selections seen
# without the focus; SAVE AS to a new name.
# shellcheck source=SCRIPTDIR/../Wine_session.sh
. "$(dirname "$0")/../Wine_session.sh"
make_demo "$demo"
save=$demo/SAMPLE.GRIMVAULT2
cp "$save" "$work/original"

# From the save box: the slots, the fourth (empty) one, the catalogue and
# its first item (回復の薬 1/0/0), the count, << To Item Box, SAVE.
start_editor "$demo" SAMPLE.GRIMVAULT2
[ "$(slot_of "$save" 3)" = 00000000 ] || fail "the sample's fourth slot is not empty"
keys Tab Down Down Down Down Tab Tab Down Tab Tab Tab Tab Tab ctrl+a
type_text 5
keys alt+i
# The focus is in the count: both lists show what is selected without it,
# the slot that REMOVE would now clear among them.
expect_selection_seen slots 8 56 209 3
expect_selection_seen catalogue 376 32 209 0
keys ctrl+s
expect_slot "$save" 3 01050000 "fill slot 3 with 回復の薬 x5 and SAVE"
changed=$( (cmp -l "$save" "$work/original" || true) | awk -v first=$((slot0 + 13)) '$1 < first || $1 > first + 3' | wc -l)
[ "$changed" -eq 0 ] || fail "SAVE changed $changed bytes besides slot 3"
close_editor "closing after SAVE"
cp "$save" "$work/saved"

# SAVE AS: slot 0 cleared, the proposed name replaced by typing.
start_editor "$demo" SAMPLE.GRIMVAULT2
keys Tab Down Delete ctrl+shift+s
dialog=$(wait_window '別名で保存') || fail "Ctrl+Shift+S showed no SAVE AS dialog"
keys_to "$dialog" ctrl+a
type_text Copy
keys Return
wait_no_window '別名で保存' || fail "the SAVE AS dialog stayed open after Enter"
copy=$demo/Copy.GRIMVAULT2
for _ in $(seq 40); do [ -f "$copy" ] && break; sleep 0.25; done
[ -f "$copy" ] || fail "SAVE AS wrote no Copy.GRIMVAULT2: $(listing "$demo" | tr '\n' ' ')"
expect_slot "$copy" 0 00000000 "SAVE AS with slot 0 cleared"
[ "$(slot_of "$copy" 3)" = 01050000 ] || fail "SAVE AS lost the slot filled before"
expect_same "$save" "$work/saved" "SAVE AS to another name"
close_editor "closing after SAVE AS"
pass "a slot filled, both selections seen without the focus, saved; SAVE AS to a new name with the original unchanged"
