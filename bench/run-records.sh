#!/usr/bin/env bash
# The DB service's puts, pages and searches against the same SQL through the SQL plugin.
set -euo pipefail
cd "$(dirname "$0")/.."
# BENCH_SMOKE=1: small stores, few operations (make test checks that it still runs to its goal
# lines).
if [ "${BENCH_SMOKE:-0}" != 0 ]; then
  export BENCH_PUTS=${BENCH_PUTS:-200} BENCH_ROWS=${BENCH_ROWS:-1000} BENCH_READS=${BENCH_READS:-5}
  export BENCH_BATCHES=${BENCH_BATCHES:-3}
fi
exec npx --no-install vite-node bench/records.bench.ts
