#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# Undo and redo of slot edits, then SAVE.
# shellcheck source=SCRIPTDIR/../Wine_session.sh
. "$(dirname "$0")/../Wine_session.sh"
make_demo "$demo"
save=$demo/SAMPLE.GRIMVAULT2
slot1=$(slot_of "$save" 1)
start_editor "$demo" SAMPLE.GRIMVAULT2
# Slots 0 and 1 cleared, both undone, the first redone.
keys Tab Down Delete Down Delete ctrl+z ctrl+z ctrl+y ctrl+s
expect_slot "$save" 0 00000000 "Delete, Delete, Ctrl+Z twice, Ctrl+Y, SAVE"
[ "$(slot_of "$save" 1)" = "$slot1" ] || fail "slot 1 holds $(slot_of "$save" 1) after its clearing was undone"
close_editor
pass "two slot edits undone, one redone, saved"
