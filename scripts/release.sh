#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the release of the commit checked out in dist/release/: the Windows
# zip and installer, the Debian packages, the source, the source of the Qt
# the Windows program links statically, and SHA256SUMS, signed in
# SHA256SUMS.asc when GPG_SIGNING_KEY holds an ASCII-armoured secret key
# (scripts/sign-sums.sh).
#
#   GPG_SIGNING_KEY=$(gpg --armor --export-secret-keys KEY) bash scripts/release.sh
#
# The same commit gives the same bytes wherever and whenever this runs
# (scripts/reproduce.sh checks it): every time is the commit's
# (SOURCE_DATE_EPOCH), and locale, time zone and umask are fixed here. The
# signature alone holds the time it was made.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh git

export LC_ALL=C.UTF-8 TZ=UTC
umask 022
source scripts/project.sh
version=$project_version
if [ -n "$(git status --porcelain --untracked-files=no)" ]; then
  echo "Note: files differ from the commit; the Windows program is built from them as they are." >&2
fi

out=dist/release
# windows.sh then insists on the Qt source it can ship.
export KEL_RELEASE=1
rm -rf "$out" && mkdir -p "$out"

bash scripts/windows.sh
cp "dist/windows/grimvault2-editor-$version-windows-x64.zip" \
   "dist/windows/grimvault2-editor-$version-windows-x64-setup.exe" "$out/"

bash scripts/debian.sh
cp build/release/debian/*.deb "$out/"

echo "== Source"
# git archive gives the commit's time to every entry, in a fixed order.
git archive --format=tar --prefix="grimvault2-editor-$version/" HEAD | gzip -9n > "$out/grimvault2-editor-$version.tar.gz"
# The Windows program links Qt statically: its source goes beside ours.
bash scripts/windows.sh --qt-source "$out"

bash scripts/sign-sums.sh "$out"
echo "Release $version in $out:"
(cd "$out" && ls -l --time-style=+ -- *)
