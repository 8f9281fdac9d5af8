/*
 * Exercises the start and stop voice commands from the caller's side, with a fake application, a
 * scripted microphone and a shared VoiceCaptureState that holds the current recording between the
 * two calls. A start opens the device and stores the recording; a stop takes it out, closes it and
 * goes on to the speech model, which cannot be fetched here. The tests call the commands directly,
 * except the last, which goes through the command table and the application's managed state.
 */
#include "voice/voice_commands.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <future>
#include <thread>

#include "fake_app.h"
#include "fake_audio.h"
#include "lib/command_table.h"
#include "lib/dispatcher.h"
#include "temp_dir.h"

namespace tvh::voice {
namespace {

namespace fs = std::filesystem;
using testing::FakeAudioHost;
using testing::FakeScript;

// No model is installed and its server is unreachable, so every stop that gets past the
// recording ends at the download step.
class VoiceCommandsTest : public testing::TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    host::AppDirs dirs{dir_ / "config", dir_ / "data", dir_ / "data"};
    app_ = std::make_unique<test::FakeApp>(dirs);
  }
  void TearDown() override {
    // The application goes first, while the directories it was given still exist.
    app_.reset();
    TempDirTest::TearDown();
  }

  // The download address is port 1 on the loopback interface, where normally nothing listens, so
  // the attempt fails without leaving the machine.
  std::shared_ptr<VoiceCaptureState> make_state(const std::shared_ptr<FakeAudioHost>& audio) {
    ModelSource unreachable{"https://127.0.0.1:1/ggml-base.en.bin", "", 1, 1, ""};
    return std::make_shared<VoiceCaptureState>(audio, unreachable);
  }

  // Turns the answer-by-responder command into a blocking call: it returns only once the responder
  // has been answered. stop() works the same way.
  Result<Json> start(const std::shared_ptr<VoiceCaptureState>& state) {
    test::Answer answer;
    start_voice_capture(state, *app_, answer.responder());
    return answer.wait();
  }
  Result<Json> stop(const std::shared_ptr<VoiceCaptureState>& state) {
    test::Answer answer;
    stop_voice_capture(state, *app_, answer.responder());
    return answer.wait();
  }

  static int streams_alive(FakeAudioHost& audio) {
    std::lock_guard lock(audio.counters->mutex);
    return audio.counters->streams_alive;
  }
  // Three stereo frames in the default 16-bit format, enough for a stop to get past the "no audio"
  // check.
  static FakeScript speaking() {
    FakeScript script;
    script.blocks = {{1000, 1000, 2000, 2000, 3000, 3000}};
    return script;
  }

  std::unique_ptr<test::FakeApp> app_;
};

// Only the beginning of the message is fixed; what follows depends on the connection failure, so
// the tests compare it as a prefix.
const std::string kUnreachable = "Could not reach the speech-model download server: ";

TEST_F(VoiceCommandsTest, StopWithoutStartIsRefused) {
  auto state = make_state(std::make_shared<FakeAudioHost>(speaking()));
  auto r = stop(state);
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error(), "Voice capture is not running.");
}

TEST_F(VoiceCommandsTest, ASecondStartIsRefusedWhileTheFirstRecordingGoesOn) {
  auto audio = std::make_shared<FakeAudioHost>(speaking());
  auto state = make_state(audio);
  auto first = start(state);
  ASSERT_TRUE(first.ok()) << first.error();
  EXPECT_EQ(*first, Json(nullptr));
  auto second = start(state);
  ASSERT_FALSE(second.ok());
  EXPECT_EQ(second.error(), "Voice capture is already running.");
  // One stream means the refused start neither opened a second one nor closed the first.
  EXPECT_EQ(streams_alive(*audio), 1);
  EXPECT_TRUE(state->recording.has_value());
}

TEST_F(VoiceCommandsTest, OpeningFailuresAreTheStartsAnswer) {
  FakeScript none;
  none.has_device = false;
  auto state = make_state(std::make_shared<FakeAudioHost>(none));
  auto r = start(state);
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error(), "No microphone found.");
  EXPECT_FALSE(state->recording.has_value());
}

TEST_F(VoiceCommandsTest, AnUnavailableModelLosesTheRecordingAndTheNextStartWorks) {
  auto audio = std::make_shared<FakeAudioHost>(speaking());
  auto state = make_state(audio);
  ASSERT_TRUE(start(state).ok());
  auto stopped = stop(state);
  ASSERT_FALSE(stopped.ok());
  EXPECT_EQ(stopped.error().rfind(kUnreachable, 0), 0u) << stopped.error();
  // The recording leaves the state even though the stop failed later, at the model; otherwise the
  // next start would be refused as already running.
  EXPECT_FALSE(state->recording.has_value());
  EXPECT_EQ(streams_alive(*audio), 0);

  auto again = start(state);
  EXPECT_TRUE(again.ok()) << again.error();
  EXPECT_EQ(streams_alive(*audio), 1);
}

TEST_F(VoiceCommandsTest, AStopThatArrivesWhileTheStartIsOpeningStopsThatRecording) {
  auto audio = std::make_shared<FakeAudioHost>(speaking());
  // The gate must be closed before the start is launched, or the device would open at once and
  // leave nothing to overlap with.
  audio->gate.close();
  auto state = make_state(audio);
  auto started = std::async(std::launch::async, [&] { return start(state); });
  audio->gate.wait_until_waiting();  // the start is inside the device's opening
  auto stopped = std::async(std::launch::async, [&] { return stop(state); });
  // A timeout is the wanted outcome: the stop has to wait for the start to settle. Had it looked
  // at the state straight away, it would have answered that capture is not running.
  EXPECT_EQ(stopped.wait_for(std::chrono::milliseconds(200)), std::future_status::timeout)
      << "the stop answered before the start had settled";
  // Both commands can finish only after this: the start gets its stream, then the stop takes the
  // recording.
  audio->gate.open();

  auto start_result = started.get();
  ASSERT_TRUE(start_result.ok()) << start_result.error();
  auto stop_result = stopped.get();
  ASSERT_FALSE(stop_result.ok());
  // The stop got the recording (it failed only at the model), and the microphone is closed.
  EXPECT_EQ(stop_result.error().rfind(kUnreachable, 0), 0u) << stop_result.error();
  EXPECT_EQ(streams_alive(*audio), 0);
  EXPECT_FALSE(state->recording.has_value());
}

TEST_F(VoiceCommandsTest, AStopOfARecordingWithoutSamplesSaysSo) {
  // The microphone opens but delivers nothing, so the stop ends at the empty recording, before the
  // model is needed.
  auto state = make_state(std::make_shared<FakeAudioHost>(FakeScript{}));
  ASSERT_TRUE(start(state).ok());
  auto r = stop(state);
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error(), "No audio was captured — check your microphone.");
}

TEST_F(VoiceCommandsTest, TheCommandTableRoutesBothCommandsToTheManagedState) {
  // Without a device the two commands give different errors, so each answer shows which handler
  // ran on this state.
  FakeScript none;
  none.has_device = false;
  ASSERT_TRUE(app_->state()
                  .manage(make_state(std::make_shared<FakeAudioHost>(none)), "VoiceCaptureState")
                  .ok());
  struct Case {
    const char* command;
    std::string error;
  };
  // The order is safe because the failed start stores no recording, so the stop after it still
  // finds none.
  for (const Case& c : {Case{"start_voice_capture", "No microphone found."},
                        Case{"stop_voice_capture", "Voice capture is not running."}}) {
    test::Answer answer;
    host::Invocation inv{c.command, Json::object(), answer.responder(), std::nullopt};
    ASSERT_TRUE(app::dispatch(app::command_table(), inv, *app_)) << c.command;
    const auto& r = answer.wait();
    ASSERT_FALSE(r.ok()) << c.command;
    EXPECT_EQ(r.error(), c.error);
  }
}

}  // namespace
}  // namespace tvh::voice
