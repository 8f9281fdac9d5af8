#pragma once
// Managed state: one shared object per type, registered once at start-up and handed to the
// commands that ask for it by type. The only mutable state shared across modules.

#include <any>
#include <memory>
#include <mutex>
#include <string>
#include <typeindex>
#include <unordered_map>

#include "result.h"

namespace tvh::host {

class StateRegistry {
 public:
  // Fails with "state for type '<type>' is already being managed" on a second registration.
  template <typename T>
  Result<void> manage(std::shared_ptr<T> state, const std::string& type_name) {
    std::lock_guard lock(mutex_);
    auto [it, inserted] = states_.try_emplace(std::type_index(typeid(T)), std::move(state));
    if (!inserted) return make_error("state for type '" + type_name + "' is already being managed");
    return {};
  }

  // The one answer for a command whose state was never registered (a wiring mistake).
  static std::string not_managed_text(const std::string& type_name) {
    return "state for type '" + type_name + "' is not managed";
  }

  // nullptr when the type was never registered.
  template <typename T>
  std::shared_ptr<T> get() const {
    std::lock_guard lock(mutex_);
    auto it = states_.find(std::type_index(typeid(T)));
    if (it == states_.end()) return nullptr;
    return std::any_cast<std::shared_ptr<T>>(it->second);
  }

 private:
  mutable std::mutex mutex_;
  std::unordered_map<std::type_index, std::any> states_;
};

}  // namespace tvh::host
