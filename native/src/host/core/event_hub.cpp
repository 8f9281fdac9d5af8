/*
 * Maps each event name to a set of listener ids behind one mutex; registering an id twice counts
 * once, and a lookup returns a copy that later changes do not touch.
 */
#include "event_hub.h"

#include <cctype>

namespace tvh::host {

void EventHub::listen(const std::string& event, std::uint64_t id) {
  std::lock_guard lock(mutex_);
  listeners_[event].insert(id);
}

void EventHub::unlisten(const std::string& event, std::uint64_t id) {
  std::lock_guard lock(mutex_);
  auto it = listeners_.find(event);
  if (it == listeners_.end()) return;
  it->second.erase(id);
  // The name goes with its last id, so the map holds no empty sets.
  if (it->second.empty()) listeners_.erase(it);
}

std::vector<std::uint64_t> EventHub::listeners(std::string_view event) const {
  std::lock_guard lock(mutex_);
  auto it = listeners_.find(event);
  if (it == listeners_.end()) return {};
  return {it->second.begin(), it->second.end()};
}

void EventHub::clear() {
  std::lock_guard lock(mutex_);
  listeners_.clear();
}

Result<void> check_event_name(std::string_view event) {
  if (event.empty()) return make_error("Event name must not be empty");
  // As unsigned char, since isalnum is undefined for negative values.
  for (unsigned char c : event) {
    if (std::isalnum(c) || c == '-' || c == '/' || c == ':' || c == '_') continue;
    return make_error(
        "Event name must include only alphanumeric characters, `-`, `/`, `:` and `_`.");
  }
  return {};
}

}  // namespace tvh::host
