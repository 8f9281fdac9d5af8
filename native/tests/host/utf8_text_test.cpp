/*
 * Checks with a table that utf8_lossy puts U+FFFD in place of invalid sequences and passes valid
 * text through unchanged.
 */
#include "host/core/utf8_text.h"

#include <gtest/gtest.h>

namespace tvh::host {
namespace {

TEST(Utf8Text, InvalidSequencesBecomeOneReplacementEach) {
  const std::string r = "\xEF\xBF\xBD";
  // The literal \xFF is split from the b after it because a hex escape would take in that digit
  // too.
  const std::pair<std::string, std::string> cases[] = {
      {"plain/path.txt", "plain/path.txt"},
      {"caf\xC3\xA9", "caf\xC3\xA9"},
      {"a\xFF"
       "b",
       "a" + r + "b"},
      {"\xE2\x82", r},  // truncated three-byte sequence: one replacement
      {"\xE2\x82"
       "x",
       r + "x"},
      {"\xC0\xAF", r + r},          // overlong form: each byte is invalid
      {"\xED\xA0\x80", r + r + r},  // surrogate
      {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
  };
  for (const auto& [in, out] : cases) {
    EXPECT_EQ(utf8_lossy(in), out) << in;
    // Only valid text comes through unchanged, so in == out gives the expected verdict.
    EXPECT_EQ(is_valid_utf8(in), in == out) << in;
  }
}

}  // namespace
}  // namespace tvh::host
