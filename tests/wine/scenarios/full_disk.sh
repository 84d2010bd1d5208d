#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# SAVE on a full disk: told, the save and the folder as they were; SAVE
# works once there is room. The disk is a small tmpfs, which needs root.
# shellcheck source=SCRIPTDIR/../Wine_session.sh
. "$(dirname "$0")/../Wine_session.sh"
disk=$work/disk
mkdir -p "$disk"
mount -t tmpfs -o size=256k tmpfs "$disk" 2>/dev/null || not_run "no small disk can be mounted here (needs root)"
at_exit "umount '$disk'"
make_demo "$disk/demo"
save=$disk/demo/SAMPLE.GRIMVAULT2
start_editor "$disk/demo" SAMPLE.GRIMVAULT2
keys Tab Down Delete
# The rest of the disk taken, beside the folder.
dd if=/dev/zero of="$disk/filler" bs=4k 2>/dev/null || true
cp "$save" "$work/before"
before=$(listing "$disk/demo")
keys_to "$main" ctrl+s
box=$(wait_window "$box_title" 10) || fail "no message box for SAVE on a full disk"
screenshot full-disk
expect_same "$save" "$work/before" "SAVE on a full disk"
[ "$(listing "$disk/demo")" = "$before" ] || fail "SAVE on a full disk left files: $(listing "$disk/demo" | tr '\n' ' ')"
keys_to "$box" Return
wait_no_window "$box_title" 5 || fail "the box stayed open after Return"
rm "$disk/filler"
keys_to "$main" ctrl+s
expect_slot "$save" 0 00000000 "SAVE once the disk had room"
close_editor
pass "SAVE on a full disk told, nothing changed or left; SAVE with room again"
