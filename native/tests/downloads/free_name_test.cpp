/*
 * Checks how a download picks a name that is not in use, with a predicate standing in for the
 * disk, so the cases need no real files.
 */
#include "downloads/free_name.h"

#include <gtest/gtest.h>

#include <set>

namespace tvh::downloads {
namespace {
namespace fs = std::filesystem;

// The number goes before the last extension, so archive.tar.gz with 1 becomes archive.tar (1).gz.
// A leading dot does not start an extension, a stem that is not UTF-8 becomes "file", and such an
// extension is dropped.
TEST(FreeName, NumberedNamesSplitAtTheLastDot) {
  const std::pair<const char*, const char*> cases[] = {
      {"/d/report.pdf", "/d/report (1).pdf"}, {"/d/archive.tar.gz", "/d/archive.tar (1).gz"},
      {"/d/notes", "/d/notes (1)"},           {"/d/.profile", "/d/.profile (1)"},
      {"report.pdf", "report (1).pdf"},       {"/d/\xff\xfe.pdf", "/d/file (1).pdf"},
      {"/d/name.\xff", "/d/name (1)"},
  };
  for (const auto& [requested, expected] : cases) {
    EXPECT_EQ(numbered_candidate(requested, 1), fs::path(expected)) << requested;
  }
  EXPECT_EQ(numbered_candidate("/d/report.pdf", 9999), fs::path("/d/report (9999).pdf"));
}

TEST(FreeName, FirstFreeNameIsTaken) {
  std::set<fs::path> taken = {"/d/report.pdf", "/d/report (1).pdf"};
  auto is_taken = [&](const fs::path& p) { return taken.count(p) > 0; };
  EXPECT_EQ(*choose_free_path("/d/other.pdf", is_taken), fs::path("/d/other.pdf"));
  EXPECT_EQ(*choose_free_path("/d/report.pdf", is_taken), fs::path("/d/report (2).pdf"));
}

TEST(FreeName, NoFreeNameRefusesInsteadOfReplacing) {
  int probes = 0;
  auto r = choose_free_path("/d/report.pdf", [&](const fs::path&) {
    ++probes;
    return true;
  });
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error(),
            "Every numbered name for that destination is already taken — choose another name.");
  // The requested name and the numbers 1 to 9999 make 10000 probes.
  EXPECT_EQ(probes, 10000);
}

}  // namespace
}  // namespace tvh::downloads
