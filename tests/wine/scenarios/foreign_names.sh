#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# Saves named in Korean and with an emoji (no Shift-JIS form) are listed and
# opened: each is chosen in the save box by keys, edited and saved.
# shellcheck source=SCRIPTDIR/../Wine_session.sh
. "$(dirname "$0")/../Wine_session.sh"
make_demo "$demo"
names=("세이브.GRIMVAULT2" "😀セーブ.GRIMVAULT2")
for name in "${names[@]}"; do cp "$demo/SAMPLE.GRIMVAULT2" "$demo/$name"; done
rm "$demo/SAMPLE.GRIMVAULT2"
for entry in 1 2; do
  start_editor "$demo"
  downs=()
  for _ in $(seq "$entry"); do downs+=(Down); done
  keys "${downs[@]}" Tab Down Delete ctrl+s
  for _ in $(seq 20); do
    cleared=0
    for name in "${names[@]}"; do [ "$(slot_of "$demo/$name" 0)" = 00000000 ] && cleared=$((cleared + 1)); done
    [ "$cleared" -eq "$entry" ] && break
    sleep 0.25
  done
  [ "$cleared" -eq "$entry" ] || fail "after opening entry $entry of the save box and SAVE, $cleared saves are cleared"
  close_editor
done
[ "$(listing "$demo" | wc -l)" -eq 3 ] || fail "the folder holds other files now: $(listing "$demo" | tr '\n' ' ')"
pass "a Korean and an emoji name listed, opened and saved"
