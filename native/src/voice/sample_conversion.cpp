#include "voice/sample_conversion.h"

#include <cmath>

namespace tvh::voice {

float sample_to_float(float value) { return value; }
float sample_to_float(int16_t value) { return static_cast<float>(value) / 32767.0f; }
float sample_to_float(uint16_t value) {
  return static_cast<float>((static_cast<double>(value) - 32768.0) * std::ldexp(1.0, -15));
}

namespace {

// A block that does not end on a frame boundary leaves a short last group; it is averaged over
// its own length and nothing is carried into the next block.
template <typename T>
void push_block(SampleBuffer& buffer, std::span<const T> block, std::size_t channels) {
  std::lock_guard lock(buffer.mutex);
  auto& out = buffer.samples;
  if (channels <= 1) {
    out.reserve(out.size() + block.size());
    for (T s : block) out.push_back(sample_to_float(s));
    return;
  }
  for (std::size_t start = 0; start < block.size(); start += channels) {
    const std::size_t end = std::min(start + channels, block.size());
    float sum = 0.0f;
    for (std::size_t i = start; i < end; ++i) sum += sample_to_float(block[i]);
    out.push_back(sum / static_cast<float>(end - start));
  }
}

}  // namespace

void push_samples_f32(SampleBuffer& buffer, std::span<const float> block, std::size_t channels) {
  push_block(buffer, block, channels);
}
void push_samples_i16(SampleBuffer& buffer, std::span<const int16_t> block, std::size_t channels) {
  push_block(buffer, block, channels);
}
void push_samples_u16(SampleBuffer& buffer, std::span<const uint16_t> block, std::size_t channels) {
  push_block(buffer, block, channels);
}

}  // namespace tvh::voice
