#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# A folder whose path is longer than 300 characters, given on the command
# line: open, SAVE, a kept version, SAVE AS, recovery after a kill.
# shellcheck source=SCRIPTDIR/../Wine_session.sh
. "$(dirname "$0")/../Wine_session.sh"
long=$demo
while [ ${#long} -lt 320 ]; do long=$long/a-folder-of-saves-far-down-the-tree; done
make_demo "$long"
save=$long/SAMPLE.GRIMVAULT2
# Wine starts no program in a folder that long: the save's whole path is
# given, as a double-click gives it.
windows=Z:${long//\//\\}
start_editor "$work" "$windows\\SAMPLE.GRIMVAULT2"
keys Tab Down Delete ctrl+s
expect_slot "$save" 0 00000000 "SAVE in a folder of ${#long} characters"
[ -n "$(find "$(data_folder)/backups" -type f 2>/dev/null)" ] || fail "no version kept for SAVE in the long folder"

keys_to "$main" ctrl+shift+s
dialog=$(wait_window '別名で保存') || fail "Ctrl+Shift+S showed no SAVE AS dialog"
keys_to "$dialog" ctrl+a
type_text Copy
keys Return
copy=$long/Copy.GRIMVAULT2
for _ in $(seq 40); do [ -f "$copy" ] && break; sleep 0.25; done
expect_same "$copy" "$save" "SAVE AS in the long folder"

# An unsaved edit of the copy, a kill, Return at the next start, SAVE.
keys_to "$main" Home Down Delete
recovery=$(data_folder)/recovery
for _ in $(seq 40); do [ -n "$(find "$recovery" -type f 2>/dev/null)" ] && break; sleep 0.25; done
[ -n "$(find "$recovery" -type f 2>/dev/null)" ] || fail "no recovery file for an unsaved edit in the long folder"
kill_editor
start_editor "$work" "$windows"
question=$(wait_window '編集の復元') || fail "no recovery question in the long folder: $(cd "$recovery" && find . -type f | tr '\n' ' ')"
keys_to "$question" Return
wait_no_window '編集の復元' 5 || fail "Return left the recovery question open"
keys_to "$main" ctrl+s
expect_slot "$copy" 1 00000000 "the restored edit saved in the long folder"
close_editor
pass "a folder of ${#long} characters: open, SAVE, a kept version, SAVE AS, recovery after a kill"
