#!/usr/bin/env bash
# Encrypted writes, lists and the bridge measured inside the real application window (the
# automation build under Xvfb, driven as the end-to-end tests drive it), beside the bare
# WebKit message handler's echo. Runs in a private network namespace when it may make one,
# so the application never meets another run's local server on 127.0.0.1:4100.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
export BUILD_DIR
if [ ! -x "$BUILD_DIR/tvh-admin-automation" ] || [ ! -x "$BUILD_DIR/bench/bare_window" ]; then
  echo "[bench] in-window measurements skipped: build tvh-admin-automation and bench/bare_window first"
  exit 0
fi
# The session bus and the accessibility services announce themselves; their lines are dropped.
exec > >(grep --line-buffered -v -e '^dbus-daemon' -e '^SpiRegistry' || true) 2>&1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
node_modules/.bin/esbuild bench/window/pageBench.ts --bundle --format=iife --target=es2022 \
  --log-level=warning --define:import.meta.env={} --outfile="$out/page.js"
run=(xvfb-run -a -s "-screen 0 1600x1000x24" dbus-run-session -- node bench/window/run.mjs "$out/page.js")
if [ -z "${TVH_BENCH_NETNS:-}" ] && unshare -n true 2>/dev/null; then
  exec unshare -n env TVH_BENCH_NETNS=1 sh -c 'ip link set lo up && exec "$@"' sh "${run[@]}"
fi
exec "${run[@]}"
