/*
 * Feeds command messages to parse_command_message and checks both ways a failure is told: the
 * fault written through the pointer and the error text in the Result. One test approaches the
 * nesting limit from both sides, the other covers text that does not parse and numbers outside the
 * range of a double.
 */
#include "host/core/json_input.h"

#include <gtest/gtest.h>

#include <string>

namespace tvh::host {
namespace {

// {"cmd":"x","args":{"values":[[[…]]]}}: the arguments object is level 1 of the arguments,
// the values array level 2, so `levels` arrays reach kMaxArgumentDepth at levels + 1.
std::string message_with_nested_values(std::size_t levels) {
  // With levels = 2 the value is [[]]: the innermost array is empty.
  std::string text = R"({"cmd":"x","args":{"values":)";
  text.append(levels, '[');
  text.append(levels, ']');
  text += "}}";
  return text;
}

TEST(CommandMessage, NestingIsRefusedBeyondTheLimitAndNotBefore) {
  struct Case {
    std::size_t levels;
    JsonInputFault fault;
  };
  // With the limit of 256 named in the error text, 255 arrays plus the arguments object make 256
  // levels and pass, while 256 arrays make 257 and are refused.
  const Case cases[] = {
      {1, JsonInputFault::none},
      {kMaxArgumentDepth - 1, JsonInputFault::none},
      {kMaxArgumentDepth, JsonInputFault::too_deep},
      {100000, JsonInputFault::too_deep},
  };
  for (const auto& c : cases) {
    // Starts as a fault that no case expects, so a parse that leaves it unset fails the test.
    JsonInputFault fault = JsonInputFault::not_json;
    auto r = parse_command_message(message_with_nested_values(c.levels), &fault);
    EXPECT_EQ(fault, c.fault) << c.levels;
    if (c.fault == JsonInputFault::none) {
      ASSERT_TRUE(r.ok()) << c.levels << ": " << r.error();
      // The value read is whole: as many levels as were sent.
      const Json* v = &(*r)["args"]["values"];
      std::size_t depth = 0;
      while (v->is_array() && !v->empty()) {
        v = &(*v)[0];
        ++depth;
      }
      // The empty innermost array ends the walk uncounted, hence the + 1: for one level the loop
      // never runs and depth stays 0.
      EXPECT_EQ(depth + 1, c.levels);
    } else {
      ASSERT_FALSE(r.ok()) << c.levels;
      EXPECT_EQ(r.error(), "arguments nested more than 256 levels deep");
    }
  }
}

TEST(CommandMessage, TextThatIsNotJsonAndUnreadableNumbersAreTold) {
  struct Case {
    const char* text;
    JsonInputFault fault;
    const char* error;
  };
  const Case cases[] = {
      {"not json", JsonInputFault::not_json, "not JSON text"},
      {R"({"id":1,"cmd":"x")", JsonInputFault::not_json, "not JSON text"},
      {R"({"id":1,"cmd":"x","args":{"v":1e400}})", JsonInputFault::unreadable_number,
       "a number is too large to read (beyond what a double can hold)"},
      {R"({"id":1,"cmd":"x","args":{"v":-1e400}})", JsonInputFault::unreadable_number,
       "a number is too large to read (beyond what a double can hold)"},
  };
  for (const auto& c : cases) {
    JsonInputFault fault = JsonInputFault::none;
    auto r = parse_command_message(c.text, &fault);
    ASSERT_FALSE(r.ok()) << c.text;
    EXPECT_EQ(fault, c.fault) << c.text;
    EXPECT_EQ(r.error(), c.error) << c.text;
  }
}

}  // namespace
}  // namespace tvh::host
