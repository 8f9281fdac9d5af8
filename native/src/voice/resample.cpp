/*
 * Maps each output index to a fractional input position and blends the two samples around it.
 */
#include "voice/resample.h"

#include <cmath>
#include <cstddef>

namespace tvh::voice {

std::vector<float> resample_linear(std::span<const float> samples, uint32_t from_rate,
                                   uint32_t to_rate) {
  if (samples.empty()) return {};
  if (from_rate == to_rate) return {samples.begin(), samples.end()};
  const double ratio = static_cast<double>(from_rate) / static_cast<double>(to_rate);
  const double length = std::floor(static_cast<double>(samples.size()) / ratio);
  // A from_rate of 0 makes the length infinite and a to_rate of 0 makes it 0; both must leave
  // before the cast to an integer.
  if (!std::isfinite(length) || length <= 0.0) return {};
  const auto out_len = static_cast<std::size_t>(length);
  std::vector<float> out;
  out.reserve(out_len);
  for (std::size_t i = 0; i < out_len; ++i) {
    // From 44100 to 16000 the ratio is 2.75625, so i = 1 reads between samples 2 and 3 with
    // fraction 0.75625.
    const double position = static_cast<double>(i) * ratio;
    const auto k = static_cast<std::size_t>(std::floor(position));
    if (k >= samples.size()) break;  // only reachable through rounding at the very end
    const float current = samples[k];
    const float next = k + 1 < samples.size() ? samples[k + 1] : current;
    const auto fraction = static_cast<float>(position - static_cast<double>(k));
    out.push_back((next - current) * fraction + current);
  }
  return out;
}

}  // namespace tvh::voice
