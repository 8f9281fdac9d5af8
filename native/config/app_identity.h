#pragma once
// Who the application is. Its per-user folders are named by this identifier, so changing it
// moves every school's data out of sight (the legacy migration exists because it once did).

#include <string_view>

namespace tvh::config {

inline constexpr std::string_view kAppIdentifier = "velmora.tarvenhall.admin";

}  // namespace tvh::config
