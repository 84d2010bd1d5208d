#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# The release's signed sums, as a user checks them: sign-sums.sh signs with
# a throwaway key, and the user's gpg --verify and sha256sum -c accept the
# release as made and refuse it once a file or the list changed after
# signing. The user's keyrings stay untouched, and without a key the
# script says in one line that the release is unsigned.
#
#   bash tests/packaging/Signed_sums_test.sh SIGN_SUMS_SCRIPT
set -euo pipefail
sign=$1
work=$(mktemp -d)
failed=0
check() { if "${@:2}"; then echo "ok: $1"; else echo "FAILED: $1"; failed=1; fi; }
refuses() { ! "$@" >/dev/null 2>&1; }

maker=$work/maker user=$work/user
mkdir -m 700 "$maker" "$user"
cleanup() {
  gpgconf --homedir "$maker" --kill all 2>/dev/null || true
  gpgconf --homedir "$user" --kill all 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
gpg --homedir "$maker" --batch --quiet --passphrase '' \
    --quick-gen-key "Release test <release-test@example.invalid>" ed25519 sign never 2>/dev/null
secret=$(gpg --homedir "$maker" --batch --armor --export-secret-keys)
gpg --homedir "$maker" --batch --armor --export > "$work/public.asc"
gpg --homedir "$user" --batch --quiet --import "$work/public.asc" 2>/dev/null

release=$work/release
mkdir "$release"
printf 'program\n' > "$release/grimvault2-editor.zip"
printf 'source\n' > "$release/grimvault2-editor.tar.gz"
# The signer's own keyring is a home of its own: the one here stays empty.
mkdir -m 700 "$work/own-home"
GNUPGHOME=$work/own-home GPG_SIGNING_KEY=$secret bash "$sign" "$release" > "$work/signed.txt" 2>&1 ||
  { cat "$work/signed.txt"; exit 1; }
check "SHA256SUMS and SHA256SUMS.asc are written" test -s "$release/SHA256SUMS" -a -s "$release/SHA256SUMS.asc"
check "SHA256SUMS.asc is an ASCII-armoured signature" grep -q '^-----BEGIN PGP SIGNATURE-----$' "$release/SHA256SUMS.asc"
check "the sums list every file but themselves" \
  test "$(cut -c67- "$release/SHA256SUMS" | tr '\n' ' ')" = "grimvault2-editor.tar.gz grimvault2-editor.zip "
check "gpg --verify accepts the signature" gpg --homedir "$user" --batch --verify "$release/SHA256SUMS.asc" "$release/SHA256SUMS"
check "sha256sum -c accepts every file" sh -c "cd '$release' && sha256sum -c --quiet SHA256SUMS"
check "the user's own keyring is left alone" test -z "$(ls -A "$work/own-home")"

cp -a "$release" "$work/changed-file"
printf 'another program\n' > "$work/changed-file/grimvault2-editor.zip"
check "a file changed after signing fails sha256sum -c" refuses sh -c "cd '$work/changed-file' && sha256sum -c --quiet SHA256SUMS"
cp -a "$release" "$work/changed-list"
(cd "$work/changed-list" && printf 'another program\n' > grimvault2-editor.zip && sha256sum -- grimvault2-editor.* > SHA256SUMS)
check "a list made again after signing fails gpg --verify" \
  refuses gpg --homedir "$user" --batch --verify "$work/changed-list/SHA256SUMS.asc" "$work/changed-list/SHA256SUMS"

rm "$release/SHA256SUMS.asc"
unsigned=$(env -u GPG_SIGNING_KEY bash "$sign" "$release" 2>&1)
check "without a key it says so in one line" test "$(wc -l <<<"$unsigned")" -eq 1 -a -n "$unsigned"
check "without a key there is no signature" test ! -e "$release/SHA256SUMS.asc" -a -s "$release/SHA256SUMS"
exit $failed
