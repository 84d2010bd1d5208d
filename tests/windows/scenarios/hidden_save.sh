#!/usr/bin/env bash
# A save marked hidden and system, given on the command line, opens.
# shellcheck source=SCRIPTDIR/../Wine_session.sh
. "$(dirname "$0")/../Wine_session.sh"
make_demo "$demo"
save=$demo/SAMPLE.GRIMVAULT2
windows=${save//\//\\}
wine cmd /c attrib +h +s "Z:$windows" >/dev/null 2>&1 || fail "attrib +h +s failed"
wine cmd /c attrib "Z:$windows" 2>/dev/null | grep -q 'H' || fail "the save did not take the hidden attribute"
start_editor "$demo" SAMPLE.GRIMVAULT2
keys Tab Down Delete ctrl+s
expect_slot "$save" 0 00000000 "SAVE of a hidden, system save opened from the command line"
close_editor
pass "a hidden, system save opened from the command line and saved"
