// Render nodes: found by name in the DRM folder, and only when they may be opened.

#include "host/core/gpu_render_node.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace tvh::host {
namespace {

namespace fs = std::filesystem;

// A temporary folder that plays the part of the DRM folder, removed again when the object goes out
// of scope.
class DriFolder {
 public:
  DriFolder() {
    std::string pattern = (fs::temp_directory_path() / "tvh-dri-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so it needs the string's own writable buffer,
    // and the final name is read from it afterwards.
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    root_ = pattern;
  }
  ~DriFolder() {
    // With an error code the removal does not throw, which a destructor must not do.
    std::error_code ec;
    fs::remove_all(root_, ec);
  }
  // A copy would delete the same folder a second time, or while the other object still uses it.
  DriFolder(const DriFolder&) = delete;
  DriFolder& operator=(const DriFolder&) = delete;
  const fs::path& root() const { return root_; }
  // An ordinary empty file is enough, because the check goes by the name and by whether the file
  // opens, not by it being a device.
  void add(const std::string& name) const { std::ofstream(root_ / name) << ""; }

 private:
  fs::path root_;
};

TEST(GpuRenderNode, FoundOnlyWhereARenderNodeIsListed) {
  struct Case {
    const char* what;
    std::vector<std::string> entries;
    bool expected;
  };
  // The name has to begin with renderD; containing it further in, as in the last row, does not
  // count.
  const Case cases[] = {
      {"an empty folder", {}, false},
      {"a card node only (display, not rendering)", {"card0"}, false},
      {"a render node", {"renderD128"}, true},
      {"a card and a render node", {"card1", "renderD129"}, true},
      {"a name that merely contains the word", {"by-path-renderD128.txt"}, false},
  };
  for (const auto& c : cases) {
    DriFolder dri;
    for (const auto& entry : c.entries) dri.add(entry);
    EXPECT_EQ(has_gpu_render_node(dri.root()), c.expected) << c.what;
  }
}

TEST(GpuRenderNode, AMissingFolderMeansNoRenderNode) {
  DriFolder dri;
  EXPECT_FALSE(has_gpu_render_node(dri.root() / "absent"));
}

TEST(GpuRenderNode, ARenderNodeThatMayNotBeOpenedDoesNotCount) {
  if (::geteuid() == 0) GTEST_SKIP() << "file permissions do not bind the superuser";
  DriFolder dri;
  dri.add("renderD128");
  // Cleanup still works, since deleting a file depends on the permissions of its folder, not on
  // its own.
  fs::permissions(dri.root() / "renderD128", fs::perms::none);
  EXPECT_FALSE(has_gpu_render_node(dri.root()));
}

}  // namespace
}  // namespace tvh::host
