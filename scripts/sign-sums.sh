#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# Writes DIR/SHA256SUMS, the SHA-256 sum of every file in DIR, and, when
# GPG_SIGNING_KEY holds an ASCII-armoured OpenPGP secret key, its detached
# signature DIR/SHA256SUMS.asc (GPG_SIGNING_PASSPHRASE unlocks a key that
# has one). The key goes into a keyring of this run's own, removed after:
# the user's own keyrings are neither read nor changed.
#
#   bash scripts/sign-sums.sh DIR
set -euo pipefail
dir=${1:?Usage: bash scripts/sign-sums.sh DIR}

rm -f "$dir/SHA256SUMS" "$dir/SHA256SUMS.asc"
(cd "$dir" && sha256sum -- * > SHA256SUMS)

if [ -z "${GPG_SIGNING_KEY:-}" ]; then
  echo "Unsigned: GPG_SIGNING_KEY holds no key, so the release has no SHA256SUMS.asc." >&2
  exit 0
fi
bash "$(dirname "$0")/deps.sh"
keyring=$(mktemp -d)
cleanup() {
  gpgconf --homedir "$keyring" --kill all 2>/dev/null || true
  rm -rf "$keyring"
}
trap cleanup EXIT
gpg=(gpg --homedir "$keyring" --batch --no-tty --quiet)
"${gpg[@]}" --import <<<"$GPG_SIGNING_KEY"
if [ -n "${GPG_SIGNING_PASSPHRASE:-}" ]; then
  gpg+=(--pinentry-mode loopback --passphrase-fd 3)
fi
"${gpg[@]}" --armor --detach-sign --output "$dir/SHA256SUMS.asc" "$dir/SHA256SUMS" 3<<<"${GPG_SIGNING_PASSPHRASE:-}"
fingerprint=$("${gpg[@]}" --with-colons --list-secret-keys | sed -n 's/^fpr:*\([0-9A-F]*\):.*/\1/p' | head -1)
echo "Signed: SHA256SUMS.asc, by the key $fingerprint."
