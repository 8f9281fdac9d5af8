#!/usr/bin/env bash
# The DB service's puts, pages and searches against the same SQL through the SQL plugin.
set -euo pipefail
cd "$(dirname "$0")/.."
exec npx --no-install vite-node bench/records.bench.ts
