#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the benchmarks in Release and runs them; extra arguments go to each
# benchmark program (for example --benchmark_filter=Load).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
dir=build/bench
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKEL_BUILD_BENCH=ON -DKEL_BUILD_TESTS=OFF >/dev/null
cmake --build "$dir"
export QT_QPA_PLATFORM=offscreen
for program in "$dir"/bench/*_bench; do
  "$program" "$@"
done
