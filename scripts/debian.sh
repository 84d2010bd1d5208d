#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian packages of the commit checked out (the editor, the
# libraries and the Designer plugin) with debhelper from packaging/debian,
# into build/release/debian/, and checks them with lintian.
#
#   bash scripts/debian.sh
#
# The packages' version is the project's, from the top CMakeLists.txt, with
# Debian revision 1; their dates come from the commit (SOURCE_DATE_EPOCH).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh debhelper dpkg-dev lintian git

source scripts/project.sh
version=$project_version

out=$PWD/build/release/debian
source_dir=$out/grimvault2-editor-$version
rm -rf "$out" && mkdir -p "$source_dir"
# The committed files alone, as the source tarball has them.
git archive --format=tar HEAD | tar -x -C "$source_dir"
cp -r packaging/debian "$source_dir/debian"
cat > "$source_dir/debian/changelog" <<CHANGES
grimvault2-editor ($version-1) bookworm; urgency=medium

  * Release $version: CHANGELOG.md tells what changed.

 -- KELWARE <kelware@users.noreply.github.com>  $(LC_ALL=C date -u -R -d "@$SOURCE_DATE_EPOCH")
CHANGES

echo "== Debian packages ($version-1)"
(cd "$source_dir" && DEB_BUILD_OPTIONS="parallel=$(nproc) nocheck noautodbgsym" \
  dpkg-buildpackage -b -us -uc >"$out/build.log" 2>&1) || { tail -n 60 "$out/build.log"; exit 1; }

# The editor's package installs alone: it carries its own libraries.
if dpkg-deb -f "$out"/grimvault2-editor_*.deb Depends | grep -q 'libkel'; then
  echo "The editor's package depends on the library packages: apt could not install it alone." >&2
  exit 1
fi

echo "== lintian"
# Every tag that is a warning or worse, and the infos beside them.
lintian --fail-on error --display-info "$out"/*.deb | tee "$out/lintian.txt"
