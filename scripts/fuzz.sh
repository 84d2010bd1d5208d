#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the fuzzers for the given number of seconds each (default 600): the
# configuration reader's (config) and those over what the editor reads from
# its data folder (journal, catalogue, kept, names), or only those named
# after the seconds. New interesting inputs go to fuzz/findings/<name>/;
# crashes are written there too. Copy the worthwhile ones into the
# fuzzer's corpus (fuzz/corpus/ for config, fuzz/corpus-<name>/ for the rest),
# which the test command replays.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-600}
[ $# -gt 0 ] && shift
names=${*:-config journal catalogue kept names}
bash scripts/deps.sh
dir=build/fuzz
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ -DKEL_BUILD_FUZZ=ON -DKEL_BUILD_TESTS=OFF \
  -DKEL_SANITIZE=ON >/dev/null
targets=()
for name in $names; do targets+=("${name}_fuzzer"); done
cmake --build "$dir" --target "${targets[@]}"
for name in $names; do
  corpus=fuzz/corpus-$name
  [ "$name" = config ] && corpus=fuzz/corpus
  mkdir -p "fuzz/findings/$name"
  echo "== $name for $seconds s"
  "$dir/fuzz/${name}_fuzzer" -max_total_time="$seconds" -max_len=8192 \
    -artifact_prefix="fuzz/findings/$name/" "fuzz/findings/$name" "$corpus"
done
