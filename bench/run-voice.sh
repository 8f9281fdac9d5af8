#!/usr/bin/env bash
# Real-time factor of offline transcription (base-shaped model with random weights), 1 thread
# against all threads, measured in the same run. Arguments: [audio seconds] [rounds] [base|tiny].
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
# BENCH_SMOKE=1: a second of audio, once, through the tests' tiny model (make test checks that
# it still runs to its goal line; the base-shaped model takes minutes a round).
if [ "${BENCH_SMOKE:-0}" != 0 ] && [ $# -eq 0 ]; then set -- 1 1 tiny; fi
exec "$BUILD_DIR/bench/voice_rtf_bench" "$@"
