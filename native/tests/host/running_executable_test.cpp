/*
 * Checks that running_executable gives the absolute path of the running program, by comparing it
 * with what /proc/self/exe points to.
 */
#include "host/core/running_executable.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace tvh::host {
namespace {

TEST(RunningExecutable, NamesThisTestProgram) {
  const auto path = running_executable();
  ASSERT_FALSE(path.empty());
  EXPECT_TRUE(path.is_absolute());
  EXPECT_TRUE(std::filesystem::equivalent(path, "/proc/self/exe"));
  EXPECT_EQ(path.filename(), "test_host_core");
}

}  // namespace
}  // namespace tvh::host
