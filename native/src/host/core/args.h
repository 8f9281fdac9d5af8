#pragma once
// Decoding of command arguments. Every failure is the bridge's one invalid-args text:
//   invalid args `<key>` for command `<command>`: <detail>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "invocation.h"
#include "result.h"

namespace tvh::host {

std::string invalid_args_text(std::string_view command, std::string_view key,
                              std::string_view detail);

// Supported T: std::string, bool, double, std::int64_t, std::uint64_t (a non-negative
// integer), Json (any value), and std::optional of those (a missing or null key is nullopt).
template <typename T>
Result<T> decode_arg(const Invocation& inv, std::string_view key);

}  // namespace tvh::host
