#pragma once
// The data callbacks of the capture stream: convert one block of interleaved device samples
// to float, mix each frame down to one value and append it to the recording.

#include <cstddef>
#include <cstdint>
#include <span>

#include "voice/sample_buffer.h"

namespace tvh::voice {

float sample_to_float(float value);
float sample_to_float(int16_t value);
float sample_to_float(uint16_t value);

void push_samples_f32(SampleBuffer& buffer, std::span<const float> block, std::size_t channels);
void push_samples_i16(SampleBuffer& buffer, std::span<const int16_t> block, std::size_t channels);
void push_samples_u16(SampleBuffer& buffer, std::span<const uint16_t> block, std::size_t channels);

}  // namespace tvh::voice
