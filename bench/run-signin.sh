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
# The session bus and the accessibility services announce themselves; their lines are dropped.
exec > >(grep --line-buffered -v -e '^dbus-daemon' -e '^SpiRegistry' || true) 2>&1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
node_modules/.bin/esbuild bench/window/signinParts.ts --bundle --format=iife --target=es2022 \
  --log-level=warning --define:import.meta.env={} --outfile="$out/parts.js"
run=(xvfb-run -a -s "-screen 0 1600x1000x24" dbus-run-session -- node bench/window/signin.mjs "$out/parts.js")
if [ -z "${TVH_BENCH_NETNS:-}" ] && unshare -n true 2>/dev/null; then
  exec unshare -n env TVH_BENCH_NETNS=1 sh -c 'ip link set lo up && exec "$@"' sh "${run[@]}"
fi
exec "${run[@]}"
