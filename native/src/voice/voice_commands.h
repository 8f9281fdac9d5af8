#pragma once
// The two capture commands. Both are called on the host's worker pool and answer through the
// responder; the stop command moves its long work (join, download, transcription) to the
// blocking pool.

#include <memory>

#include "host/core/app_handle.h"
#include "host/core/invocation.h"
#include "voice/voice_capture_state.h"

namespace tvh::voice {

// Answers null once the microphone delivers; starts the model download in the background.
void start_voice_capture(const std::shared_ptr<VoiceCaptureState>& state, host::AppHandle& app,
                         const host::Responder& responder);

// Answers the transcript as a JSON string.
void stop_voice_capture(const std::shared_ptr<VoiceCaptureState>& state, host::AppHandle& app,
                        const host::Responder& responder);

}  // namespace tvh::voice
