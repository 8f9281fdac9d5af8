#pragma once
// The stop channel of a recording: empty messages from the recording handle to the capture
// thread. The receiver's wait ends on a message or when every sender has been discarded;
// sending fails once the receiver is gone (the capture thread has ended).

#include <memory>
#include <utility>

#include "host/core/result.h"

namespace tvh::voice {

class StopSender;
class StopReceiver;

std::pair<StopSender, StopReceiver> make_stop_channel();

class StopSender {
 public:
  StopSender(StopSender&&) noexcept = default;
  StopSender& operator=(StopSender&& other) noexcept;
  ~StopSender();
  Result<void> send() const;

 private:
  friend std::pair<StopSender, StopReceiver> make_stop_channel();
  explicit StopSender(std::shared_ptr<struct StopShared> shared) : shared_(std::move(shared)) {}
  void release();
  std::shared_ptr<struct StopShared> shared_;
};

class StopReceiver {
 public:
  StopReceiver(StopReceiver&&) noexcept = default;
  StopReceiver& operator=(StopReceiver&&) = delete;
  ~StopReceiver();
  void wait() const;

 private:
  friend std::pair<StopSender, StopReceiver> make_stop_channel();
  explicit StopReceiver(std::shared_ptr<struct StopShared> shared) : shared_(std::move(shared)) {}
  std::shared_ptr<struct StopShared> shared_;
};

}  // namespace tvh::voice
