#!/usr/bin/env bash
# Sign-in and unlock in the real application window (the automation build under Xvfb, against
# the local school server), against their unavoidable parts measured in the same window (see
# bench/window/signin.mjs). Runs in a private network namespace when it may make one, so the
# application and the server never meet another run's on 127.0.0.1:4100.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
export BUILD_DIR
# BENCH_SMOKE=1: one round of each (make test checks that it still runs to its goal lines).
if [ "${BENCH_SMOKE:-0}" != 0 ]; then
  export BENCH_SIGNIN_ROUNDS=${BENCH_SIGNIN_ROUNDS:-1} BENCH_UNLOCK_ROUNDS=${BENCH_UNLOCK_ROUNDS:-1}
  export BENCH_PART_REPEATS=${BENCH_PART_REPEATS:-1}
fi
if [ ! -x "$BUILD_DIR/tvh-admin-automation" ]; then
  echo "[bench] sign-in measurements skipped: build tvh-admin-automation first"
  exit 0
fi
# shellcheck source=bench/window/launch.sh
source bench/window/launch.sh
run_in_window bench/window/signinParts.ts bench/window/signin.mjs
