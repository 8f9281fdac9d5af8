#pragma once
// Helpers for plugin tests: a temporary folder that holds the application directories, and a
// call that sends one command to a plugin and waits for its answer.

#include <chrono>
#include <filesystem>
#include <future>
#include <memory>
#include <string>
#include <utility>

#include "fake_app.h"
#include "host/core/plugin.h"

namespace tvh::test {

class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tvh-plugin-XXXXXX").string();
    path_ = mkdtemp(pattern.data());
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// The application directories as the XDG variables would place them under `root`.
inline host::AppDirs dirs_under(const std::filesystem::path& root) {
  const auto data = root / "data" / "velmora.tarvenhall.admin";
  return {root / "config" / "velmora.tarvenhall.admin", data, data};
}

// Sends one command (the part after "|") to a plugin and waits for its answer.
inline Result<Json> call_plugin(host::Plugin& plugin, host::AppHandle& app,
                                const std::string& command, Json args = Json::object()) {
  auto promise = std::make_shared<std::promise<Result<Json>>>();
  auto future = promise->get_future();
  host::Invocation inv{
      "plugin:" + plugin.name() + "|" + command, std::move(args),
      host::Responder([promise](Result<Json> r) { promise->set_value(std::move(r)); }),
      std::nullopt};
  if (!plugin.handle(command, inv, app)) return make_error("Command " + inv.command + " not found");
  if (future.wait_for(std::chrono::seconds(30)) != std::future_status::ready)
    return make_error("no answer within 30 seconds");
  return future.get();
}

}  // namespace tvh::test
