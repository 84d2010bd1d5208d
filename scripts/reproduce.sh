#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the release of one commit twice, from two fresh clones in different
# folders, under different time zones, locales and umasks, and compares the
# files byte for byte; diffoscope shows what differs. With GPG_SIGNING_KEY
# both are signed: a signature holds the time it was made, so each is
# checked against the sums it signs, which are compared with the rest.
#
#   bash scripts/reproduce.sh [COMMIT]     (default: HEAD)
#
# It takes two full release builds (tens of minutes once Qt for Windows is
# in its cache, which both share), so it runs on its own, not in the test
# command. Its work goes to build/reproduce/.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh git diffoscope

commit=$(git rev-parse "${1:-HEAD}^{commit}")
work=$PWD/build/reproduce
rm -rf "$work" && mkdir -p "$work"
first=$work/first/grimvault2-editor
second=$work/second/elsewhere/x
echo "Building the release of $commit twice"

build_in() { # <folder> <time zone> <locale> <umask>
  local folder=$1
  git clone --quiet --no-local "$PWD" "$folder"
  git -C "$folder" checkout --quiet --detach "$commit"
  echo "== $folder (TZ=$2, LANG=$3, umask $4)"
  (cd "$folder" && umask "$4" && TZ=$2 LANG=$3 LC_ALL= bash scripts/release.sh >"$folder.log" 2>&1) ||
    { tail -n 40 "$folder.log"; echo "The release failed in $folder (log: $folder.log)" >&2; exit 1; }
}
build_in "$first" UTC C.UTF-8 022
build_in "$second" Asia/Tokyo ja_JP.UTF-8 002

a=$first/dist/release b=$second/dist/release keyring=
if [ -n "${GPG_SIGNING_KEY:-}" ]; then
  keyring=$work/keyring
  mkdir -m 700 "$keyring"
  gpg --homedir "$keyring" --batch --quiet --import <<<"$GPG_SIGNING_KEY"
  for release in "$a" "$b"; do
    gpg --homedir "$keyring" --batch --verify "$release/SHA256SUMS.asc" "$release/SHA256SUMS" 2>/dev/null ||
      { echo "The signature in $release does not verify" >&2; exit 1; }
  done
  gpgconf --homedir "$keyring" --kill all
  echo "Both signatures verify: SHA256SUMS.asc is compared no further."
fi
if diff <(cd "$a" && ls) <(cd "$b" && ls) >/dev/null && diff -r -x SHA256SUMS.asc "$a" "$b" >/dev/null; then
  echo "Identical: every file of the two releases${keyring:+ but the signatures}, byte for byte:"
  (cd "$a" && cat SHA256SUMS)
  exit 0
fi
echo "The two releases differ:"
diff -r -x SHA256SUMS.asc "$a" "$b" || true
report=$work/diffoscope.txt
diffoscope --text "$report" --exclude-directory-metadata=yes "$a" "$b" >/dev/null 2>&1 || true
echo "What differs, by diffoscope: $report"
exit 1
