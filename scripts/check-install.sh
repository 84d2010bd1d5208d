#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the editor's Debian package on a fresh Debian 12 (a minimal
# chroot made by debootstrap from this machine's own Debian mirror) with
# apt, starts it, and purges it again: everything apt installed goes, and a
# user's file stays. Run as root, on its own (not in the test command).
#
#   bash scripts/check-install.sh [PACKAGE.deb]
#                                 (default: dist/release/grimvault2-editor_*_amd64.deb)
set -euo pipefail
cd "$(dirname "$0")/.."
[ "$(id -u)" -eq 0 ] || { echo "Run this as root: it makes a chroot." >&2; exit 1; }
bash scripts/deps.sh debootstrap desktop-file-utils

deb=$(ls ${1:-dist/release/grimvault2-editor_*_amd64.deb} | head -1)
version=$(dpkg-deb -f "$deb" Version)
work=$PWD/build/check-install
root=$work/root

# The mirror this machine's apt uses, so that no address is written here.
mirror=$(sed -n 's/^URIs: *\([^ ]*\).*/\1/p' /etc/apt/sources.list.d/*.sources 2>/dev/null | grep -v security | head -1)
[ -n "$mirror" ] || mirror=$(sed -n 's/^deb \(\[[^]]*\] \)\?\([^ ]*\) bookworm .*/\2/p' /etc/apt/sources.list 2>/dev/null | head -1)
[ -n "$mirror" ] || { echo "No Debian mirror found in /etc/apt/sources.list*" >&2; exit 1; }

in_root() { chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 "$@"; }
unmount() { mountpoint -q "$root/proc" && umount "$root/proc"; return 0; }
trap unmount EXIT
unmount
rm -rf "$work" && mkdir -p "$work"
echo "== A fresh Debian 12 in $root (from $mirror)"
debootstrap --variant=minbase bookworm "$root" "$mirror" >"$work/debootstrap.log" 2>&1 ||
  { tail -n 20 "$work/debootstrap.log"; exit 1; }
mount -t proc proc "$root/proc"
# This machine's own apt sources (security updates too), active ones only.
rm -f "$root/etc/apt/sources.list"
cp /etc/apt/sources.list.d/*.sources "$root/etc/apt/sources.list.d/" 2>/dev/null || true
[ -f /etc/apt/sources.list ] && cp /etc/apt/sources.list "$root/etc/apt/"
in_root apt-get update -qq

# What is there before, but the package system's own records and caches.
listing() {
  (cd "$root" && find . -xdev \( -path ./proc -o -path ./tmp -o -path ./root -o -path ./var/lib/dpkg \
     -o -path ./var/lib/apt -o -path ./var/cache -o -path ./var/log \) -prune -o -print | LC_ALL=C sort)
}
listing > "$work/before.txt"
packages() { in_root dpkg-query -W -f='${Package}\n' | LC_ALL=C sort; }
packages > "$work/packages-before.txt"
echo "kept" > "$root/root/users-own.txt"
cp "$deb" "$root/tmp/"

echo "== apt-get install ./$(basename "$deb")"
in_root apt-get install -y -q "./tmp/$(basename "$deb")" \
  >"$work/install.log" 2>&1 || { tail -n 30 "$work/install.log"; exit 1; }
grep -E '^[0-9]+ upgraded' "$work/install.log"
in_root dpkg -L grimvault2-editor > "$work/editor-files.txt"

failed=0
check() { if "${@:2}"; then echo "ok: $1"; else echo "FAILED: $1"; failed=1; fi; }
printed=$(in_root grimvault2-editor --version 2>&1 || true)
echo "grimvault2-editor --version: $printed"
check "--version names ${version%-*}" grep -qF "${version%-*}" <<<"$printed"
check "--version names the licence" grep -qF "GPL-3.0-or-later" <<<"$printed"
check "its copyright names GPL-3+ and Debian's text of it" grep -qF "/usr/share/common-licenses/GPL-3" "$root/usr/share/doc/grimvault2-editor/copyright"
check "the desktop entry is installed and valid" desktop-file-validate "$root/usr/share/applications/grimvault2-editor.desktop"
check "the menu's command is on the PATH" in_root sh -c 'command -v "$(sed -n "s/^Exec=\([^ ]*\).*/\1/p" /usr/share/applications/grimvault2-editor.desktop)"'
check "the save type is known" grep -q grimvault2 "$root/usr/share/mime/globs2"
mkdir -p "$root/tmp/saves"
# Started with no screen of its own (Qt's offscreen one), it keeps running
# until stopped.
started=0
in_root env QT_QPA_PLATFORM=offscreen timeout 5 grimvault2-editor /tmp/saves >"$work/start.log" 2>&1 || started=$?
check "it starts and runs (stopped after 5 s)" test "$started" -eq 124

echo "== apt-get purge grimvault2-editor, and what it brought"
in_root apt-get purge -y -q --autoremove grimvault2-editor >"$work/purge.log" 2>&1 || { tail -n 30 "$work/purge.log"; exit 1; }
grep -E '^[0-9]+ upgraded' "$work/purge.log"
check "every package apt installed is gone" diff "$work/packages-before.txt" <(packages)
left=$(cd "$root" && while read -r path; do [ -e ".$path" ] && [ ! -d ".$path" ] && echo "$path"; done <"$work/editor-files.txt" || true)
check "no file of the editor's package is left" test -z "$left"
# What else differs was made by the maintainer scripts of Debian's packages
# that came with Qt (dbus, systemd): users' shadow backups, a machine id,
# folders under /run (a tmpfs on a running system). Shown, not judged.
listing > "$work/after.txt"
if { diff "$work/before.txt" "$work/after.txt" || true; } | grep -v -e '^> ./run/' -e '^[0-9,]*[acd][0-9,]*$' >"$work/left.txt"; then
  echo "Left outside /run by the scripts of Debian's own packages:"; sed 's/^> /  /' "$work/left.txt"
else
  echo "ok: no other file differs from before the install (outside /run)"
fi
check "the user's own file is kept" grep -qx kept "$root/root/users-own.txt"
exit $failed
