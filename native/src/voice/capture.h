#pragma once
// The single live recording: the opening sequence starts a capture thread that holds the
// audio input stream and waits until the microphone really delivers; the closing sequence
// stops the thread and hands over the recorded samples. Nothing is written to disk.

#include <atomic>
#include <cstdint>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "host/core/result.h"
#include "voice/audio_layer.h"
#include "voice/sample_buffer.h"
#include "voice/stop_channel.h"

namespace tvh::voice {

// How the capture thread ended, for the closing sequence to read after the join.
struct CaptureThreadOutcome {
  std::atomic<bool> faulted{false};
};

// The readiness report: nothing on success, else the error text.
using ReadinessSender = std::promise<std::optional<std::string>>;

class RecordingHandle {
 public:
  RecordingHandle(StopSender stop, SharedSampleBuffer buffer, std::thread thread,
                  uint32_t sample_rate, std::shared_ptr<CaptureThreadOutcome> outcome);
  RecordingHandle(RecordingHandle&&) noexcept = default;
  RecordingHandle& operator=(RecordingHandle&&) = delete;
  // A handle discarded without closing drops its stop sender: the capture thread discards the
  // stream and ends; its samples are lost.
  ~RecordingHandle();

  StopSender stop;
  SharedSampleBuffer buffer;
  std::thread thread;
  uint32_t sample_rate;
  std::shared_ptr<CaptureThreadOutcome> outcome;
};

struct CapturedAudio {
  std::vector<float> samples;
  uint32_t sample_rate = 0;
};

// Opening sequence: blocks until the capture thread reports, without a time-out.
Result<RecordingHandle> open_recording(AudioHost& host);

// Body of the capture thread.
void run_capture_thread(std::unique_ptr<AudioDevice> device, const InputConfig& config,
                        const SharedSampleBuffer& buffer, StopReceiver stop, ReadinessSender ready);

// Closing sequence for a handle already taken out of the capture state. It joins the capture
// thread, so callers run it on the blocking pool.
Result<CapturedAudio> close_recording(RecordingHandle handle);

// Error callback of the stream: one line on standard error; the recording goes on.
void report_stream_error(const std::string& error);

}  // namespace tvh::voice
