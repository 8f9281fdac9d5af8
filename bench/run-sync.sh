#!/usr/bin/env bash
# Sync engine pull and push throughput against plain GraphQL requests (see bench/sync-bench.ts).
set -euo pipefail
cd "$(dirname "$0")/.."
# BENCH_SMOKE=1: small schools (make test checks that it still runs to its goal lines).
if [ "${BENCH_SMOKE:-0}" != 0 ]; then
  export BENCH_SYNC_RECORDS=${BENCH_SYNC_RECORDS:-200} BENCH_SYNC_CHANGES=${BENCH_SYNC_CHANGES:-100}
  export BENCH_SYNC_YEAR=${BENCH_SYNC_YEAR:-300}
fi
if [ ! -x build/sqlbridge ]; then
  [ -f build/build.ninja ] || cmake -S native -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
  cmake --build build --target sqlbridge
fi
node_modules/.bin/vite-node --config web/vite.config.ts bench/sync-bench.ts 2>&1 | grep --line-buffered -v '^\[SyncEngine\]'
