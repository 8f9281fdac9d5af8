#pragma once
// Offline transcription with whisper.cpp: 16 kHz mono float samples in, English text out.

#include <span>
#include <string>
#include <string_view>

#include "host/core/result.h"

namespace tvh::voice {

// Synchronous and long-running: callers run it on the blocking pool. `threads` 0 means every
// processor available to the process (4 when that cannot be determined).
Result<std::string> transcribe(const std::string& model_path, std::span<const float> samples,
                               int threads = 0);

// Adds one segment's text to the transcript: skipped when missing, not UTF-8 or blank; trimmed
// of white space; preceded by one space unless the transcript is still empty.
void append_segment_text(std::string& transcript, const char* segment_text);

bool is_valid_utf8(std::string_view text);

}  // namespace tvh::voice
