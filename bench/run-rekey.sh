#!/usr/bin/env bash
# Giving records made here their server ids against plain updates (see bench/rekey.bench.ts).
set -euo pipefail
cd "$(dirname "$0")/.."
exec npx --no-install vite-node bench/rekey.bench.ts
