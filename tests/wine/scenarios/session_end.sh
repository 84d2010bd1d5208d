#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# The end of the Windows session with unsaved edits: the editor asks as the
# user's close does; Save writes the save and the catalogue, then it ends.
# shellcheck source=SCRIPTDIR/../Wine_session.sh
. "$(dirname "$0")/../Wine_session.sh"
make_demo "$demo"
save=$demo/SAMPLE.GRIMVAULT2
start_editor "$demo" SAMPLE.GRIMVAULT2
keys Tab Down Delete Tab Tab Tab Down Delete
wineboot --end-session >"$work/wineboot.log" 2>&1 &
session=$!
question=$(wait_window 'アイテムボックスの変更' 20) || fail "the end of the session asked nothing about the unsaved edit"
screenshot question
# Once its windows have answered, wine ends the session's programs as
# Windows does: the editor's status says nothing, and bash need not say it.
disown "$editor"
keys_to "$question" Return  # Save, the default
for _ in $(seq 80); do kill -0 "$editor" 2>/dev/null || break; sleep 0.25; done
kill -0 "$editor" 2>/dev/null && fail "the editor is still running after the end of the session"
wait "$session" || true
editor=
expect_slot "$save" 0 00000000 "Save at the end of the session"
catalogue_text "$demo" | grep -q '回復の薬' && fail "the catalogue's REMOVE was not written at the end of the session"
[ -z "$(find "$(data_folder)/recovery" -type f 2>/dev/null)" ] || fail "a recovery file is left after Save at the end of the session"
pass "the end of the session asked, Save wrote the save and the catalogue"
