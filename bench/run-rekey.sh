#!/usr/bin/env bash
# Giving records made here their server ids against plain updates (see bench/rekey.bench.ts).
set -euo pipefail
cd "$(dirname "$0")/.."
# BENCH_SMOKE=1: a few records (make test checks that it still runs to its goal lines).
if [ "${BENCH_SMOKE:-0}" != 0 ]; then
  export BENCH_REKEY_RECORDS=${BENCH_REKEY_RECORDS:-20}
fi
exec npx --no-install vite-node bench/rekey.bench.ts
