#pragma once
// Linear-interpolation resampling to the 16 kHz the speech engine expects. No filtering: from
// 48 kHz the ratio is exactly 3 and the output is every third input sample.

#include <cstdint>
#include <span>
#include <vector>

namespace tvh::voice {

inline constexpr uint32_t kEngineSampleRate = 16000;

std::vector<float> resample_linear(std::span<const float> samples, uint32_t from_rate,
                                   uint32_t to_rate);

}  // namespace tvh::voice
