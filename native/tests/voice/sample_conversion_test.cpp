/*
 * Checks the conversion of single samples to float and the mixing of interleaved blocks down to
 * one channel. The block tests go through push, which hands a block to one of the push_samples
 * functions with a buffer that already holds a marker value, then returns only what was appended.
 * This way each block test also checks that earlier content survives.
 */
#include "voice/sample_conversion.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

namespace tvh::voice {
namespace {

TEST(SampleConversion, EachFormatMapsToTheFloatRange) {
  struct Case {
    const char* what;
    float converted;
    float expected;
  };
  // The two integer formats scale differently: signed values are divided by 32767, so -32768 lands
  // just below -1, while unsigned ones are centred on 32768 and divided by 32768, so 65535 stays
  // just below 1.
  const Case cases[] = {
      {"I16 32767", sample_to_float(int16_t{32767}), 1.0f},
      {"I16 0", sample_to_float(int16_t{0}), 0.0f},
      {"I16 -32768", sample_to_float(int16_t{-32768}), -1.0000305f},
      {"U16 0", sample_to_float(uint16_t{0}), -1.0f},
      {"U16 32768", sample_to_float(uint16_t{32768}), 0.0f},
      {"U16 65535", sample_to_float(uint16_t{65535}), 0.99996948f},
      {"F32 0.25", sample_to_float(0.25f), 0.25f},
      {"F32 -1.5 (out of range, unchanged)", sample_to_float(-1.5f), -1.5f},
  };
  for (const auto& c : cases) EXPECT_NEAR(c.converted, c.expected, 1e-6f) << c.what;
}

// Pushes one block and returns what the buffer gained.
template <typename T, typename Push>
std::vector<float> push(Push push_fn, const std::vector<T>& block, std::size_t channels) {
  SampleBuffer buffer;
  buffer.samples = {42.0f};  // earlier content stays in front
  push_fn(buffer, std::span<const T>(block), channels);
  EXPECT_EQ(buffer.samples.front(), 42.0f);
  // Skips the marker at index 0, so callers compare only the new samples.
  return {buffer.samples.begin() + 1, buffer.samples.end()};
}

TEST(SampleConversion, FramesAreMixedDownToTheirMean) {
  // 0 and 1 channels append every sample; more channels append one mean per frame, and a last
  // short group is averaged over its own length.
  const std::vector<float> f32 = {0.5f, -0.5f, 0.25f, 0.75f, 1.0f};
  EXPECT_EQ(push<float>(push_samples_f32, f32, 0), f32);
  EXPECT_EQ(push<float>(push_samples_f32, f32, 1), f32);
  EXPECT_EQ(push<float>(push_samples_f32, f32, 2), (std::vector<float>{0.0f, 0.5f, 1.0f}));

  const std::vector<int16_t> i16 = {32767, 32767, 0, -32767};
  // The first pair sums to 65534, which does not fit in int16_t, so the mean has to be formed in a
  // wider type.
  EXPECT_EQ(push<int16_t>(push_samples_i16, i16, 2), (std::vector<float>{1.0f, -0.5f}));

  const std::vector<uint16_t> u16 = {0, 32768, 65535, 32768, 32768, 0};
  auto mixed = push<uint16_t>(push_samples_u16, u16, 3);
  ASSERT_EQ(mixed.size(), 2u);
  EXPECT_NEAR(mixed[0], (-1.0f + 0.0f + 0.99996948f) / 3.0f, 1e-6f);
  EXPECT_NEAR(mixed[1], -1.0f / 3.0f, 1e-6f);
}

TEST(SampleConversion, ATwoChannelBlockOf1024SamplesAppends512Means) {
  std::vector<float> block(1024);
  // Each frame is -0.25 and 0.5, whose mean is 0.125; pairing samples across frames wrongly would
  // change the count or the values.
  for (std::size_t i = 0; i < block.size(); ++i) block[i] = i % 2 ? 0.5f : -0.25f;
  auto mixed = push<float>(push_samples_f32, block, 2);
  ASSERT_EQ(mixed.size(), 512u);
  for (float v : mixed) EXPECT_FLOAT_EQ(v, 0.125f);
}

TEST(SampleConversion, AThreeChannelBlockOfTenSamplesEndsWithTheLoneTenthSample) {
  std::vector<int16_t> block(10);
  // The frames are 1 2 3, 4 5 6, 7 8 9 and a lone 10. Dividing that last one by the channel count
  // would give 3.33 / 32767 instead of 10 / 32767.
  std::iota(block.begin(), block.end(), int16_t{1});
  auto mixed = push<int16_t>(push_samples_i16, block, 3);
  ASSERT_EQ(mixed.size(), 4u);
  EXPECT_NEAR(mixed[0], 2.0f / 32767.0f, 1e-9f);
  EXPECT_NEAR(mixed[1], 5.0f / 32767.0f, 1e-9f);
  EXPECT_NEAR(mixed[2], 8.0f / 32767.0f, 1e-9f);
  EXPECT_NEAR(mixed[3], 10.0f / 32767.0f, 1e-9f);
}

}  // namespace
}  // namespace tvh::voice
