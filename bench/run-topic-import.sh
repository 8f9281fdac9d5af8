#!/usr/bin/env bash
# A school's curriculum topic file imported on the local school server: a large import's cost per
# row against a small one's, and another school's question meanwhile (see bench/topic-import-bench.ts).
set -euo pipefail
cd "$(dirname "$0")/.."
# BENCH_SMOKE=1: small files (make test checks that it still runs to its goal lines).
if [ "${BENCH_SMOKE:-0}" != 0 ]; then
  export BENCH_IMPORT_SMALL=${BENCH_IMPORT_SMALL:-25} BENCH_IMPORT_LARGE=${BENCH_IMPORT_LARGE:-200}
fi
exec node_modules/.bin/vite-node --config web/vite.config.ts bench/topic-import-bench.ts
