#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the configuration reader's fuzzer for the given number of seconds
# (default 600). New interesting inputs go to fuzz/findings/; crashes are
# written there too. Copy the worthwhile ones into fuzz/corpus/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-600}
bash scripts/deps.sh
dir=build/fuzz
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ -DKEL_BUILD_FUZZ=ON -DKEL_BUILD_TESTS=OFF \
  -DKEL_SANITIZE=ON >/dev/null
cmake --build "$dir" --target config_fuzzer
mkdir -p fuzz/findings
"$dir/fuzz/config_fuzzer" -max_total_time="$seconds" -max_len=4096 \
  -artifact_prefix=fuzz/findings/ fuzz/findings fuzz/corpus
