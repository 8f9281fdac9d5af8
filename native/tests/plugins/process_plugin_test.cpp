/*
 * Runs the restart probe in a child process and checks, through the log the probe appends to at
 * each start, that a restart keeps the arguments and that the first process ends with status 0.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "plugin_call.h"

#ifndef TVH_RESTART_PROBE
#error "TVH_RESTART_PROBE must name the restart probe executable"
#endif

namespace tvh::test {
namespace {

std::vector<std::string> lines(const std::filesystem::path& p) {
  std::ifstream in(p);
  std::vector<std::string> out;
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

TEST(ProcessPlugin, RestartStartsTheExecutableAgainWithItsArgumentsAndEndsThisProcess) {
  TempDir tmp;
  const auto log = tmp.path() / "starts.log";
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    setenv("TVH_RESTART_LOG", log.c_str(), 1);
    // The space inside one argument tests that the boundaries survive: a restart that split it
    // would log "--automation|two|words".
    execl(TVH_RESTART_PROBE, TVH_RESTART_PROBE, "--automation", "two words", nullptr);
    // Reached only when execl fails. The status 127 then fails the check for 0 below, and _exit
    // leaves the child without running the test runner's exit handlers.
    _exit(127);
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  // The first process ended by itself, with success.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  // The second one (not our child) records its start shortly after.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (lines(log).size() < 2 && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(lines(log),
            (std::vector<std::string>{"--automation|two words", "--automation|two words"}));
}

}  // namespace
}  // namespace tvh::test
