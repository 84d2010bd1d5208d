#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# Started from the Start menu (--choose-folder) a second time, the editor
# opens the folder it last worked in without asking; once that folder is
# gone, it asks again.
# shellcheck source=SCRIPTDIR/../Wine_session.sh
. "$(dirname "$0")/../Wine_session.sh"
program_key='HKCU\Software\GRIM VAULT 2 ITEM BOX EDITOR'
key=$program_key'\settings'
# Qt's own chooser, or the system's, which keeps its own title.
chooser_title='^(セーブデータのフォルダーを選んでください|フォルダーの選択)'
forget() { wine reg delete "$program_key" /f >/dev/null 2>&1 || true; }
forget
at_exit forget
folder=$work/セーブ
make_demo "$folder"
save=$folder/SAMPLE.GRIMVAULT2

# The first start works in a folder given: it is remembered, by its
# Unicode name (reg prints in the code page).
start_editor "$work" "Z:${folder//\//\\}"
close_editor
remembered=$(wine reg query "$key" /v LastFolder 2>/dev/null | iconv -f CP932 -t UTF-8 | tr -d '\r' | grep LastFolder || true)
[[ $remembered == *セーブ* ]] || fail "the folder is not remembered: '$remembered'"

# The menu's start opens it, with no chooser.
start_editor "$work" --choose-folder
[ -z "$(windows_named "$chooser_title")" ] || fail "the chooser came although a folder was remembered"
screenshot remembered
# The save chosen from the list, as a player does.
keys_to "$main" Down
keys Tab Down Delete ctrl+s
expect_slot "$save" 0 00000000 "SAVE in the remembered folder"
close_editor

# Gone: the menu's start asks again; cancelled, the editor ends.
mv "$folder" "$work/moved"
(cd "$work" && exec wine "$KEL_PROGRAM/grimvault2-editor.exe" --choose-folder) >"$work/editor.log" 2>&1 &
editor=$!
started+=("$editor")
chooser=$(wait_window "$chooser_title" 30) || fail "no chooser once the remembered folder was gone; windows: $(shown_windows)"
screenshot asked-again
keys_to "$chooser" Escape
wait_editor_end "after the chooser was cancelled"
pass "the remembered folder opened without asking, and was asked for once gone"
