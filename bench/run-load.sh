#!/usr/bin/env bash
# A school's computers all at once against one school server, on the real sync protocol, beside
# the same server idle (see bench/load-bench.ts). BENCH_SMOKE=1: three computers, a few seconds.
set -euo pipefail
cd "$(dirname "$0")/.."
node_modules/.bin/vite-node --config web/vite.config.ts bench/load-bench.ts
