#!/usr/bin/env bash
# SQL statements per second through build/sqlbridge against SQLite called directly, same run.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
# Arguments: [selects] [inserts]. BENCH_SMOKE=1 makes them few (make test checks that it still
# runs to its goal line).
if [ "${BENCH_SMOKE:-0}" != 0 ] && [ $# -eq 0 ]; then set -- 200 20; fi
exec "$BUILD_DIR/bench/sql_bridge_bench" "$BUILD_DIR/sqlbridge" "$@"
