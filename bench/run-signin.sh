#!/usr/bin/env bash
# Sign-in and unlock in the real application window (the automation build under Xvfb, against
# the local school server), against their unavoidable parts measured in the same window (see
# bench/window/signin.mjs). Runs in a private network namespace when it may make one, so the
# application and the server never meet another run's on 127.0.0.1:4100.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
export BUILD_DIR
if [ ! -x "$BUILD_DIR/tvh-admin-automation" ]; then
  echo "[bench] sign-in measurements skipped: build tvh-admin-automation first"
  exit 0
fi
# shellcheck source=bench/window/launch.sh
source bench/window/launch.sh
run_in_window bench/window/signinParts.ts bench/window/signin.mjs
