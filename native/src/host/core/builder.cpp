/*
 * Collects the pieces of the host through chained calls, until take() moves them out and leaves
 * the builder without its state registry.
 */
#include "builder.h"

#include <algorithm>

namespace tvh::host {

HostBuilder& HostBuilder::plugin(std::unique_ptr<Plugin> plugin) {
  const std::string name = plugin->name();
  // Erasing before appending moves a replaced plugin to the end: registering a, b, a leaves b, a.
  std::erase_if(plugins_, [&](const auto& p) { return p->name() == name; });
  plugins_.push_back(std::move(plugin));
  return *this;
}

HostBuilder& HostBuilder::setup(SetupStep step) {
  setup_ = std::move(step);
  return *this;
}

HostBuilder& HostBuilder::invoke_handler(CommandHandler handler) {
  commands_ = std::move(handler);
  return *this;
}

std::vector<std::string> HostBuilder::plugin_names() const {
  std::vector<std::string> names;
  for (const auto& p : plugins_) names.push_back(p->name());
  return names;
}

Result<void> HostBuilder::status() const {
  if (error_) return make_error(*error_);
  return {};
}

// Parts does not carry error_, so a registration error shows only through status().
HostBuilder::Parts HostBuilder::take() && {
  return Parts{std::move(plugins_), std::move(state_), std::move(setup_), std::move(commands_)};
}

}  // namespace tvh::host
