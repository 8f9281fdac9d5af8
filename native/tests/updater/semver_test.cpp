/*
 * Checks which strings parse as versions and how parsed versions are ordered.
 */
#include "host/plugins/updater/semver.h"

#include <gtest/gtest.h>

namespace tvh::updater {
namespace {

TEST(SemVer, OrdersByPrecedence) {
  // Each row: a < b.
  const std::pair<const char*, const char*> ascending[] = {
      {"1.0.12", "1.0.13"},
      {"1.0.12", "1.1.0"},
      {"1.9.9", "2.0.0"},
      {"1.0.2", "1.0.10"},
      {"1.0.13-beta.1", "1.0.13"},
      {"1.0.0-alpha", "1.0.0-alpha.1"},
      {"1.0.0-alpha.1", "1.0.0-alpha.beta"},
      {"1.0.0-beta.2", "1.0.0-beta.11"},
      {"1.0.0-rc.1", "1.0.0"},
  };
  // Comparing both ways round catches an order that is not symmetric. The rows with 2 before 10
  // and beta.2 before beta.11 need numeric comparison, since as text they would sort the other
  // way.
  for (auto [a, b] : ascending) {
    auto x = SemVer::parse(a), y = SemVer::parse(b);
    ASSERT_TRUE(x && y) << a << " " << b;
    EXPECT_EQ(compare(*x, *y), std::strong_ordering::less) << a << " < " << b;
    EXPECT_EQ(compare(*y, *x), std::strong_ordering::greater) << b << " > " << a;
  }
  // A leading "v" is accepted, and build metadata after the plus sign does not affect the order.
  EXPECT_EQ(compare(*SemVer::parse("v1.0.12"), *SemVer::parse("1.0.12+build.7")),
            std::strong_ordering::equal);
}

TEST(SemVer, RefusesWhatIsNotAVersion) {
  for (const char* bad :
       {"", "1", "1.0", "1.0.0.0", "01.0.0", "1.0.x", "1.0.0-", "1.0.0-a..b", "latest"})
    EXPECT_FALSE(SemVer::parse(bad)) << bad;
}

}  // namespace
}  // namespace tvh::updater
