#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# An item found by a part of its Japanese name pasted into Ctrl+F's field,
# Enter, then an empty slot filled with it by << To Item Box and saved; a
# name that no slot holds shown in the field.
# shellcheck source=SCRIPTDIR/../Wine_session.sh
. "$(dirname "$0")/../Wine_session.sh"
command -v xclip >/dev/null || not_run "no xclip to put the text on the clipboard"
make_demo "$demo"
save=$demo/SAMPLE.GRIMVAULT2

# What another program copied: part of ロングソード (36/2/0), the catalogue's
# third item. xclip holds the clipboard until it is ended.
copy_text() {
  printf %s "$1" | xclip -selection clipboard -i -quiet >/dev/null 2>&1 &
  local owner=$!
  at_exit "kill $owner 2>/dev/null"
  sleep 0.5
}

start_editor "$demo" SAMPLE.GRIMVAULT2
[ "$(slot_of "$save" 3)" = 00000000 ] || fail "the sample's fourth slot is not empty"
copy_text ソード
keys_to "$main" ctrl+f ctrl+v
screenshot found
# Enter leaves the field for the catalogue, the item selected. From there
# back to the slots (past SAVE AS), the fourth one; << To Item Box; SAVE.
keys Return
keys shift+Tab shift+Tab Down Down Down Down
keys alt+i ctrl+s
expect_slot "$save" 3 24010200 "ロングソード, found by its pasted part, put into slot 3 and saved"

# The focus stayed in the slot list, whose names Ctrl+F now searches. A name
# no slot holds: the field, over the slots' heading at 8, 10 (209 x 20),
# turns red between the text and its note.
copy_text 斧
keys_to "$main" ctrl+f ctrl+v
read -r x y < <(xwininfo -id "$main" | awk '/Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF}
                                             END {print x, y}')
screenshot nothing-found
field=$(pixel_of "$work/$scenario-$shots-nothing-found.png" $((x + 8 + 80)) $((y + 10 + 10)))
red=$((16#${field:0:2})) green=$((16#${field:2:2}))
[ $((red - green)) -ge 32 ] || fail "nothing found, yet the find field is #$field, not red"
keys Escape
close_editor "closing after the finds"
pass "an item found by a pasted part of its Japanese name filled an empty slot, saved; a name not found turned the field red"
