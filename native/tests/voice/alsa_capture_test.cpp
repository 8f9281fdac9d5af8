// Capture from a real ALSA device: the `file` plugin over the null device, fed by a recorded
// spoken sentence. That device is not paced in real time, so the test looks at content only.

#include <alsa/asoundlib.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "temp_dir.h"
#include "voice/alsa_audio.h"
#include "voice/capture.h"

namespace tvh::voice {
namespace {

namespace fs = std::filesystem;

// Runs each test with HOME set to its temporary directory, so the per-user `.asoundrc` that ALSA
// reads is the one the test wrote.
class AlsaCaptureTest : public testing::TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    if (const char* h = std::getenv("HOME")) saved_home_ = h;
    ::setenv("HOME", dir_.c_str(), 1);
  }
  void TearDown() override {
    // An empty saved value stands for HOME having been unset, so the variable is removed again
    // rather than set to "".
    if (saved_home_.empty())
      ::unsetenv("HOME");
    else
      ::setenv("HOME", saved_home_.c_str(), 1);
    // Drops the configuration parsed from the temporary `.asoundrc`; a later test in this process
    // would otherwise still see its devices.
    snd_config_update_free_global();
    TempDirTest::TearDown();
  }

  // The ofstream is a temporary, so the file is flushed and closed at the end of that statement,
  // before ALSA can parse it again.
  void write_asoundrc(const std::string& text) {
    std::ofstream(dir_ / ".asoundrc") << text;
    snd_config_update_free_global();  // ALSA caches its configuration per process
  }

  std::string saved_home_;
};

std::vector<float> read_floats(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Integer division drops a trailing partial float, and memcpy avoids reading floats through a
  // char pointer.
  std::vector<float> out(bytes.size() / sizeof(float));
  std::memcpy(out.data(), bytes.data(), out.size() * sizeof(float));
  return out;
}

TEST_F(AlsaCaptureTest, CapturesTheDefaultDeviceAsMonoFloat) {
  const auto wav = dir_ / "speech.wav";
  const auto raw = dir_ / "speech.raw";
  const std::string speak =
      "espeak-ng -w '" + wav.string() + "' 'Good morning class, please open your books.'";
  ASSERT_EQ(std::system(speak.c_str()), 0);
  // Stereo with different channels (right at half volume), so the mix-down shows.
  const std::string convert = "sox '" + wav.string() +
                              "' -t raw -e floating-point -b 32 -r 48000 '" + raw.string() +
                              "' remix 1 1v0.5";
  ASSERT_EQ(std::system(convert.c_str()), 0);
  // Reads from the null slave are replaced by the contents of `infile`, while anything played goes
  // to /dev/null.
  write_asoundrc(
      "pcm.!default {\n  type file\n  slave.pcm \"null\"\n  file \"/dev/null\"\n"
      "  infile \"" +
      raw.string() + "\"\n  format \"raw\"\n}\n");

  const auto fixture = read_floats(raw);
  // The samples are interleaved stereo, so 48000 floats are 24000 frames, or half a second at 48
  // kHz.
  ASSERT_GT(fixture.size(), 48000u);
  // One mono sample per frame: left 0.4 and right 0.2 give 0.3, which neither channel alone would.
  std::vector<float> expected(fixture.size() / 2);
  for (std::size_t i = 0; i < expected.size(); ++i)
    expected[i] = (fixture[2 * i] + fixture[2 * i + 1]) / 2.0f;

  auto host = make_alsa_audio_host();
  auto opened = open_recording(*host);
  ASSERT_TRUE(opened.ok()) << opened.error();
  EXPECT_EQ(opened->sample_rate, 48000u);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  for (;;) {
    {
      // The lock ends with this inner block, before the sleep, so the thread filling the buffer is
      // not held up.
      std::lock_guard lock(opened->buffer->mutex);
      if (opened->buffer->samples.size() >= expected.size()) break;
    }
    ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the device delivered too little";
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  auto audio = close_recording(std::move(*opened));
  ASSERT_TRUE(audio.ok()) << audio.error();
  // More samples may arrive between the last poll and the close, so only the expected prefix is
  // compared.
  ASSERT_GE(audio->samples.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i)
    ASSERT_FLOAT_EQ(audio->samples[i], expected[i]) << "sample " << i;
}

TEST_F(AlsaCaptureTest, NoConfiguredDeviceMeansNoMicrophone) {
  // The device is defined but names a card that does not exist, and the user must still get the
  // plain "no microphone" message.
  write_asoundrc("pcm.!default {\n  type hw\n  card \"tvh_no_such_card\"\n}\n");
  auto host = make_alsa_audio_host();
  auto opened = open_recording(*host);
  ASSERT_FALSE(opened.ok());
  EXPECT_EQ(opened.error(), "No microphone found.");
}

}  // namespace
}  // namespace tvh::voice
