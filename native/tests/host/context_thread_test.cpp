/*
 * Checks that the application context is built on a separate thread with a large stack, and that a
 * failed build ends the process.
 */
#include "host/core/context_thread.h"

#include <gtest/gtest.h>
#include <pthread.h>

namespace tvh::host {
namespace {

TEST(ContextThread, RunsTheJobOnAThreadWithAnEightMebibyteStack) {
  std::size_t stack = 0;
  bool other_thread = false;
  const auto caller = pthread_self();
  // The job writes to locals by reference and they are read right after the call, so the call must
  // not return before the job has finished.
  auto r = run_on_big_stack([&] {
    pthread_attr_t attr;
    pthread_getattr_np(pthread_self(), &attr);
    pthread_attr_getstacksize(&attr, &stack);
    pthread_attr_destroy(&attr);
    other_thread = !pthread_equal(caller, pthread_self());
  });
  ASSERT_TRUE(r.ok()) << r.error();
  EXPECT_TRUE(other_thread);
  EXPECT_GE(stack, kContextThreadStack);
}

TEST(ContextThread, HandsTheBuiltContextBack) {
  auto value = build_context_or_exit<int>([]() -> Result<int> { return 42; });
  EXPECT_EQ(value, 42);
}

TEST(ContextThreadDeathTest, AFailedContextExitsWith101AndTheFixedLine) {
  // The threadsafe style runs the test binary again for the child process instead of only forking,
  // which matters because the code under test starts a thread.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(build_context_or_exit<int>([]() -> Result<int> { return make_error("broken"); }),
              testing::ExitedWithCode(101),
              "the generated application context failed during creation: broken");
}

TEST(ContextThreadDeathTest, AThrowingContextBuildAlsoExitsWith101) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(build_context_or_exit<int>([]() -> Result<int> { throw std::runtime_error("boom"); }),
              testing::ExitedWithCode(101), "failed during creation: boom");
}

}  // namespace
}  // namespace tvh::host
