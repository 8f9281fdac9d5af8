#pragma once
// The recording's samples: mono floats at the device's rate, in arrival order. Shared by the
// recording handle and the capture thread (which hands it to the audio layer's data callback).

#include <memory>
#include <mutex>
#include <vector>

namespace tvh::voice {

struct SampleBuffer {
  std::mutex mutex;
  std::vector<float> samples;
};

using SharedSampleBuffer = std::shared_ptr<SampleBuffer>;

}  // namespace tvh::voice
