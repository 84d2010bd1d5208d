#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# A read-only save: SAVE is refused and told, the bytes stay.
# shellcheck source=SCRIPTDIR/../Wine_session.sh
. "$(dirname "$0")/../Wine_session.sh"
make_demo "$demo"
save=$demo/SAMPLE.GRIMVAULT2
cp "$save" "$work/original"
windows=${save//\//\\}
wine cmd /c attrib +r "Z:$windows" >/dev/null 2>&1 || fail "attrib +r failed"
start_editor "$demo" SAMPLE.GRIMVAULT2
keys Tab Down Delete ctrl+s
box=$(wait_window "$box_title" 10) || fail "no message box for SAVE of a read-only save"
screenshot read-only
expect_same "$save" "$work/original" "SAVE of a read-only save"
[ -z "$(find "$demo" -name '.*')" ] || fail "files left in the folder: $(listing "$demo" | tr '\n' ' ')"
keys_to "$box" Return
wait_no_window "$box_title" 5 || fail "the box stayed open after Return"
# The unsaved edit is of no more use: ended without the close's question.
kill_editor
expect_same "$save" "$work/original" "the end after a refused SAVE"
pass "SAVE of a read-only save told, bytes unchanged"
