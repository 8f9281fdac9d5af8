/*
 * Lets a test send commands to a plugin and get the answer as a plain return value. `call_plugin`
 * wraps the arguments in an `Invocation` whose responder fulfils a promise, then blocks the
 * calling thread until the answer arrives. The app passed along supplies directories, shared state
 * and thread pools, so plugins given the same app see the same state.
 */
#pragma once
// A stand-in application for plugin tests: its directories live in a fresh temporary folder,
// and emitted events are recorded instead of reaching a page.

#include <chrono>
#include <filesystem>
#include <future>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "host/app_handle.h"
#include "host/plugin.h"

namespace tvh::test {

class TempDir {
 public:
  TempDir() {
    // `mkdtemp` replaces the X characters in place, so it needs a writable string rather than a
    // literal.
    std::string pattern = (std::filesystem::temp_directory_path() / "tvh-plugin-XXXXXX").string();
    path_ = mkdtemp(pattern.data());
  }
  ~TempDir() {
    // The overload with an error code does not throw on a failed removal, which matters in a
    // destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

class FakeAppHandle final : public host::AppHandle {
 public:
  explicit FakeAppHandle(const std::filesystem::path& root)
      : dirs_{root / "config" / "velmora.tarvenhall.admin",
              root / "data" / "velmora.tarvenhall.admin",
              root / "data" / "velmora.tarvenhall.admin"} {}

  const host::AppDirs& dirs() const override { return dirs_; }
  host::StateRegistry& state() override { return state_; }
  host::ThreadPool& workers() override { return workers_; }
  host::ThreadPool& blocking() override { return blocking_; }
  void emit(std::string_view event, const Json& payload) override {
    // Guards `events_`, since events may be emitted from pool threads.
    std::lock_guard lock(mutex_);
    events_.emplace_back(std::string(event), payload);
  }
  void send_channel(std::string_view channel, const Json& payload) override {
    emit(channel, payload);
  }

 private:
  host::AppDirs dirs_;
  host::StateRegistry state_;
  host::ThreadPool workers_{"test-workers", 2};
  host::ThreadPool blocking_{"test-blocking", 1};
  std::mutex mutex_;
  std::vector<std::pair<std::string, Json>> events_;
};

// Sends one command to a plugin and waits for its answer. `command` is the part after "|".
inline Result<Json> call_plugin(host::Plugin& plugin, host::AppHandle& app,
                                const std::string& command, Json args = Json::object()) {
  // Shared with the responder, so an answer that comes after the timeout still finds a living
  // promise.
  auto promise = std::make_shared<std::promise<Result<Json>>>();
  auto future = promise->get_future();
  host::Invocation inv{
      "plugin:" + plugin.name() + "|" + command, std::move(args),
      host::Responder([promise](Result<Json> r) { promise->set_value(std::move(r)); }),
      std::nullopt};
  // False means the plugin does not know the command; waiting would then only run into the
  // timeout.
  if (!plugin.handle(command, inv, app)) return make_error("Command " + inv.command + " not found");
  if (future.wait_for(std::chrono::seconds(30)) != std::future_status::ready)
    return make_error("no answer within 30 seconds");
  return future.get();
}

}  // namespace tvh::test
