/*
 * Checks that a call shared through copies of a Responder gets one answer: the first resolve or
 * reject, or, once the last copy is dropped unanswered, an error naming the command. Seen collects
 * the answers, so the tests can check their number as well as their content.
 */
#include "host/core/invocation.h"

#include <gtest/gtest.h>

#include <optional>
#include <thread>
#include <vector>

namespace tvh::host {
namespace {

struct Seen {
  std::vector<Result<Json>> answers;
  Responder responder(std::string command = {}) {
    // The callback keeps a pointer to this Seen, so the Seen has to outlive the responders made
    // from it.
    return Responder([this](Result<Json> r) { answers.push_back(std::move(r)); },
                     std::move(command));
  }
};

TEST(Responder, TheLastCopyDroppedUnansweredRejectsWithTheCommandsName) {
  Seen seen;
  {
    Responder first = seen.responder("start_download");
    {
      // Another holder of the same call, made only to be dropped: the copy is the test.
      Responder copy = first;  // NOLINT(performance-unnecessary-copy-initialization)
    }
    EXPECT_TRUE(seen.answers.empty()) << "a copy still holds the call";
  }
  ASSERT_EQ(seen.answers.size(), 1u);
  ASSERT_FALSE(seen.answers[0].ok());
  EXPECT_EQ(seen.answers[0].error(), "Command start_download ended without an answer");
}

TEST(Responder, AnAnsweredCallIsNotAnsweredAgainWhenDropped) {
  Seen seen;
  {
    Responder r = seen.responder("x");
    r.resolve(42);
    r.reject("too late");
  }
  ASSERT_EQ(seen.answers.size(), 1u);
  ASSERT_TRUE(seen.answers[0].ok());
  EXPECT_EQ(*seen.answers[0], 42);
}

TEST(Responder, DroppedOnAnotherThreadStillAnswersOnce) {
  Seen seen;
  std::optional<Responder> held(seen.responder());
  // The closure owns a second copy, so either thread may drop the last one; join makes sure the
  // answer is in before it is read.
  std::thread worker([r = *held] { (void)r; });
  held.reset();
  worker.join();
  ASSERT_EQ(seen.answers.size(), 1u);
  EXPECT_EQ(seen.answers[0].error(), "The command ended without an answer");
}

}  // namespace
}  // namespace tvh::host
