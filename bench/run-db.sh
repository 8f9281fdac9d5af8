#!/usr/bin/env bash
# Local database benchmarks (needs build/sqlbridge): ratios against baselines of the same run.
set -euo pipefail
cd "$(dirname "$0")/.."
exec npx --no-install vite-node bench/db.ts
