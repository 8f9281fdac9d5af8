#!/usr/bin/env bash
# Backup export/import of a 256 MiB database and a 1 GiB copy through the copier, each
# against `cp` of the same file in the same run. Files live in /tmp and are removed after.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
# BENCH_SMOKE=1: small files, one round (make test checks that it still runs to its goal lines).
if [ "${BENCH_SMOKE:-0}" != 0 ]; then
  export BENCH_BACKUP_MIB=${BENCH_BACKUP_MIB:-8} BENCH_COPY_MIB=${BENCH_COPY_MIB:-16} BENCH_ROUNDS=${BENCH_ROUNDS:-1}
fi
exec "$BUILD_DIR/bench/backup_copy_bench" "$@"
