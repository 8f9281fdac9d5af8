# Shared by the in-window benchmarks: bundles the page-side script, then runs the Node driver
# under Xvfb with a private session bus, in a network namespace of its own when one may be made,
# so the application never meets another run's local server on 127.0.0.1:4100.
# Usage (sourced): run_in_window <page script .ts> <driver .mjs>
run_in_window() {
  local page=$1 driver=$2
  # The session bus and the accessibility services announce themselves; their lines are dropped.
  exec > >(grep --line-buffered -v -e '^dbus-daemon' -e '^SpiRegistry' || true) 2>&1
  out=$(mktemp -d)
  trap 'rm -rf "$out"' EXIT
  node_modules/.bin/esbuild "$page" --bundle --format=iife --target=es2022 \
    --log-level=warning --define:import.meta.env={} --outfile="$out/page.js"
  # -noreset: a window opening while the last one's close resets the display would find none.
  local run=(xvfb-run -a -s "-screen 0 1600x1000x24 -noreset" dbus-run-session -- node "$driver" "$out/page.js")
  if [ -z "${TVH_BENCH_NETNS:-}" ] && unshare -n true 2>/dev/null; then
    exec unshare -n env TVH_BENCH_NETNS=1 sh -c 'ip link set lo up && exec "$@"' sh "${run[@]}"
  fi
  exec "${run[@]}"
}
