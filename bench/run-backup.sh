#!/usr/bin/env bash
# Backup export/import of a 256 MiB database and a 1 GiB copy through the copier, each
# against `cp` of the same file in the same run. Files live in /tmp and are removed after.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
exec "$BUILD_DIR/bench/backup_copy_bench" "$@"
