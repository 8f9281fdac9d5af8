#pragma once
// An application handle without a window: real thread pools and state registry, and a
// record of every event sent to the page.

#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "host/app_handle.h"

namespace tvh::testing {

struct SentEvent {
  std::string name;
  Json payload;
  std::chrono::steady_clock::time_point at;
};

class FakeApp : public host::AppHandle {
 public:
  FakeApp() : workers_("test-workers", 4), blocking_("test-blocking", 8) {
    auto resolved = host::resolve_app_dirs();
    if (resolved) dirs_ = *resolved;
  }

  const host::AppDirs& dirs() const override { return dirs_; }
  host::StateRegistry& state() override { return registry_; }
  host::ThreadPool& workers() override { return workers_; }
  host::ThreadPool& blocking() override { return blocking_; }

  void emit(std::string_view event, const Json& payload) override {
    std::function<void(const Json&)> hook;
    {
      std::lock_guard lock(mutex_);
      events_.push_back({std::string(event), payload, std::chrono::steady_clock::now()});
      hook = on_event_;
    }
    // Runs on the sender's thread, like a page listener reacting between two chunks.
    if (hook) hook(payload);
  }
  void send_channel(std::string_view, const Json&) override {}

  void on_event(std::function<void(const Json&)> hook) {
    std::lock_guard lock(mutex_);
    on_event_ = std::move(hook);
  }
  std::vector<SentEvent> events() const {
    std::lock_guard lock(mutex_);
    return events_;
  }
  void clear_events() {
    std::lock_guard lock(mutex_);
    events_.clear();
  }

 private:
  host::AppDirs dirs_;
  host::StateRegistry registry_;
  mutable std::mutex mutex_;
  std::vector<SentEvent> events_;
  std::function<void(const Json&)> on_event_;
  // Declared last so they are joined first, while everything their jobs touch still exists.
  host::ThreadPool workers_;
  host::ThreadPool blocking_;
};

}  // namespace tvh::testing
