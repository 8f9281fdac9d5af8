#!/usr/bin/env bash
# Start-up time and memory of the application's window against a bare web view (see
# bench/window-bench.js), under Xvfb. The application talks to the local school server on
# 127.0.0.1:4100; where a private network namespace can be made, the run happens inside one so
# it never meets another server on that port.
set -euo pipefail
cd "$(dirname "$0")/.."
# BENCH_SMOKE=1: one start of each, no idling before the memory is read (make test checks that
# it still runs to its goal line).
if [ "${BENCH_SMOKE:-0}" != 0 ]; then
  export BENCH_WINDOW_RUNS=${BENCH_WINDOW_RUNS:-1} BENCH_WINDOW_IDLE_MS=${BENCH_WINDOW_IDLE_MS:-0}
fi
if [ -z "${TVH_BENCH_PRIVATE_NET:-}" ] && command -v ip >/dev/null && unshare -n true 2>/dev/null; then
  exec unshare -n env TVH_BENCH_PRIVATE_NET=1 sh -c 'ip link set lo up && exec bash bench/run-startup.sh'
fi
# -noreset: a window opening while the last one's close resets the display would find none.
exec xvfb-run -a -s "-screen 0 1600x1000x24 -noreset" dbus-run-session -- node bench/window-bench.js
