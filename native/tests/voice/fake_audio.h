#pragma once
// A scripted audio layer for the recorder: formats and failures the ALSA test device cannot
// produce, blocks delivered on play, and a gate that holds a device while it "opens".

#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "voice/audio_layer.h"

namespace tvh::voice::testing {

struct FakeScript {
  bool has_device = true;
  std::optional<std::string> config_error;
  InputConfig config{2, 48000, SampleFormat::I16, "I16"};
  std::optional<std::string> build_error;
  std::optional<std::string> play_error;
  bool throw_in_build = false;
  // Delivered in order when the stream starts: a block of I16 samples, or an error text.
  std::vector<std::vector<int16_t>> blocks;
  std::optional<std::string> error_after_blocks;
  std::vector<int16_t> blocks_after_error;
};

// Holds build_input_stream until released, so a test can act while a start is opening.
class Gate {
 public:
  void close() {
    std::lock_guard lock(mutex_);
    open_ = false;
  }
  void open() {
    {
      std::lock_guard lock(mutex_);
      open_ = true;
    }
    cv_.notify_all();
  }
  void pass() {
    std::unique_lock lock(mutex_);
    waiting_ = true;
    cv_.notify_all();
    cv_.wait(lock, [this] { return open_; });
  }
  void wait_until_waiting() {
    std::unique_lock lock(mutex_);
    cv_.wait(lock, [this] { return waiting_; });
  }

 private:
  std::mutex mutex_;
  std::condition_variable cv_;
  bool open_ = true;
  bool waiting_ = false;
};

struct FakeCounters {
  std::mutex mutex;
  int streams_alive = 0;
  int streams_built = 0;
};

class FakeAudioHost : public AudioHost {
 public:
  explicit FakeAudioHost(FakeScript script) : script_(std::move(script)) {}
  std::unique_ptr<AudioDevice> default_input_device() override;

  Gate gate;
  std::shared_ptr<FakeCounters> counters = std::make_shared<FakeCounters>();

 private:
  FakeScript script_;
};

}  // namespace tvh::voice::testing
