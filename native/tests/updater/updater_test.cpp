/*
 * Exercises the updater from manifest to installed file against a local HTTPS server. The fixture
 * prepares an old application file, a signed package and a configuration that points at the
 * server; tests then change the routes to play a newer version, a damaged package or a stalled
 * download. The first tests call check_for_update and download_and_install directly. The later
 * ones go through the plugin, with RecordingApp as the application and call() waiting for the
 * answers that arrive through a responder.
 */
#include "host/plugins/updater/updater.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <vector>

#include "host/plugins/updater/updater_plugin.h"
#include "minisign_fixture.h"
#include "support/https_test_server.h"

namespace tvh::updater {
namespace {

namespace fs = std::filesystem;
using testing::MinisignKey;
using testing::read_text;
using testing::write_text;
using tvh::testing::HttpsTestServer;
using tvh::testing::Route;

// Builds the manifest text that the server hands out. The signature travels inside it, while the
// package is fetched separately from `url`.
std::string manifest(const std::string& version, const std::string& url, const std::string& sig) {
  return Json{{"version", version},
              {"notes", "Faster reports"},
              {"pub_date", "2026-12-01T09:00:00Z"},
              {"url", url},
              {"signature", sig}}
      .dump();
}

class UpdaterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name together give each test its own folder, also when several test
    // processes run at once.
    dir_ = fs::temp_directory_path() /
           ("tvh-updater-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_ / "app");
    // The target sits alone in its own subfolder, apart from the key files and the package, so
    // that expect_untouched() can count what is there.
    target_ = dir_ / "app" / "tvh-admin";
    write_text(target_, "old build");
    package_path_ = dir_ / "package";
    package_ = std::string(300000, '\0');
    // Neighbouring bytes differ (3, 10, 17 and so on) and the sequence repeats after 256, so the
    // contents are reproducible without being uniform.
    for (std::size_t i = 0; i < package_.size(); ++i) package_[i] = static_cast<char>(i * 7 + 3);
    write_text(package_path_, package_);
    // Held by pointer because the key can be made only once dir_ exists, which is after the
    // fixture's members are constructed.
    key_ = std::make_unique<MinisignKey>(dir_, "release");
    signature_ = key_->sign(package_path_);
    // The server member is already listening when SetUp runs, so its URLs can be put into the
    // configuration here.
    server_.set_route("/pkg", Route{.body = package_});
    config_.endpoint = server_.url("/releases/latest/download/latest.json");
    config_.public_key = key_->public_key_file();
    config_.current_version = "1.0.12";
    // The server's certificate comes from its own throw-away authority, so the client has to be
    // given that authority for the connection to succeed.
    config_.http.ca_file = server_.ca_file();
    config_.http.connect_timeout_s = 5;
    // Kept short because the stalled case has to sit through this time-out in full.
    config_.http.stall_timeout_s = 1;
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Can be called again within a test to change what the next check finds; the package route stays
  // as it is.
  void serve_manifest(const std::string& version, const std::string& sig) {
    server_.set_route("/releases/latest/download/latest.json",
                      Route{.body = manifest(version, server_.url("/pkg"), sig)});
  }
  // Only the target remains in the application folder: no partial download is left behind.
  void expect_untouched() {
    EXPECT_EQ(read_text(target_), "old build");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_ / "app"), fs::directory_iterator()), 1);
  }

  fs::path dir_, target_, package_path_;
  std::string package_, signature_;
  std::unique_ptr<MinisignKey> key_;
  HttpsTestServer server_;
  UpdaterConfig config_;
};

TEST_F(UpdaterTest, CheckOffersOnlyNewerVersions) {
  // Pre-releases come before their release, so 1.0.13-beta.1 is still newer than the running
  // 1.0.12, but 1.0.12-rc.1 is older.
  const std::pair<const char*, bool> cases[] = {{"1.0.13", true},        {"1.1.0", true},
                                                {"1.0.12", false},       {"1.0.11", false},
                                                {"1.0.13-beta.1", true}, {"1.0.12-rc.1", false}};
  for (auto [version, offered] : cases) {
    serve_manifest(version, signature_);
    auto r = check_for_update(config_);
    // Having nothing to offer is a success with an empty optional, so the result must be ok even
    // for the older versions.
    ASSERT_TRUE(r.ok()) << r.error();
    EXPECT_EQ(r->has_value(), offered) << version;
    if (offered) {
      EXPECT_EQ((*r)->version, version);
      EXPECT_EQ((*r)->notes, "Faster reports");
    }
  }
}

TEST_F(UpdaterTest, CheckReportsMalformedManifestsAndHttpErrors) {
  // In order: no JSON, JSON that is not an object, a version that does not parse, a URL without
  // TLS, and a missing signature.
  const char* malformed[] = {"not json", "[]",
                             R"({"version":"soon","url":"https://x/p","signature":"s"})",
                             R"({"version":"2.0.0","url":"http://x/p","signature":"s"})",
                             R"({"version":"2.0.0","url":"https://x/p"})"};
  for (const char* body : malformed) {
    server_.set_route("/releases/latest/download/latest.json", Route{.body = body});
    auto r = check_for_update(config_);
    ASSERT_FALSE(r.ok()) << body;
    // Searching backwards from position 0 can match just at the start, so this tests for a prefix
    // and leaves the detail after it open.
    EXPECT_EQ(r.error().rfind("The update manifest is malformed", 0), 0u) << r.error();
  }
  // No route was set for this path, which makes the server answer with an error status.
  config_.endpoint = server_.url("/missing.json");
  auto r = check_for_update(config_);
  ASSERT_FALSE(r.ok());
  // The standard reason phrase, whatever the server sent ("Nope").
  EXPECT_EQ(r.error(), "Could not check for updates: HTTP 404 Not Found");
}

TEST_F(UpdaterTest, InstallsASignedPackageWithProgressInOrder) {
  serve_manifest("1.0.13", signature_);
  auto update = check_for_update(config_);
  ASSERT_TRUE(update.ok() && update->has_value());
  std::vector<std::string> events;
  std::uint64_t total = 0, announced = 0;
  InstallProgress progress{[&](std::optional<std::uint64_t> len) {
                             events.push_back("Started");
                             announced = len.value_or(0);
                           },
                           [&](std::uint64_t n) {
                             events.push_back("Progress");
                             total += n;
                           },
                           [&] { events.push_back("Finished"); }};
  // The first star opens the Result and the second the optional inside it; both were checked
  // above.
  auto r = download_and_install(config_, **update, target_, progress);
  ASSERT_TRUE(r.ok()) << r.error();
  EXPECT_EQ(read_text(target_), package_);
  // The old file was written as ordinary text without the execute permission, so the bit has to
  // come from the installation.
  EXPECT_TRUE((fs::status(target_).permissions() & fs::perms::owner_exec) != fs::perms::none);
  ASSERT_GE(events.size(), 3u);
  EXPECT_EQ(events.front(), "Started");
  EXPECT_EQ(events.back(), "Finished");
  // The bounds skip the first and last event, so everything between Started and Finished must be
  // Progress.
  for (std::size_t i = 1; i + 1 < events.size(); ++i) EXPECT_EQ(events[i], "Progress");
  // The chunk sizes must add up to the full 300000 bytes, the same number that Started announced.
  EXPECT_EQ(total, package_.size());
  EXPECT_EQ(announced, package_.size());
}

TEST_F(UpdaterTest, RefusesBadPackagesAndLeavesTheApplicationAlone) {
  MinisignKey other(dir_, "other");
  std::string flipped = package_;
  // One bit is changed and the length kept, so the signature is what has to catch it.
  flipped[1234] ^= 0x40;
  struct Case {
    const char* name;
    Route route;
    std::string signature;
    const char* expected;
  };
  // Each row breaks one thing. The truncated route announces 300000 bytes and closes after 1000;
  // the stalled one sends its headers and then no body, as stall_after is 0. `expected` is a
  // fragment of the error, so the wording round it may change.
  const Case cases[] = {
      {"flipped byte", Route{.body = flipped}, signature_, "signature does not verify"},
      {"other key", Route{.body = package_}, other.sign(package_path_), "different key"},
      {"truncated", Route{.body = package_, .truncate_after = 1000}, signature_, "cut short"},
      {"stalled", Route{.body = package_, .stall = true}, signature_, "stopped answering"},
      {"missing", Route{.status = 404, .reason = "Gone fishing", .body = "x"}, signature_,
       "HTTP 404 Not Found"},
  };
  for (const auto& c : cases) {
    server_.set_route("/pkg", c.route);
    // The update is filled in by hand, without a check, so that the download step has to do its
    // own refusing.
    UpdateInfo info{"1.0.13", "", "", server_.url("/pkg"), c.signature};
    auto r = download_and_install(config_, info, target_, {});
    ASSERT_FALSE(r.ok()) << c.name;
    EXPECT_NE(r.error().find(c.expected), std::string::npos) << c.name << ": " << r.error();
    // Checked after every case in the same folder, so a leftover file is reported with the case
    // that caused it.
    expect_untouched();
  }
}

// The plugin's answers and progress channel, through a minimal application handle.
class RecordingApp final : public host::AppHandle {
 public:
  // The slow download test relies on there being exactly two worker threads: it starts that many
  // downloads.
  RecordingApp() : workers_("workers", 2), blocking_("blocking", 1) {}
  const host::AppDirs& dirs() const override { return dirs_; }
  host::StateRegistry& state() override { return state_; }
  host::ThreadPool& workers() override { return workers_; }
  host::ThreadPool& blocking() override { return blocking_; }
  void emit(std::string_view, const Json&) override {}
  // Messages may come from a pool thread while the test thread reads, so they are added under the
  // mutex.
  void send_channel(std::string_view channel, const Json& payload) override {
    std::lock_guard lock(mutex_);
    channel_messages.push_back({{"channel", channel}, {"payload", payload}});
  }
  // Public because a test has to hold it while it looks through channel_messages.
  std::mutex mutex_;
  std::vector<Json> channel_messages;

 private:
  host::AppDirs dirs_;
  host::StateRegistry state_;
  // Declared last, the pools are destroyed first, while the mutex, the messages and the state that
  // their jobs may use still exist.
  host::ThreadPool workers_, blocking_;
};

// Turns the plugin's answer through a callback into a return value by blocking until the responder
// has run. It has no time limit, so it suits commands that do answer.
Result<Json> call(host::Plugin& plugin, host::AppHandle& app, const std::string& cmd,
                  std::optional<std::string> channel = std::nullopt) {
  std::mutex m;
  std::condition_variable cv;
  std::optional<Result<Json>> answer;
  host::Invocation inv{"plugin:updater|" + cmd, Json::object(),
                       host::Responder([&](Result<Json> r) {
                         std::lock_guard lock(m);
                         answer.emplace(std::move(r));
                         // Notified while the lock is held. The waiter cannot return until it gets
                         // the mutex, so it cannot destroy these local variables while the
                         // callback is still using the condition variable.
                         cv.notify_all();
                       }),
                       channel};
  EXPECT_TRUE(plugin.handle(cmd, inv, app));
  // Locked after handle() has returned: a responder that runs inside handle() on this thread would
  // otherwise deadlock on the mutex. An answer that is already there satisfies the predicate at
  // once.
  std::unique_lock lock(m);
  cv.wait(lock, [&] { return answer.has_value(); });
  return std::move(*answer);
}

TEST_F(UpdaterTest, PluginChecksThenInstallsThroughTheProgressChannel) {
  RecordingApp app;
  auto plugin = make_updater_plugin(config_, target_);
  serve_manifest("1.0.12", signature_);
  auto none = call(*plugin, app, "check");
  ASSERT_TRUE(none.ok()) << none.error();
  // An equal version is answered with a JSON null, not with an error.
  EXPECT_TRUE(none->is_null());

  serve_manifest("1.0.13", signature_);
  auto found = call(*plugin, app, "check");
  ASSERT_TRUE(found.ok()) << found.error();
  EXPECT_EQ((*found)["version"], "1.0.13");
  EXPECT_EQ((*found)["body"], "Faster reports");

  // The request has no arguments, so the update to install is the one found by the check before
  // it. "ch-7" is an arbitrary name that has to reappear on the messages.
  auto installed = call(*plugin, app, "download_and_install", "ch-7");
  ASSERT_TRUE(installed.ok()) << installed.error();
  EXPECT_EQ(read_text(target_), package_);
  // Held to the end of the test, which covers all the reads of the recorded messages below.
  std::lock_guard lock(app.mutex_);
  ASSERT_GE(app.channel_messages.size(), 3u);
  EXPECT_EQ(app.channel_messages.front()["payload"]["event"], "Started");
  EXPECT_EQ(app.channel_messages.front()["payload"]["data"]["contentLength"], package_.size());
  EXPECT_EQ(app.channel_messages.back()["payload"]["event"], "Finished");
  std::uint64_t sum = 0;
  for (const auto& m : app.channel_messages) {
    EXPECT_EQ(m["channel"], "ch-7");
    if (m["payload"]["event"] == "Progress")
      sum += m["payload"]["data"]["chunkLength"].get<std::uint64_t>();
  }
  EXPECT_EQ(sum, package_.size());
  // A command the plugin does not know is reported by a false return from handle(), so the
  // responder here can be empty.
  host::Invocation unknown{
      "plugin:updater|install", Json::object(), host::Responder([](Result<Json>) {}), {}};
  EXPECT_FALSE(plugin->handle("install", unknown, app));
}

TEST_F(UpdaterTest, ASlowUpdateDownloadLeavesTheWorkerPoolFree) {
  RecordingApp app;
  // Longer than the fixture's one second, and set before the plugin is made, to leave the short
  // job time to run while the downloads still hang.
  config_.http.stall_timeout_s = 2;
  auto plugin = make_updater_plugin(config_, target_);
  // The package's headers and first bytes arrive, then nothing until the stall time-out.
  server_.set_route("/slow", Route{.body = package_, .stall = true, .stall_after = 1000});
  server_.set_route("/releases/latest/download/latest.json",
                    Route{.body = manifest("1.0.13", server_.url("/slow"), signature_)});
  // The check comes first because the downloads below carry no arguments and depend on the update
  // it finds.
  ASSERT_TRUE(call(*plugin, app, "check").ok());

  // As many downloads as the worker pool has threads.
  struct Pending {
    std::atomic<bool> answered{false};
    std::optional<Result<Json>> outcome;
  };
  std::mutex m;
  std::condition_variable cv;
  std::vector<std::unique_ptr<Pending>> downloads;
  for (int i = 0; i < 2; ++i) {
    // Allocated one by one so that the address captured by the responder stays valid when the
    // vector grows.
    auto& p = downloads.emplace_back(std::make_unique<Pending>());
    host::Invocation inv{"plugin:updater|download_and_install", Json::object(),
                         host::Responder([&m, &cv, p = p.get()](Result<Json> r) {
                           std::lock_guard lock(m);
                           // The outcome is stored before the flag is raised, so whoever sees
                           // `answered` can read the outcome.
                           p->outcome.emplace(std::move(r));
                           p->answered = true;
                           cv.notify_all();
                         }),
                         std::nullopt};
    ASSERT_TRUE(plugin->handle("download_and_install", inv, app));
  }
  // A short command on the worker pool answers while both downloads are still waiting.
  bool short_done = false;
  bool downloads_still_running = false;
  app.workers().post([&] {
    std::lock_guard lock(m);
    // Recorded inside the job, at the moment it runs. If the downloads occupied both worker
    // threads, the job would have to wait until one had failed, and this would be false.
    downloads_still_running = !downloads[0]->answered && !downloads[1]->answered;
    short_done = true;
    cv.notify_all();
  });
  // Taken after the job is posted. wait_for() releases it while waiting, which lets the job and
  // the responders in.
  std::unique_lock lock(m);
  ASSERT_TRUE(cv.wait_for(lock, std::chrono::seconds(30), [&] { return short_done; }));
  EXPECT_TRUE(downloads_still_running);
  // The 30 seconds merely keep a hang from blocking the test run; the stall time-out should end
  // the downloads well before.
  ASSERT_TRUE(cv.wait_for(lock, std::chrono::seconds(30),
                          [&] { return downloads[0]->answered && downloads[1]->answered; }));
  for (const auto& p : downloads) {
    ASSERT_FALSE(p->outcome->ok());
    EXPECT_NE(p->outcome->error().find("stopped answering"), std::string::npos)
        << p->outcome->error();
  }
  expect_untouched();
}

}  // namespace
}  // namespace tvh::updater
