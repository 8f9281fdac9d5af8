/*
 * Checks that validate_db_name accepts ASCII letters, digits, hyphens and underscores and refuses
 * the rest.
 */
#include "backup/db_name.h"

#include <gtest/gtest.h>

namespace tvh::backup {
namespace {

TEST(DbName, OnlyLettersDigitsHyphenUnderscore) {
  // The refused names include the empty one, path parts, a dot, a non-ASCII letter and a trailing
  // newline.
  const std::pair<const char*, bool> cases[] = {
      {"tarven-admin-1", true}, {"A_b-9", true},     {"", false},
      {"../x", false},          {"a/b", false},      {"a.b", false},
      {"a b", false},           {"\xC3\xA9", false}, {"x\n", false},
  };
  for (const auto& [name, ok] : cases) {
    auto r = validate_db_name(name);
    EXPECT_EQ(r.ok(), ok) << name;
    if (!r.ok()) {
      EXPECT_NE(r.error().find("Invalid database name"), std::string::npos);
    }
  }
}

}  // namespace
}  // namespace tvh::backup
