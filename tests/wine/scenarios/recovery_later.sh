#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# After a kill with an unsaved edit: Escape puts the recovery question off
# to the next start, where Return restores the edit.
# shellcheck source=SCRIPTDIR/../Wine_session.sh
. "$(dirname "$0")/../Wine_session.sh"
make_demo "$demo"
save=$demo/SAMPLE.GRIMVAULT2
cp "$save" "$work/original"
recovery=$(data_folder)/recovery
start_editor "$demo" SAMPLE.GRIMVAULT2
keys Tab Down Delete
for _ in $(seq 40); do [ -n "$(find "$recovery" -type f 2>/dev/null)" ] && break; sleep 0.25; done
[ -n "$(find "$recovery" -type f 2>/dev/null)" ] || fail "no recovery file after an unsaved edit"
kill_editor

start_editor "$demo"
question=$(wait_window '編集の復元') || fail "no recovery question after the kill"
screenshot question
keys_to "$question" Escape
wait_no_window '編集の復元' 5 || fail "Escape left the recovery question open"
expect_same "$save" "$work/original" "Escape at the recovery question"
close_editor "closing after Escape at the recovery question"
[ -n "$(find "$recovery" -type f 2>/dev/null)" ] || fail "the recovery file is gone after Escape and a close"

start_editor "$demo"
question=$(wait_window '編集の復元') || fail "no recovery question at the start after Escape"
keys_to "$question" Return
wait_no_window '編集の復元' 5 || fail "Return left the recovery question open"
expect_same "$save" "$work/original" "restoring before SAVE"
keys_to "$main" ctrl+s
expect_slot "$save" 0 00000000 "the restored edit saved"
close_editor
pass "the recovery question put off with Escape, answered with Return at the next start, saved"
