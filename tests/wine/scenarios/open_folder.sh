#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# Ctrl+O with an unsaved edit: the question comes first (SAVE writes the old
# save), then the editor moves to the folder chosen, whose save is edited
# and saved in the same window.
# shellcheck source=SCRIPTDIR/../Wine_session.sh
. "$(dirname "$0")/../Wine_session.sh"
make_demo "$demo"
second=$work/second
"$KEL_MAKE_DEMO" "$second" >/dev/null
save=$demo/SAMPLE.GRIMVAULT2
other=$second/SAMPLE.GRIMVAULT2
[ "$(slot_of "$save" 0)" != 00000000 ] || fail "the sample's first slot is empty"

start_editor "$demo" SAMPLE.GRIMVAULT2
keys Tab Down Delete ctrl+o
chooser=$(wait_window 'フォルダーの選択|セーブデータのフォルダーを選んでください' 10) || fail "Ctrl+O showed no folder chooser"
screenshot chooser
# Wine's chooser has its own title; its name field has the focus, and a path
# typed there chooses that folder.
type_text "Z:${second//\//\\}"
keys Return
box=$(wait_window 'アイテムボックスの変更' 10) || fail "no unsaved question after choosing the folder"
expect_centred_over "$box" "$main" "the unsaved question"
screenshot unsaved-question
keys_to "$box" Return  # Save
wait_no_window 'アイテムボックスの変更' 5 || fail "the unsaved question stayed open after Return"
for _ in $(seq 20); do [ "$(slot_of "$save" 0)" = 00000000 ] && break; sleep 0.25; done
expect_slot "$save" 0 00000000 "the old folder's save written by the question's SAVE"
sleep 1
screenshot moved

# The second folder's save, from the save box: slot 0 cleared and saved.
keys_to "$main" shift+Tab Down Tab Down Delete ctrl+s
for _ in $(seq 20); do [ "$(slot_of "$other" 0)" = 00000000 ] && break; sleep 0.25; done
expect_slot "$other" 0 00000000 "the moved-to folder's save edited and saved"
screenshot second-saved
close_editor "closing after the move"
# The folder moved to is the one the Start menu's next start opens (reg
# prints in the code page).
remembered=$(wine reg query 'HKCU\Software\GRIM VAULT 2 ITEM BOX EDITOR\settings' /v LastFolder 2>/dev/null |
             iconv -f CP932 -t UTF-8 | tr -d '\r' | grep LastFolder || true)
[[ $remembered == *'\second' ]] || fail "the folder moved to is not remembered: '$remembered'"
pass "Ctrl+O asked about the unsaved edit, then moved; the new folder's save was edited and saved, and is remembered"
