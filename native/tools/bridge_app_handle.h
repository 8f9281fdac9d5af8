#pragma once
// The little of an application that the SQL plugin needs outside the window: directories,
// managed state and thread pools. There is no page, so events go nowhere.

#include "host/core/app_handle.h"

namespace tvh::tools {

class BridgeAppHandle final : public host::AppHandle {
 public:
  explicit BridgeAppHandle(host::AppDirs dirs);

  const host::AppDirs& dirs() const override { return dirs_; }
  host::StateRegistry& state() override { return state_; }
  host::ThreadPool& workers() override { return workers_; }
  host::ThreadPool& blocking() override { return blocking_; }
  void emit(std::string_view, const Json&) override {}
  void send_channel(std::string_view, const Json&) override {}

 private:
  host::AppDirs dirs_;
  host::StateRegistry state_;
  host::ThreadPool workers_{"workers", 1};
  host::ThreadPool blocking_{"blocking", 1};
};

}  // namespace tvh::tools
