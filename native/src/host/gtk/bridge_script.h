#pragma once
// The page side of the bridge, injected at document start into pages of the embedded origin.

#include <string_view>

namespace tvh::host {

// Name of the script message handler the page posts {cmd, args, channel?} to.
inline constexpr std::string_view kBridgeHandlerName = "tvh";
// The message by which the page says it can take events.
inline constexpr std::string_view kReadyCommand = "__tvh_ready__";

std::string_view bridge_script();

}  // namespace tvh::host
