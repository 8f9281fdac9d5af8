/*
 * Sender and receiver share one block of flags under a mutex, and a condition variable wakes the
 * receiver after a flag changes.
 */
#include "voice/stop_channel.h"

#include <condition_variable>
#include <mutex>

namespace tvh::voice {

struct StopShared {
  std::mutex mutex;
  std::condition_variable cv;
  bool stop_requested = false;
  bool sender_alive = true;
  bool receiver_alive = true;
};

std::pair<StopSender, StopReceiver> make_stop_channel() {
  auto shared = std::make_shared<StopShared>();
  return {StopSender(shared), StopReceiver(shared)};
}

StopSender& StopSender::operator=(StopSender&& other) noexcept {
  if (this != &other) {
    // The old channel is released first, so that a receiver waiting on it wakes up.
    release();
    shared_ = std::move(other.shared_);
  }
  return *this;
}

StopSender::~StopSender() { release(); }

void StopSender::release() {
  // A moved-from sender holds no channel, so destroying it signals nothing.
  if (!shared_) return;
  {
    std::lock_guard lock(shared_->mutex);
    shared_->sender_alive = false;
  }
  shared_->cv.notify_all();
  shared_.reset();
}

Result<void> StopSender::send() const {
  if (!shared_) return make_error("sending on a closed channel");
  {
    std::lock_guard lock(shared_->mutex);
    if (!shared_->receiver_alive) return make_error("sending on a closed channel");
    shared_->stop_requested = true;
  }
  shared_->cv.notify_all();
  return {};
}

StopReceiver::~StopReceiver() {
  if (!shared_) return;
  std::lock_guard lock(shared_->mutex);
  shared_->receiver_alive = false;
}

void StopReceiver::wait() const {
  std::unique_lock lock(shared_->mutex);
  // The predicate also covers a stop sent before the wait began and ignores spurious wake-ups. The
  // flag stays set, so later waits return at once.
  shared_->cv.wait(lock, [this] { return shared_->stop_requested || !shared_->sender_alive; });
}

}  // namespace tvh::voice
