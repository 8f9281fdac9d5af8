#pragma once
// Assembles the host before it runs: plugins in registration order, managed state, the setup
// step and the handler of the application's own commands. The GTK application (host_app.h)
// takes what the builder collected.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app_handle.h"
#include "invocation.h"
#include "plugin.h"
#include "result.h"
#include "state_registry.h"

namespace tvh::host {

// Handles an application command (a name without the "plugin:" prefix). Returns false when
// the name is not one of its commands; otherwise answers the invocation exactly once.
using CommandHandler = std::function<bool(Invocation&, AppHandle&)>;
// Runs once on the main thread after the window exists.
using SetupStep = std::function<Result<void>(AppHandle&)>;

class HostBuilder {
 public:
  HostBuilder() : state_(std::make_shared<StateRegistry>()) {}

  // A plugin registered under a name already taken replaces the earlier plugin; plugins are
  // initialised in the order in which they were (last) registered.
  HostBuilder& plugin(std::unique_ptr<Plugin> plugin);

  // A second registration of the same type is a programming error: the first such error
  // is kept and stops start-up ("state for type '<type>' is already being managed").
  template <typename T>
  HostBuilder& manage(std::shared_ptr<T> value, const std::string& type_name) {
    auto r = state_->manage<T>(std::move(value), type_name);
    if (!r && !error_) error_ = r.error();
    return *this;
  }

  HostBuilder& setup(SetupStep step);
  HostBuilder& invoke_handler(CommandHandler handler);

  std::vector<std::string> plugin_names() const;
  // Fails with the first registration error.
  Result<void> status() const;

  struct Parts {
    std::vector<std::unique_ptr<Plugin>> plugins;
    std::shared_ptr<StateRegistry> state;
    SetupStep setup;
    CommandHandler commands;
  };
  Parts take() &&;

 private:
  std::vector<std::unique_ptr<Plugin>> plugins_;
  std::shared_ptr<StateRegistry> state_;
  SetupStep setup_;
  CommandHandler commands_;
  std::optional<std::string> error_;
};

}  // namespace tvh::host
