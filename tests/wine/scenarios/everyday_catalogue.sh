#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# EDIT, REMOVE and CREATE in the catalogue, written at the close.
# shellcheck source=SCRIPTDIR/../Wine_session.sh
. "$(dirname "$0")/../Wine_session.sh"
make_demo "$demo"
start_editor "$demo" SAMPLE.GRIMVAULT2
# The first item's second subtype.
edit_first_item 3
# The second item removed with Delete.
keys Down Delete
# CREATE with Insert: the proposed name, code 7.
keys Insert
dialog=$(wait_window 'アイテムの新規作成') || fail "Insert showed no CREATE dialog"
keys_to "$dialog" shift+Tab shift+Tab shift+Tab ctrl+a
type_text 7
keys Return
wait_no_window 'アイテムの新規作成' || fail "the CREATE dialog stayed open after Enter"
close_editor "closing after catalogue edits"
# Written in the store's order: by the names' Shift-JIS bytes.
expect_catalogue "$demo" "$(catalogue_of "ロングソード 36 2 0" "回復の薬 1 0 3" "鋼の盾 48 0 1" "新しいアイテム 7 0 0" \
  "表示の巻物 72 5 0")" "EDIT, REMOVE, CREATE and the close"
pass "EDIT, REMOVE and CREATE written to Factory.cfg at the close"
