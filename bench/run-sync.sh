#!/usr/bin/env bash
# Sync engine pull and push throughput against plain GraphQL requests (see bench/sync-bench.ts).
set -euo pipefail
cd "$(dirname "$0")/.."
if [ ! -x build/sqlbridge ]; then
  [ -f build/build.ninja ] || cmake -S native -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
  cmake --build build --target sqlbridge
fi
node_modules/.bin/vite-node --config web/vite.config.ts bench/sync-bench.ts 2>&1 | grep --line-buffered -v '^\[SyncEngine\]'
