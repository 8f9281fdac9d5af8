/*
 * Checks that wipe_strings overwrites and empties the strings in a JSON value, however deep, and
 * leaves the other values and the nesting as they were.
 */
#include "host/core/secret_wipe.h"

#include <gtest/gtest.h>

namespace tvh::host {
namespace {

TEST(SecretWipe, EveryStringValueAtAnyDepthIsEmptiedAndTheShapeKept) {
  Json v = Json::parse(R"({"passphrase":"correct horse","nested":[["deep secret",7,true]],
                            "n":null})");
  // Reach the buffers before wiping, to see that the bytes themselves were overwritten.
  std::string& top = v["passphrase"].get_ref<std::string&>();
  const char* top_bytes = top.data();
  const std::size_t top_size = top.size();
  wipe_strings(v);
  EXPECT_EQ(v, Json::parse(R"({"passphrase":"","nested":[["",7,true]],"n":null})"));
  // Reads the old buffer through the saved pointer, so the wipe has to empty the string in place,
  // without releasing its memory.
  for (std::size_t i = 0; i < top_size; ++i) EXPECT_EQ(top_bytes[i], '\0') << i;
}

TEST(SecretWipe, DeepValuesAreWipedWithoutRecursion) {
  Json v = "secret";
  // With one stack frame per level, 200000 levels could exhaust the stack.
  for (int i = 0; i < 200000; ++i) {
    Json outer = Json::array();
    outer.push_back(std::move(v));
    v = std::move(outer);
  }
  wipe_strings(v);
  const Json* inner = &v;
  while (inner->is_array()) inner = &(*inner)[0];
  EXPECT_EQ(*inner, "");
}

}  // namespace
}  // namespace tvh::host
