#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# Validates every GitHub workflow against the workflow schema with
# @action-validator/cli from npm, installed under build/ (not globally).
set -euo pipefail
cd "$(dirname "$0")/.."
command -v npm >/dev/null || bash scripts/deps.sh nodejs npm

validator_version=0.6.0
dir=build/action-validator
validator=$dir/node_modules/.bin/action-validator
if ! grep -qF "\"version\": \"$validator_version\"" "$dir/node_modules/@action-validator/cli/package.json" 2>/dev/null; then
  mkdir -p "$dir"
  if ! npm install --prefix "$dir" --no-audit --no-fund --loglevel=error \
       "@action-validator/cli@$validator_version" "@action-validator/core@$validator_version"; then
    echo "Could not install @action-validator/cli $validator_version from npm's registry: the workflows are NOT validated." >&2
    exit 1
  fi
fi
status=0
for workflow in .github/workflows/*.yml; do
  if "$validator" "$workflow"; then echo "valid: $workflow"; else status=1; fi
done
exit $status
