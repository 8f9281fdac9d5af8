#pragma once
// An application handle for headless tests: real pools and state, events recorded.

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "host/core/app_handle.h"
#include "host/core/event_hub.h"
#include "host/core/invocation.h"

namespace tvh::test {

class FakeApp final : public host::AppHandle {
 public:
  explicit FakeApp(host::AppDirs dirs = {}) : dirs_(std::move(dirs)) {
    (void)state_.manage(std::make_shared<host::EventHub>(), "EventHub");
  }

  const host::AppDirs& dirs() const override { return dirs_; }
  host::StateRegistry& state() override { return state_; }
  host::ThreadPool& workers() override { return workers_; }
  host::ThreadPool& blocking() override { return blocking_; }
  void emit(std::string_view event, const Json& payload) override {
    {
      std::lock_guard lock(mutex_);
      emitted.emplace_back(std::string(event), payload);
    }
    if (on_emit) on_emit(event, payload);
  }
  void send_channel(std::string_view channel, const Json& payload) override {
    std::lock_guard lock(mutex_);
    channel_messages.emplace_back(std::string(channel), payload);
  }

  std::vector<std::pair<std::string, Json>> emitted;
  // Runs on the sender's thread after each event is recorded, like a page listener reacting
  // between two chunks of a copy. Set it only while nothing is emitting.
  std::function<void(std::string_view event, const Json& payload)> on_emit;
  std::vector<std::pair<std::string, Json>> channel_messages;

 private:
  std::mutex mutex_;
  host::AppDirs dirs_;
  host::StateRegistry state_;
  host::ThreadPool workers_{"test-workers", 2};
  host::ThreadPool blocking_{"test-blocking", 2};
};

// Collects the one answer of an invocation (waits for answers from other threads).
struct Answer {
  std::mutex mutex;
  std::condition_variable cv;
  std::optional<Result<Json>> outcome;
  std::thread::id thread;

  host::Responder responder() {
    return host::Responder([this](Result<Json> r) {
      std::lock_guard lock(mutex);
      outcome.emplace(std::move(r));
      thread = std::this_thread::get_id();
      cv.notify_all();
    });
  }
  const Result<Json>& wait() {
    std::unique_lock lock(mutex);
    cv.wait_for(lock, std::chrono::seconds(10), [this] { return outcome.has_value(); });
    if (!outcome) outcome.emplace(make_error("no answer within 10 s"));
    return *outcome;
  }
};

}  // namespace tvh::test
