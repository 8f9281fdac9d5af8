// Callbacks handed to the main loop: at once on the loop's own thread, and from other threads
// on the loop's thread, in the order they were posted.

#include "host/gtk/main_thread.h"

#include <glib.h>
#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace tvh::host {
namespace {

// Owns the default main context for the test, as the GTK main loop does in the application.
class MainLoopOwner {
 public:
  MainLoopOwner() { owned_ = g_main_context_acquire(nullptr); }
  ~MainLoopOwner() {
    if (owned_) g_main_context_release(nullptr);
  }
  bool owned() const { return owned_; }

 private:
  bool owned_ = false;
};

TEST(OnMainThread, RunsAtOnceWhenCalledOnTheMainLoop) {
  MainLoopOwner owner;
  ASSERT_TRUE(owner.owned());
  bool ran = false;
  on_main_thread([&] { ran = true; });
  EXPECT_TRUE(ran);
}

TEST(OnMainThread, CallbacksFromAnotherThreadRunOnTheLoopInTheOrderPosted) {
  MainLoopOwner owner;
  ASSERT_TRUE(owner.owned());
  const auto main_id = std::this_thread::get_id();
  std::vector<int> seen;
  bool off_main = false;
  std::thread worker([&] {
    for (int i = 0; i < 200; ++i)
      on_main_thread([&, i] {
        if (std::this_thread::get_id() != main_id) off_main = true;
        seen.push_back(i);
      });
  });
  worker.join();
  EXPECT_TRUE(seen.empty()) << "a callback ran before the main loop did";
  while (g_main_context_iteration(nullptr, FALSE)) {
  }

  std::vector<int> expected;
  for (int i = 0; i < 200; ++i) expected.push_back(i);
  EXPECT_EQ(seen, expected);
  EXPECT_FALSE(off_main);
}

}  // namespace
}  // namespace tvh::host
