/*
 * Runs one microphone recording from opening to the finished samples. open_recording starts a
 * thread that builds and owns the stream, then waits for its readiness report. Audio callbacks
 * fill the shared buffer until close_recording signals stop, joins the thread and takes the
 * samples. A handle that is dropped instead also stops and joins, but its samples are discarded.
 */
#include "voice/capture.h"

#include <exception>
#include <iostream>
#include <system_error>
#include <utility>

#include "voice/sample_conversion.h"

namespace tvh::voice {

RecordingHandle::RecordingHandle(StopSender stop, SharedSampleBuffer buffer, std::thread thread,
                                 uint32_t sample_rate,
                                 std::shared_ptr<CaptureThreadOutcome> outcome)
    : stop(std::move(stop)),
      buffer(std::move(buffer)),
      thread(std::move(thread)),
      sample_rate(sample_rate),
      outcome(std::move(outcome)) {}

RecordingHandle::~RecordingHandle() {
  // Dropping the sender wakes the capture thread, which then discards its stream and ends.
  { StopSender dropped = std::move(stop); }
  // After close_recording the thread is already joined and this does nothing. Otherwise the sender
  // must be gone first, or the join would wait on a thread still blocked in stop.wait().
  if (thread.joinable()) thread.join();
}

// Only logs: a stream error neither stops the recording nor reaches the result of close_recording.
void report_stream_error(const std::string& error) {
  std::cerr << "[voice] audio stream error: " << error << std::endl;
}

namespace {

// Each normal path sets ready exactly once, with an error text or with nullopt for success; a
// second set_value would throw.
void capture_body(std::unique_ptr<AudioDevice> device, const InputConfig& config,
                  const SharedSampleBuffer& buffer, const StopReceiver& stop,
                  ReadinessSender& ready) {
  const StreamConfig stream_config{config.channels, config.sample_rate};
  const std::size_t channels = config.channels;
  // The callback's sample type must match config.format, because the ALSA layer picks the PCM
  // format from it. Each lambda holds its own shared pointer, so the buffer lives as long as the
  // stream.
  DataCallback data;
  switch (config.format) {
    case SampleFormat::I16:
      data = std::function<void(std::span<const int16_t>)>(
          [buffer, channels](std::span<const int16_t> b) {
            push_samples_i16(*buffer, b, channels);
          });
      break;
    case SampleFormat::U16:
      data = std::function<void(std::span<const uint16_t>)>(
          [buffer, channels](std::span<const uint16_t> b) {
            push_samples_u16(*buffer, b, channels);
          });
      break;
    case SampleFormat::F32:
      data = std::function<void(std::span<const float>)>(
          [buffer, channels](std::span<const float> b) { push_samples_f32(*buffer, b, channels); });
      break;
    default:
      ready.set_value("Unsupported microphone sample format: " + config.format_name);
      return;
  }

  auto stream = device->build_input_stream(stream_config, std::move(data), report_stream_error);
  if (!stream) {
    ready.set_value("Could not open microphone stream: " + stream.error());
    return;
  }
  if (auto played = (*stream)->play(); !played) {
    ready.set_value("Could not start microphone stream: " + played.error());
    return;  // the stream is discarded on the way out
  }
  // Reported only after play() succeeds, so open_recording never returns a handle for a stream
  // that did not start.
  ready.set_value(std::nullopt);
  stop.wait();
  // Leaving the scope discards the stream: capture stops and no callback follows.
}

}  // namespace

// Takes ready by value so that it is destroyed on the way out, even by an exception; an unset
// promise then makes the opener's get() throw.
void run_capture_thread(std::unique_ptr<AudioDevice> device, const InputConfig& config,
                        const SharedSampleBuffer& buffer, StopReceiver stop,
                        ReadinessSender ready) {
  capture_body(std::move(device), config, buffer, stop, ready);
}

Result<RecordingHandle> open_recording(AudioHost& host) {
  auto device = host.default_input_device();
  if (!device) return make_error("No microphone found.");
  auto config = device->default_input_config();
  if (!config) return make_error("Could not read microphone configuration: " + config.error());

  auto buffer = std::make_shared<SampleBuffer>();
  auto [stop_sender, stop_receiver] = make_stop_channel();
  ReadinessSender ready;
  auto readiness = ready.get_future();
  auto outcome = std::make_shared<CaptureThreadOutcome>();

  std::thread thread;
  try {
    // The configuration is copied because the opener still reads its sample rate after the thread
    // has started.
    thread = std::thread([device = std::move(device), config = *config, buffer, outcome,
                          receiver = std::move(stop_receiver), ready = std::move(ready)]() mutable {
      try {
        run_capture_thread(std::move(device), config, buffer, std::move(receiver),
                           std::move(ready));
      } catch (...) {
        // Before the report, the dropped readiness sender tells the opener; after it, the
        // closing sequence reads this flag once it has joined the thread.
        outcome->faulted = true;
      }
    });
  } catch (const std::system_error& e) {
    return make_error(std::string("Could not start the voice capture thread: ") + e.what());
  }

  std::optional<std::string> report;
  try {
    // Blocks until the thread reports or its promise is destroyed unset, which arrives as
    // future_error.
    report = readiness.get();
  } catch (const std::future_error&) {
    // Joined before returning, since destroying a joinable std::thread ends the process.
    thread.join();
    return make_error("Voice capture thread exited unexpectedly.");
  }
  if (report) {
    thread.join();  // it ends right after reporting
    return make_error(std::move(*report));
  }
  return RecordingHandle(std::move(stop_sender), std::move(buffer), std::move(thread),
                         config->sample_rate, std::move(outcome));
}

Result<CapturedAudio> close_recording(RecordingHandle handle) {
  // On failure the handle's destructor still drops the sender and joins the thread.
  if (auto sent = handle.stop.send(); !sent)
    return make_error("Could not signal the capture thread to stop: " + sent.error());
  try {
    handle.thread.join();
  } catch (const std::system_error& e) {
    return make_error(std::string("Waiting for the capture thread failed: ") + e.what());
  }
  // Read only after the join, which makes the thread's write visible here.
  if (handle.outcome->faulted) return make_error("Capture thread panicked.");

  CapturedAudio audio;
  audio.sample_rate = handle.sample_rate;
  {
    // The stream went with the joined thread, so no callback adds samples from here on.
    std::lock_guard lock(handle.buffer->mutex);
    audio.samples = std::move(handle.buffer->samples);
    // Moving leaves the contents unspecified; clearing makes the shared buffer definitely empty.
    handle.buffer->samples.clear();
  }
  if (audio.samples.empty()) return make_error("No audio was captured — check your microphone.");
  return audio;
}

}  // namespace tvh::voice
