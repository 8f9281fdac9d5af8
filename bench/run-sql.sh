#!/usr/bin/env bash
# SQL statements per second through build/sqlbridge against SQLite called directly, same run.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
exec "$BUILD_DIR/bench/sql_bridge_bench" "$BUILD_DIR/sqlbridge" "$@"
