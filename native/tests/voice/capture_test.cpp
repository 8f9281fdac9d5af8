/*
 * Drives open_recording and close_recording against a scripted audio host and checks what the
 * caller gets back: an error text, or mono float samples with their rate. The script decides where
 * opening fails or which blocks arrive, and the host's shared counters show whether a stream is
 * still alive afterwards. A successful recording is ended either by moving it into close_recording
 * or by destroying the handle, and both have to leave no stream behind.
 */
#include "voice/capture.h"

#include <gtest/gtest.h>

#include "fake_audio.h"

namespace tvh::voice {
namespace {

using testing::FakeAudioHost;
using testing::FakeScript;

// Reads under the counters' mutex, because streams may be built and destroyed on the capture
// thread.
int streams_alive(FakeAudioHost& host) {
  std::lock_guard lock(host.counters->mutex);
  return host.counters->streams_alive;
}

TEST(Capture, OpeningFailuresAreReportedAndLeaveNothingRunning) {
  struct Case {
    const char* what;
    FakeScript script;
    std::string error;
  };
  // The scripts fail at successive steps of opening: finding the device, reading its
  // configuration, accepting the format, building the stream and starting it.
  FakeScript no_device;
  no_device.has_device = false;
  FakeScript no_config;
  no_config.config_error = "device vanished";
  FakeScript i32;
  i32.config = {1, 48000, SampleFormat::I32, "I32"};
  FakeScript f64;
  f64.config = {2, 44100, SampleFormat::F64, "F64"};
  FakeScript busy;
  busy.build_error = "Device or resource busy";
  FakeScript refused_start;
  refused_start.play_error = "File descriptor in bad state";
  FakeScript fault;
  // This one throws instead of returning an error, so the exception must be caught on the capture
  // thread and become an ordinary failure.
  fault.throw_in_build = true;
  const Case cases[] = {
      {"no device", no_device, "No microphone found."},
      {"config", no_config, "Could not read microphone configuration: device vanished"},
      {"I32", i32, "Unsupported microphone sample format: I32"},
      {"F64", f64, "Unsupported microphone sample format: F64"},
      {"build", busy, "Could not open microphone stream: Device or resource busy"},
      {"play", refused_start, "Could not start microphone stream: File descriptor in bad state"},
      {"thread fault", fault, "Voice capture thread exited unexpectedly."},
  };
  for (const auto& c : cases) {
    FakeAudioHost host(c.script);
    auto opened = open_recording(host);
    ASSERT_FALSE(opened.ok()) << c.what;
    EXPECT_EQ(opened.error(), c.error) << c.what;
    // The "play" case matters most here: its stream was already built when the start failed, so
    // zero proves it was destroyed again.
    EXPECT_EQ(streams_alive(host), 0) << c.what;
  }
}

TEST(Capture, ClosingReturnsTheMixedSamplesAndDiscardsTheStream) {
  FakeScript script;
  // Two channels by default, so the pairs average to (1 + 1) / 2 = 1, (0 - 1) / 2 = -0.5 and (0.5
  // - 0.5) / 2 = 0 once scaled by 32767.
  script.blocks = {{32767, 32767, 0, -32767}, {16384, -16384}};
  FakeAudioHost host(script);
  auto opened = open_recording(host);
  ASSERT_TRUE(opened.ok()) << opened.error();
  EXPECT_EQ(streams_alive(host), 1);
  auto audio = close_recording(std::move(*opened));
  ASSERT_TRUE(audio.ok()) << audio.error();
  EXPECT_EQ(audio->sample_rate, 48000u);
  EXPECT_EQ(audio->samples, (std::vector<float>{1.0f, -0.5f, 0.0f}));
  EXPECT_EQ(streams_alive(host), 0);
}

TEST(Capture, AStreamErrorIsLoggedAndTheRecordingGoesOn) {
  FakeScript script;
  script.config = {1, 16000, SampleFormat::I16, "I16"};
  script.blocks = {{32767}};
  script.error_after_blocks = "overrun";
  script.blocks_after_error = {-32767};
  FakeAudioHost host(script);
  ::testing::internal::CaptureStderr();
  // The fake runs its callbacks inside play(), so the error is already logged when opening
  // returns.
  auto opened = open_recording(host);
  const std::string logged = ::testing::internal::GetCapturedStderr();
  ASSERT_TRUE(opened.ok()) << opened.error();
  EXPECT_EQ(logged, "[voice] audio stream error: overrun\n");
  auto audio = close_recording(std::move(*opened));
  ASSERT_TRUE(audio.ok()) << audio.error();
  // The second sample came after the error, so its presence shows that the stream was kept.
  EXPECT_EQ(audio->samples, (std::vector<float>{1.0f, -1.0f}));
}

TEST(Capture, StoppingBeforeAnyBlockArrivedSaysNothingWasCaptured) {
  // The default script opens and starts normally but has no blocks to deliver.
  FakeAudioHost host(FakeScript{});
  auto opened = open_recording(host);
  ASSERT_TRUE(opened.ok()) << opened.error();
  auto audio = close_recording(std::move(*opened));
  ASSERT_FALSE(audio.ok());
  EXPECT_EQ(audio.error(), "No audio was captured — check your microphone.");
}

TEST(Capture, ADiscardedHandleEndsItsCaptureThread) {
  FakeScript script;
  script.blocks = {{1, 2}};
  FakeAudioHost host(script);
  {
    auto opened = open_recording(host);
    ASSERT_TRUE(opened.ok()) << opened.error();
    EXPECT_EQ(streams_alive(host), 1);
  }
  // Checked right after the handle's scope ends, so its destructor has to wait until the stream is
  // gone.
  EXPECT_EQ(streams_alive(host), 0);
}

}  // namespace
}  // namespace tvh::voice
