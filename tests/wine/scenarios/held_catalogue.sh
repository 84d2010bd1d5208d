#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# Factory.cfg held by another program at the close: the user is told, the
# window stays, and Retry once it is free writes the edit.
# shellcheck source=SCRIPTDIR/../Wine_session.sh
. "$(dirname "$0")/../Wine_session.sh"
make_demo "$demo"
start_editor "$demo" SAMPLE.GRIMVAULT2
keys Tab Tab Tab Down Delete
hold "$demo/Factory.cfg" none
keys_to "$main" alt+F4
box=$(wait_window 'Factory.cfg を保存できません' 10) || { stop_holder; fail "no box for Factory.cfg held at the close"; }
screenshot catalogue-held
kill -0 "$editor" 2>/dev/null || fail "the editor ended with Factory.cfg unwritten"
catalogue_text "$demo" | grep -q '回復の薬' || fail "Factory.cfg lost its first item while held"
stop_holder
keys_to "$box" Return  # Retry
wait_editor_end "Retry once Factory.cfg was free"
catalogue_text "$demo" | grep -q '回復の薬' && fail "the REMOVE was not written by Retry"
[ -z "$(find "$demo" -name '.*')" ] || fail "files left in the folder: $(listing "$demo" | tr '\n' ' ')"
pass "Factory.cfg held at the close told; Retry wrote it"
