#pragma once
// Reading JSON text that comes from outside the process (the page's bridge messages, the
// lines sqlbridge reads). Containers nested deeper than a fixed limit are refused: copying,
// comparing and writing a JSON value recurse once per level, so a value nested a hundred
// thousand levels deep would exhaust the stack long after it was read.

#include <cstddef>
#include <string>
#include <string_view>

#include "json.h"
#include "result.h"

namespace tvh::host {

// How deeply a command's arguments may nest arrays and objects.
inline constexpr std::size_t kMaxArgumentDepth = 256;

enum class JsonInputFault {
  none,
  not_json,           // not JSON text at all
  unreadable_number,  // JSON, but a number beyond what a double holds (1e400)
  too_deep,           // JSON, but nested beyond the limit
};

// Reads one command message: an outer value (the message object) around arguments that may
// nest kMaxArgumentDepth levels of arrays and objects. Answers the value, or what is wrong
// with the text ("arguments nested more than 256 levels deep", …) with its kind in `fault`.
// Never throws.
Result<Json> parse_command_message(std::string_view text, JsonInputFault* fault = nullptr);

}  // namespace tvh::host
