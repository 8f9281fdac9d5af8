/*
 * Checks what assemble() registers on a HostBuilder: the plugin order, the setup step, the managed
 * download state and the command handler. Each test assembles a fresh builder; those that need
 * more than names and status move it into take() and use the resulting parts, with a FakeApp
 * standing in for the running application. The setup tests work on folders under a temporary root
 * that is deleted after each test.
 */
#include "lib/assembly.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <fstream>

#include "downloads/download_state.h"
#include "fake_app.h"

namespace tvh::app {
namespace {
namespace fs = std::filesystem;

TEST(Assembly, PluginsFollowTheFixedOrder) {
  const std::vector<std::string> order = {"sql",    "process", "updater", "notification",
                                          "dialog", "fs",      "opener"};
  host::HostBuilder builder;
  assemble(builder);
  ASSERT_TRUE(builder.status().ok()) << builder.status().error();
  std::vector<std::size_t> positions;
  for (const auto& name : builder.plugin_names()) {
    auto it = std::find(order.begin(), order.end(), name);
    // Names missing from the list are skipped, so only relative order is checked, not presence:
    // "sql", "fs", "opener" gives 0, 5, 6 and passes, while "fs" before "sql" gives 5, 0 and
    // fails.
    if (it != order.end()) positions.push_back(static_cast<std::size_t>(it - order.begin()));
  }
  EXPECT_TRUE(std::is_sorted(positions.begin(), positions.end()));
}

class AssemblySetup : public testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/tvh-assembly-XXXXXX";
    // mkdtemp replaces the X's in place, so the template must be a writable array, not a string
    // literal.
    root_ = mkdtemp(tmpl);
    dirs_.config_dir = root_ / "config" / "velmora.tarvenhall.admin";
    dirs_.data_dir = root_ / "data" / "velmora.tarvenhall.admin";
    dirs_.local_data_dir = dirs_.data_dir;
  }
  void TearDown() override { fs::remove_all(root_); }

  fs::path root_;
  host::AppDirs dirs_;
};

TEST_F(AssemblySetup, TheSetupStepRunsTheMigration) {
  fs::create_directories(root_ / "config" / "velmora.tarven.admin");
  std::ofstream(root_ / "config" / "velmora.tarven.admin" / "teacher_x.db") << "db";
  host::HostBuilder builder;
  assemble(builder);
  auto parts = std::move(builder).take();
  test::FakeApp app(dirs_);
  ASSERT_TRUE(parts.setup);
  EXPECT_TRUE(parts.setup(app).ok());
  EXPECT_TRUE(fs::exists(dirs_.config_dir / "teacher_x.db"));
  EXPECT_TRUE(fs::exists(dirs_.data_dir / ".legacy-data-migrated"));
}

TEST_F(AssemblySetup, AFailedMigrationNeverFailsTheSetupStep) {
  fs::create_directories(root_ / "config" / "velmora.tarven.admin" / "sub");
  std::ofstream(root_ / "config" / "velmora.tarven.admin" / "sub" / "a") << "a";
  fs::create_directories(dirs_.config_dir);
  // A plain file sits where the copied folder "sub" has to go, which makes the copy fail.
  std::ofstream(dirs_.config_dir / "sub") << "in the way";
  host::HostBuilder builder;
  assemble(builder);
  auto parts = std::move(builder).take();
  test::FakeApp app(dirs_);
  testing::internal::CaptureStderr();
  EXPECT_TRUE(parts.setup(app).ok());
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(err.starts_with("[legacy_data] copying ")) << err;
  // The marker must stay absent after a failed copy, although the setup step itself reports
  // success.
  EXPECT_FALSE(fs::exists(dirs_.data_dir / ".legacy-data-migrated"));
}

TEST(Assembly, TheDownloadRegistryIsManagedEmpty) {
  host::HostBuilder builder;
  assemble(builder);
  ASSERT_TRUE(builder.status().ok()) << builder.status().error();
  auto parts = std::move(builder).take();
  auto downloads = parts.state->get<downloads::DownloadManagerState>();
  ASSERT_NE(downloads, nullptr);
  EXPECT_TRUE(downloads->downloads.empty());
}

TEST(Assembly, UnknownCommandsAreLeftToTheHost) {
  host::HostBuilder builder;
  assemble(builder);
  auto parts = std::move(builder).take();
  test::FakeApp app;
  host::Invocation inv{"frobnicate", Json::object(), host::Responder([](Result<Json>) {}), {}};
  EXPECT_FALSE(parts.commands(inv, app));
}

}  // namespace
}  // namespace tvh::app
