/*
 * Runs transcribe against model files written into a per-test folder, and checks
 * append_segment_text on its own. The successful runs feed it a generated tone, one of them
 * resampled from 48 kHz first. The failing runs pin the exact error text, which tells an empty
 * buffer, an unloadable model and a refused path apart. Since the model's weights are made up,
 * only the form of a transcript can be checked, not its relation to the sound.
 */
#include "voice/transcribe.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <regex>
#include <vector>

#include "temp_dir.h"
#include "test_model.h"
#include "voice/resample.h"

namespace tvh::voice {
namespace {

namespace fs = std::filesystem;

using TranscribeTest = testing::TempDirTest;

// A 220 Hz sine at amplitude 0.3; the phase is computed in double from the index, so no error
// builds up over the buffer.
std::vector<float> tone(std::size_t n, uint32_t rate) {
  std::vector<float> s(n);
  for (std::size_t i = 0; i < n; ++i)
    s[i] = 0.3f * static_cast<float>(std::sin(2.0 * M_PI * 220.0 * static_cast<double>(i) / rate));
  return s;
}

TEST_F(TranscribeTest, CapturedSamplesRunThroughResamplingAndTheEngineToATranscript) {
  const auto model = dir_ / "model.bin";
  testing::write_test_model(model, testing::ModelShape::tiny());
  const auto captured = tone(48000, 48000);  // one second at the device's rate
  const auto samples = resample_linear(captured, 48000, kEngineSampleRate);
  ASSERT_EQ(samples.size(), 16000u);

  auto transcript = transcribe(model.string(), samples, 2);
  ASSERT_TRUE(transcript.ok()) << transcript.error();
  // The made-up model only knows one word: the segments it decodes are made of it, trimmed
  // and joined by single spaces.
  EXPECT_TRUE(std::regex_match(*transcript, std::regex("tvh( tvh)*"))) << *transcript;
}

TEST_F(TranscribeTest, AModelPathThatIsNotUtf8StillLoads) {
  // The byte 0xE9 on its own is an incomplete UTF-8 sequence, yet a legal byte in a Linux file
  // name.
  const auto sub = dir_ / "caf\xe9";
  fs::create_directories(sub);
  const auto model = sub / "model.bin";
  testing::write_test_model(model, testing::ModelShape::tiny());
  auto transcript = transcribe(model.native(), tone(16000, 16000), 2);
  EXPECT_TRUE(transcript.ok()) << transcript.error();
}

TEST_F(TranscribeTest, AnEmptyBufferFailsBeforeTheEngineRuns) {
  const auto model = dir_ / "model.bin";
  // A loadable model is in place, so the failure below comes from the empty buffer and not from
  // the path.
  testing::write_test_model(model, testing::ModelShape::tiny());
  // One or two samples at 48 kHz resample to nothing.
  const std::vector<float> two = {0.1f, 0.2f};
  const auto samples = resample_linear(two, 48000, kEngineSampleRate);
  ASSERT_TRUE(samples.empty());
  auto transcript = transcribe(model.string(), samples, 1);
  ASSERT_FALSE(transcript.ok());
  EXPECT_EQ(transcript.error(), "Transcription failed: Input sample buffer was empty.");
}

TEST_F(TranscribeTest, ModelsThatCannotBeLoadedAreReportedAsSuch) {
  const auto garbage = dir_ / "garbage.bin";
  {
    // The inner scope closes the stream, so the text is on disk before transcribe opens the file.
    std::ofstream out(garbage, std::ios::binary);
    out << "this is not a speech model at all";
  }
  const auto truncated = dir_ / "truncated.bin";
  testing::write_test_model(truncated, testing::ModelShape::tiny());
  // The header and vocabulary take up far less than half of the file, so they stay intact and the
  // data runs out among the tensors.
  fs::resize_file(truncated, fs::file_size(truncated) / 2);

  for (const auto& path : {garbage, truncated, dir_ / "missing.bin"}) {
    auto transcript = transcribe(path.string(), tone(16000, 16000), 1);
    ASSERT_FALSE(transcript.ok()) << path;
    EXPECT_EQ(transcript.error(),
              "Could not load the speech model: Failed to create a new whisper context.")
        << path;
  }
}

TEST_F(TranscribeTest, APathWithANulCharacterIsRefusedWithoutTouchingTheEngine) {
  std::string path = (dir_ / "model.bin").string();
  // Lands just before ".bin"; read as a C string, the path would end at "model". No file is
  // written, so without the check the error would be the general loading one.
  path.insert(path.size() - 4, 1, '\0');
  auto transcript = transcribe(path, tone(16000, 16000), 1);
  ASSERT_FALSE(transcript.ok());
  EXPECT_EQ(transcript.error(),
            "Could not load the speech model: the model path contains a NUL character.");
}

TEST(SegmentJoin, SegmentsAreTrimmedAndJoinedBySingleSpaces) {
  struct Case {
    std::vector<const char*> segments;
    std::string transcript;
  };
  // Blank, null and invalid UTF-8 segments are dropped whole and add no separator, so "   "
  // between two sentences still leaves one space. Accented letters inside a word must survive the
  // trimming of multi-byte spaces.
  const Case cases[] = {
      {{" Good morning.", "   ", " Open your books."}, "Good morning. Open your books."},
      {{"\t one \n", "two"}, "one two"},
      {{"\xE3\x80\x80wide space\xC2\xA0"}, "wide space"},  // ideographic and no-break spaces
      {{nullptr, "kept", ""}, "kept"},
      {{"\xFF\xFE not utf-8", "after"}, "after"},
      {{"caf\xC3\xA9", " na\xC3\xAFve "}, "caf\xC3\xA9 na\xC3\xAFve"},
      {{}, ""},
  };
  for (const auto& c : cases) {
    std::string transcript;
    // The string carries over from segment to segment, because whether a space is needed depends
    // on the text already there.
    for (const char* s : c.segments) append_segment_text(transcript, s);
    EXPECT_EQ(transcript, c.transcript);
  }
}

}  // namespace
}  // namespace tvh::voice
