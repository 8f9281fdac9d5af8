/*
 * Checks how many samples resample_linear returns and what they hold. The ramp inputs carry their
 * own index as value, so an output value shows directly which source position it was read from.
 * Small literal inputs cover the end of the buffer and equal rates.
 */
#include "voice/resample.h"

#include <gtest/gtest.h>

#include <vector>

namespace tvh::voice {
namespace {

std::vector<float> ramp(std::size_t n) {
  std::vector<float> v(n);
  for (std::size_t i = 0; i < n; ++i) v[i] = static_cast<float>(i);
  return v;
}

TEST(ResampleLinear, OutputLengthsFollowTheRateRatio) {
  struct Case {
    std::size_t input;
    uint32_t from;
    uint32_t to;
    std::size_t output;
  };
  // Lengths round down: 1000 samples at 22050 Hz give 1000 * 16000 / 22050 = 725.6, so 725, and
  // two samples at 48 kHz give none.
  const Case cases[] = {
      {48000, 48000, 16000, 16000}, {44100, 44100, 16000, 16000}, {1000, 22050, 16000, 725},
      {22050, 22050, 16000, 16000}, {2, 48000, 16000, 0},         {1, 48000, 16000, 0},
      {3, 48000, 16000, 1},         {0, 8000, 16000, 0},          {2, 8000, 16000, 4},
      {500, 16000, 16000, 500},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(resample_linear(ramp(c.input), c.from, c.to).size(), c.output)
        << c.input << " samples " << c.from << " -> " << c.to;
  }
}

TEST(ResampleLinear, From48kHzTakesEveryThirdSample) {
  auto out = resample_linear(ramp(48000), 48000, 16000);
  ASSERT_EQ(out.size(), 16000u);
  for (std::size_t i = 0; i < out.size(); ++i) ASSERT_EQ(out[i], static_cast<float>(3 * i));
}

TEST(ResampleLinear, UpSamplingInterpolatesAndRepeatsTheLastSample) {
  // The read positions are 0, 0.5, 1 and 1.5; the last has no right neighbour, so it holds 1.0.
  EXPECT_EQ(resample_linear(std::vector<float>{0.0f, 1.0f}, 8000, 16000),
            (std::vector<float>{0.0f, 0.5f, 1.0f, 1.0f}));
}

TEST(ResampleLinear, From22050HzInterpolatesBetweenNeighbours) {
  const auto in = ramp(1000);
  auto out = resample_linear(in, 22050, 16000);
  const double ratio = 22050.0 / 16000.0;
  // Values near 1000 are about 6e-5 apart as floats, so exact equality would be too strict here.
  for (std::size_t i = 0; i < out.size(); ++i)
    ASSERT_NEAR(out[i], static_cast<double>(i) * ratio, 1e-3) << i;
}

TEST(ResampleLinear, EqualRatesCopyTheInput) {
  const std::vector<float> in = {0.1f, -0.2f, 0.3f};
  EXPECT_EQ(resample_linear(in, 16000, 16000), in);
}

}  // namespace
}  // namespace tvh::voice
