#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# A second editor on the same folder: told that the catalogue is the first
# one's, over its own window once that is up; the first one's catalogue
# edits are written at its close.
# shellcheck source=SCRIPTDIR/../Wine_session.sh
. "$(dirname "$0")/../Wine_session.sh"
make_demo "$demo"
start_editor "$demo" SAMPLE.GRIMVAULT2
first=$editor first_main=$main
keys Tab Tab Tab Down Delete
start_editor --box "$demo" SAMPLE.GRIMVAULT2
expect_centred_over "$box" "$main" "the second editor's box about the catalogue"
keys_to "$box" Return
wait_no_window "$box_title" 5 || fail "the box stayed open after Return"
close_editor "closing the second editor"
catalogue_text "$demo" | grep -q '回復の薬' || fail "the second editor wrote Factory.cfg"
editor=$first main=$first_main
close_editor "closing the first editor"
catalogue_text "$demo" | grep -q '回復の薬' && fail "the first editor's REMOVE was not written at its close"
pass "a second editor told the catalogue is taken, over its own window; the first one's edit written"
