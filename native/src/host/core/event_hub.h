#pragma once
// Which page listeners follow which event. The page picks the listener id and registers it
// through `plugin:event|listen`; the host sends each emitted event to every id registered
// for its name. A new page load forgets the listeners of the old one. The host keeps one hub
// as managed state (`app.state().get<EventHub>()`).

#include <cstdint>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "result.h"

namespace tvh::host {

class EventHub {
 public:
  void listen(const std::string& event, std::uint64_t id);
  void unlisten(const std::string& event, std::uint64_t id);
  std::vector<std::uint64_t> listeners(std::string_view event) const;
  void clear();

 private:
  mutable std::mutex mutex_;
  std::map<std::string, std::set<std::uint64_t>, std::less<>> listeners_;
};

// Event names: letters, digits, '-', '/', ':' and '_' only, not empty.
Result<void> check_event_name(std::string_view event);

}  // namespace tvh::host
