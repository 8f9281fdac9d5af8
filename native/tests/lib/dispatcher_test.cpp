#include "lib/dispatcher.h"

#include <gtest/gtest.h>

#include <set>
#include <thread>

#include "fake_app.h"
#include "host/core/args.h"

namespace tvh::app {
namespace {

using host::decode_arg;

// Rows with the argument specs of two real commands; their services are not involved.
void start_download_row(host::Invocation& inv, host::AppHandle&) {
  // Keys are decoded in this order and the first failure ends the row, so a call with several bad
  // arguments reports only the earliest.
  for (const char* key : {"downloadId", "sourcePath", "destPath"}) {
    auto v = decode_arg<std::string>(inv, key);
    if (!v) return inv.responder.reject(v.error());
  }
  inv.responder.resolve("ran");
}

void create_rotating_backup_row(host::Invocation& inv, host::AppHandle&) {
  for (const char* key : {"dbName", "backupsDir"}) {
    auto v = decode_arg<std::string>(inv, key);
    if (!v) return inv.responder.reject(v.error());
  }
  // Decoding as an unsigned 64-bit integer is what turns away -1 and the text "5".
  auto keep = decode_arg<std::uint64_t>(inv, "keepCount");
  if (!keep) return inv.responder.reject(keep.error());
  inv.responder.resolve("ran");
}

void pause_row(host::Invocation& inv, host::AppHandle&) { inv.responder.resolve(nullptr); }

void throwing_row(host::Invocation&, host::AppHandle&) { throw std::runtime_error("disk on fire"); }

// Keeps its arguments where the test can see them after the task has run.
Json g_seen_args;
// Runs on a worker and writes the global before resolving, so a test may read g_seen_args only
// after its wait() has returned.
void keeping_row(host::Invocation& inv, host::AppHandle&) {
  g_seen_args = inv.args;
  inv.responder.resolve(nullptr);
}

// Neither resolves nor rejects, leaving the dispatcher to produce an answer when the row ends.
void silent_row(host::Invocation&, host::AppHandle&) {}

// The RunsOn column decides the thread: Main rows run inside dispatch() on the caller's thread,
// Workers rows on the pool.
const CommandRow kTable[] = {
    {"pause_download", RunsOn::Main, &pause_row},
    {"start_download", RunsOn::Workers, &start_download_row},
    {"create_rotating_backup", RunsOn::Workers, &create_rotating_backup_row},
    {"explode", RunsOn::Workers, &throwing_row},
    {"keep", RunsOn::Workers, &keeping_row},
    {"silent", RunsOn::Workers, &silent_row},
};

struct Call {
  test::Answer answer;
  bool handled = false;
};

// The Call lives on the heap, so its answer keeps its address when the pointer is returned or
// stored in a vector while a worker is still busy.
std::unique_ptr<Call> call(test::FakeApp& app, std::string command, Json args) {
  auto c = std::make_unique<Call>();
  host::Invocation inv{std::move(command), std::move(args), c->answer.responder(), {}};
  c->handled = dispatch(kTable, inv, app);
  return c;
}

TEST(Dispatcher, DecoderTextsForTheArgumentSpecs) {
  const Json dl = {{"downloadId", "d1"}, {"sourcePath", "/src"}, {"destPath", "/dst"}};
  const Json bk = {{"dbName", "admin"}, {"backupsDir", "/b"}, {"keepCount", 5}};
  struct Case {
    const char* command;
    Json args;
    const char* expected;  // nullptr: the row runs
  };
  const Case cases[] = {
      {"start_download", dl, nullptr},
      {"start_download", Json{{"downloadId", "d1"}, {"sourcePath", "/src"}},
       "invalid args `destPath` for command `start_download`: command start_download missing "
       "required key destPath"},
      {"start_download", Json{{"downloadId", 7}, {"sourcePath", "/src"}, {"destPath", "/dst"}},
       "invalid args `downloadId` for command `start_download`: expected text, got the number 7"},
      {"create_rotating_backup", bk, nullptr},
      {"create_rotating_backup",
       Json{{"dbName", "admin"}, {"backupsDir", "/b"}, {"keepCount", "5"}},
       "invalid args `keepCount` for command `create_rotating_backup`: expected a whole number, 0 "
       "or more, got the text \"5\""},
      {"create_rotating_backup", Json{{"dbName", "admin"}, {"backupsDir", "/b"}, {"keepCount", -1}},
       "invalid args `keepCount` for command `create_rotating_backup`: expected a whole number, 0 "
       "or more, got the number -1"},
      {"create_rotating_backup", Json{{"dbName", "admin"}, {"keepCount", 1}},
       "invalid args `backupsDir` for command `create_rotating_backup`: command "
       "create_rotating_backup missing required key backupsDir"},
  };
  test::FakeApp app;
  for (const auto& c : cases) {
    auto r = call(app, c.command, c.args);
    ASSERT_TRUE(r->handled);
    const auto& out = r->answer.wait();
    if (c.expected) {
      ASSERT_FALSE(out.ok()) << c.args.dump();
      EXPECT_EQ(out.error(), c.expected);
    } else {
      ASSERT_TRUE(out.ok()) << out.error();
      EXPECT_EQ(*out, "ran");
    }
  }
}

TEST(Dispatcher, UnknownNamesAreLeftToTheHost) {
  test::FakeApp app;
  test::Answer answer;
  host::Invocation inv{"frobnicate", Json::object(), answer.responder(), {}};
  // A false result leaves the invocation with the caller, which must then answer it.
  EXPECT_FALSE(dispatch(kTable, inv, app));
  // Not answered while the host still holds the call: the host answers "not found".
  EXPECT_FALSE(answer.outcome.has_value());
}

TEST(Dispatcher, SyncRowsRunInlineAndAsyncRowsOnTheWorkerPool) {
  test::FakeApp app;
  auto sync = call(app, "pause_download", {{"downloadId", "x"}});
  ASSERT_TRUE(sync->answer.wait().ok());
  // The answer records the thread that delivered it; for an inline row that is the test's own
  // thread.
  EXPECT_EQ(sync->answer.thread, std::this_thread::get_id());

  auto async =
      call(app, "start_download", {{"downloadId", "d"}, {"sourcePath", "/a"}, {"destPath", "/b"}});
  ASSERT_TRUE(async->answer.wait().ok());
  EXPECT_NE(async->answer.thread, std::this_thread::get_id());
}

TEST(Dispatcher, SeveralCallsInFlightEachGetTheirOwnAnswer) {
  test::FakeApp app;
  std::vector<std::unique_ptr<Call>> calls;
  // All eight calls are sent before any is waited for. Odd ones get a valid destPath and even ones
  // a null, which does not decode as text: call 3 resolves, call 4 is rejected. A mixed-up answer
  // would break this alternation.
  for (int i = 0; i < 8; ++i)
    calls.push_back(call(app, "start_download",
                         {{"downloadId", std::to_string(i)},
                          {"sourcePath", "/a"},
                          {"destPath", i % 2 ? Json("/b") : Json(nullptr)}}));
  for (int i = 0; i < 8; ++i) EXPECT_EQ(calls[i]->answer.wait().ok(), i % 2 == 1) << i;
}

TEST(Dispatcher, AHandlerThatThrowsAnswersWithTheText) {
  test::FakeApp app;
  // The exception is thrown on a worker, where it must be caught and its what() text used as the
  // rejection, or the caller would wait for an answer that does not come.
  auto r = call(app, "explode", Json::object());
  const auto& out = r->answer.wait();
  ASSERT_FALSE(out.ok());
  EXPECT_EQ(out.error(), "disk on fire");
}

TEST(Dispatcher, AnAsynchronousTaskTakesTheArgumentsThemselves) {
  test::FakeApp app;
  test::Answer answer;
  host::Invocation inv{"keep", {{"passphrase", "correct horse"}}, answer.responder(), {}};
  ASSERT_TRUE(dispatch(kTable, inv, app));
  ASSERT_TRUE(answer.wait().ok());
  // Moved, not copied: the caller is left without them, the task had them whole.
  EXPECT_EQ(inv.args, Json::object());
  EXPECT_EQ(g_seen_args, Json({{"passphrase", "correct horse"}}));
}

TEST(Dispatcher, AHandlerThatEndsWithoutAnsweringRejectsTheCall) {
  test::FakeApp app;
  auto r = call(app, "silent", Json::object());
  const auto& out = r->answer.wait();
  ASSERT_FALSE(out.ok());
  EXPECT_EQ(out.error(), "The command ended without an answer");
}

TEST(CommandTable, NamesAreUnique) {
  std::set<std::string_view> names;
  // insert() returns false in second when the name is already in the set, so a duplicate row fails
  // and is named in the message.
  for (const auto& row : command_table()) EXPECT_TRUE(names.insert(row.name).second) << row.name;
}

}  // namespace
}  // namespace tvh::app
