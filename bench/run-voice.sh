#!/usr/bin/env bash
# Real-time factor of offline transcription (base-shaped model with random weights), 1 thread
# against all threads, measured in the same run. Arguments: [audio seconds] [rounds].
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
exec "$BUILD_DIR/bench/voice_rtf_bench" "$@"
