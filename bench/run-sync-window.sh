#!/usr/bin/env bash
# The sync engine's first pull measured inside the real application window (the automation build
# under Xvfb, against the local school server), where the page's Web Crypto seals each record,
# against the same requests sent from the page plus the floor of the local writes (see
# bench/window/sync.mjs; bench/run-sync.sh measures the same in Node). Runs in a private network
# namespace when it may make one: the server takes the port the application talks to, 4100.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
export BUILD_DIR
# BENCH_SMOKE=1: small schools (make test checks that it still runs to its goal lines).
if [ "${BENCH_SMOKE:-0}" != 0 ]; then
  export BENCH_SYNC_RECORDS=${BENCH_SYNC_RECORDS:-200} BENCH_SYNC_YEAR=${BENCH_SYNC_YEAR:-300}
fi
if [ ! -x "$BUILD_DIR/tvh-admin-automation" ]; then
  echo "[bench] in-window sync measurements skipped: build tvh-admin-automation first"
  exit 0
fi
# shellcheck source=bench/window/launch.sh
source bench/window/launch.sh
run_in_window bench/window/syncPage.ts bench/window/sync.mjs
