#pragma once
// The audio-capture layer as the recorder sees it: a host with an optional default input
// device, the device's default input configuration, and typed input streams that deliver
// blocks of interleaved samples on the layer's own thread. ALSA implements it for the
// application (alsa_audio.h); tests substitute their own devices.

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <variant>

#include "host/core/result.h"

namespace tvh::voice {

enum class SampleFormat { I8, I16, I32, I64, U8, U16, U32, U64, F32, F64, Other };

// The layer's spelling of a format ("I16", "F32", …).
std::string sample_format_name(SampleFormat format);

struct InputConfig {
  uint16_t channels = 0;
  uint32_t sample_rate = 0;
  SampleFormat format = SampleFormat::Other;
  std::string format_name;  // how the layer spells it; set for every format
};

struct StreamConfig {
  uint16_t channels = 0;
  uint32_t sample_rate = 0;  // the buffer size is always the layer's default
};

using DataCallback = std::variant<std::function<void(std::span<const float>)>,
                                  std::function<void(std::span<const int16_t>)>,
                                  std::function<void(std::span<const uint16_t>)>>;
using ErrorCallback = std::function<void(const std::string&)>;

// Discarding a stream stops capture; the layer makes no callback after the destructor returns.
class AudioStream {
 public:
  virtual ~AudioStream() = default;
  virtual Result<void> play() = 0;
};

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  virtual Result<InputConfig> default_input_config() = 0;
  virtual Result<std::unique_ptr<AudioStream>> build_input_stream(const StreamConfig& config,
                                                                  DataCallback data,
                                                                  ErrorCallback error) = 0;
};

class AudioHost {
 public:
  virtual ~AudioHost() = default;
  // nullptr when the computer has no input device.
  virtual std::unique_ptr<AudioDevice> default_input_device() = 0;
};

}  // namespace tvh::voice
