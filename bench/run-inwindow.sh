#!/usr/bin/env bash
# Encrypted writes, lists and the bridge measured inside the real application window (the
# automation build under Xvfb, driven as the end-to-end tests drive it), beside the bare
# WebKit message handler's echo. Runs in a private network namespace when it may make one,
# so the application never meets another run's local server on 127.0.0.1:4100.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
export BUILD_DIR
# BENCH_SMOKE=1: small stores and few round trips (make test checks that it still runs to its
# goal lines).
if [ "${BENCH_SMOKE:-0}" != 0 ]; then
  export BENCH_BATCHES=${BENCH_BATCHES:-3} BENCH_ROWS=${BENCH_ROWS:-1000} BENCH_READS=${BENCH_READS:-5}
  export BENCH_ROUND_TRIPS=${BENCH_ROUND_TRIPS:-100}
fi
if [ ! -x "$BUILD_DIR/tvh-admin-automation" ] || [ ! -x "$BUILD_DIR/bench/bare_window" ]; then
  echo "[bench] in-window measurements skipped: build tvh-admin-automation and bench/bare_window first"
  exit 0
fi
# shellcheck source=bench/window/launch.sh
source bench/window/launch.sh
run_in_window bench/window/pageBench.ts bench/window/run.mjs
