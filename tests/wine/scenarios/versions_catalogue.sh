#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# The catalogue's kept version: edited and closed, then brought back with
# Ctrl+Shift+H and Enter at the next start and written at its close.
# shellcheck source=SCRIPTDIR/../Wine_session.sh
. "$(dirname "$0")/../Wine_session.sh"
make_demo "$demo"
cp "$demo/Factory.cfg" "$work/original.cfg"
start_editor "$demo" SAMPLE.GRIMVAULT2
edit_first_item 3
close_editor "closing after an EDIT"
cmp -s "$demo/Factory.cfg" "$work/original.cfg" && fail "the EDIT was not written at the close"

start_editor "$demo" SAMPLE.GRIMVAULT2
keys ctrl+shift+h
versions=$(wait_window '以前の版 - \[Factory.cfg\]') || fail "Ctrl+Shift+H showed no versions window"
sleep 0.5
keys_to "$versions" Return
wait_no_window '以前の版' 5 || fail "Enter left the catalogue's versions window open"
cmp -s "$demo/Factory.cfg" "$work/original.cfg" && fail "Factory.cfg was written before the close"
close_editor "closing after bringing the catalogue back"
# The same items, written in the store's order (the sample's is its own).
expect_catalogue "$demo" "$(catalogue_of "ロングソード 36 2 0" "回復の薬 1 0 0" "鋼の盾 48 0 1" "表示の巻物 72 5 0" \
  "魔法の薬 1 1 0")" "Ctrl+Shift+H, Enter and the close"
pass "the catalogue's kept version came back with Ctrl+Shift+H, Enter, written at the close"
