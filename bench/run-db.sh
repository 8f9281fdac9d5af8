#!/usr/bin/env bash
# Local database benchmarks (needs build/sqlbridge): ratios against baselines of the same run.
set -euo pipefail
cd "$(dirname "$0")/.."
# BENCH_SMOKE=1: a small school, one run per figure (make test checks that it still runs to its
# goal lines).
if [ "${BENCH_SMOKE:-0}" != 0 ]; then
  export BENCH_DB_STUDENTS=${BENCH_DB_STUDENTS:-100} BENCH_DB_DAYS=${BENCH_DB_DAYS:-10} BENCH_DB_RUNS=${BENCH_DB_RUNS:-1}
fi
exec npx --no-install vite-node bench/db.ts
