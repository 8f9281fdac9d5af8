#include "json_input.h"

namespace tvh::host {
namespace {

Error fail(JsonInputFault kind, std::string text, JsonInputFault* fault) {
  if (fault) *fault = kind;
  return make_error(std::move(text));
}

}  // namespace

Result<Json> parse_command_message(std::string_view text, JsonInputFault* fault) {
  // The message object is one level around the arguments.
  constexpr std::size_t max_depth = kMaxArgumentDepth + 1;
  if (fault) *fault = JsonInputFault::none;
  // The parser keeps its own nesting on the heap; the callback keeps it from building
  // anything below the limit, so a refused value costs no more than reading its text.
  bool too_deep = false;
  const Json::parser_callback_t limit = [&](int depth, Json::parse_event_t event, Json&) {
    if (event != Json::parse_event_t::object_start && event != Json::parse_event_t::array_start)
      return true;
    if (static_cast<std::size_t>(depth) < max_depth) return true;
    too_deep = true;
    return false;
  };
  try {
    Json value = Json::parse(text, limit, true);
    if (too_deep) {
      return fail(
          JsonInputFault::too_deep,
          "arguments nested more than " + std::to_string(kMaxArgumentDepth) + " levels deep",
          fault);
    }
    return value;
  } catch (const Json::out_of_range&) {
    return fail(JsonInputFault::unreadable_number,
                "a number is too large to read (beyond what a double can hold)", fault);
  } catch (const Json::exception&) {
    return fail(JsonInputFault::not_json, "not JSON text", fault);
  }
}

}  // namespace tvh::host
