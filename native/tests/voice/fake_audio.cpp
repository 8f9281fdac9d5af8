/*
 * Plays a FakeScript through the audio interfaces the recorder uses. The host hands out a device,
 * the device passes the gate and then fails or builds a stream, and the stream delivers its blocks
 * synchronously from play(). Devices and streams refer to the host's script and share its
 * counters, so the host must outlive them.
 */
#include "fake_audio.h"

#include <stdexcept>

namespace tvh::voice::testing {
namespace {

class FakeStream : public AudioStream {
 public:
  FakeStream(const FakeScript& script, DataCallback data, ErrorCallback error,
             std::shared_ptr<FakeCounters> counters)
      : script_(script), data_(std::move(data)), error_(std::move(error)), counters_(counters) {
    std::lock_guard lock(counters_->mutex);
    ++counters_->streams_alive;
    ++counters_->streams_built;
  }
  ~FakeStream() override {
    std::lock_guard lock(counters_->mutex);
    --counters_->streams_alive;
  }

  Result<void> play() override {
    if (script_.play_error) return make_error(*script_.play_error);
    // Index 1 is the callback that takes the script's 16-bit blocks.
    auto& deliver = std::get<1>(data_);
    for (const auto& block : script_.blocks) deliver(block);
    // The error is reported between two deliveries, so a test can see whether samples after it are
    // still recorded.
    if (script_.error_after_blocks) {
      error_(*script_.error_after_blocks);
      if (!script_.blocks_after_error.empty()) deliver(script_.blocks_after_error);
    }
    return {};
  }

 private:
  // A reference into the host, not a copy; only the counters are jointly owned.
  const FakeScript& script_;
  DataCallback data_;
  ErrorCallback error_;
  std::shared_ptr<FakeCounters> counters_;
};

class FakeDevice : public AudioDevice {
 public:
  FakeDevice(const FakeScript& script, Gate& gate, std::shared_ptr<FakeCounters> counters)
      : script_(script), gate_(gate), counters_(std::move(counters)) {}

  Result<InputConfig> default_input_config() override {
    if (script_.config_error) return make_error(*script_.config_error);
    return script_.config;
  }

  Result<std::unique_ptr<AudioStream>> build_input_stream(const StreamConfig&, DataCallback data,
                                                          ErrorCallback error) override {
    // The gate comes before the scripted failures, so a failing open can be held as well. Neither
    // failure constructs a stream, so the counters stay unchanged.
    gate_.pass();
    if (script_.throw_in_build) throw std::runtime_error("fake device fault");
    if (script_.build_error) return make_error(*script_.build_error);
    return std::unique_ptr<AudioStream>(
        std::make_unique<FakeStream>(script_, std::move(data), std::move(error), counters_));
  }

 private:
  const FakeScript& script_;
  Gate& gate_;
  std::shared_ptr<FakeCounters> counters_;
};

}  // namespace

std::unique_ptr<AudioDevice> FakeAudioHost::default_input_device() {
  // A null device is how the host reports that there is no microphone.
  if (!script_.has_device) return nullptr;
  return std::make_unique<FakeDevice>(script_, gate, counters);
}

}  // namespace tvh::voice::testing
