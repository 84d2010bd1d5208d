#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# A save marked hidden and system, given on the command line, opens.
# shellcheck source=SCRIPTDIR/../Wine_session.sh
. "$(dirname "$0")/../Wine_session.sh"
make_demo "$demo"
save=$demo/SAMPLE.GRIMVAULT2
windows=${save//\//\\}
# Wine's attrib takes one attribute a call.
wine cmd /c attrib +h "Z:$windows" >/dev/null 2>&1 || fail "attrib +h failed"
wine cmd /c attrib +s "Z:$windows" >/dev/null 2>&1 || fail "attrib +s failed"
attributes=$(wine cmd /c attrib "Z:$windows" 2>/dev/null | sed 's/Z:.*//')
[[ $attributes == *H* && $attributes == *S* ]] || fail "the save is not hidden and system: '$attributes'"
start_editor "$demo" SAMPLE.GRIMVAULT2
keys Tab Down Delete ctrl+s
expect_slot "$save" 0 00000000 "SAVE of a hidden, system save opened from the command line"
close_editor
pass "a hidden, system save opened from the command line and saved"
