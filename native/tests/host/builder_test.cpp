/*
 * Checks how the host is put together before it starts: plugins, shared state, a setup step and a
 * command handler are collected in a builder, then handed over in one piece. Registration calls do
 * not report errors themselves; a duplicate state type is kept in the builder's status, which the
 * caller has to read.
 */
#include "host/core/builder.h"

#include <gtest/gtest.h>

namespace tvh::host {
namespace {

// A plugin that handles nothing. The tag tells apart two plugins registered under the same name.
class NamedPlugin final : public Plugin {
 public:
  NamedPlugin(std::string name, int tag) : name_(std::move(name)), tag_(tag) {}
  std::string name() const override { return name_; }
  bool handle(std::string_view, Invocation&, AppHandle&) override { return false; }
  int tag() const { return tag_; }

 private:
  std::string name_;
  int tag_;
};

TEST(HostBuilder, KeepsPluginsInRegistrationOrder) {
  HostBuilder b;
  for (const char* name : {"sql", "process", "updater", "notification", "dialog", "fs", "opener"})
    b.plugin(std::make_unique<NamedPlugin>(name, 0));
  EXPECT_EQ(b.plugin_names(), (std::vector<std::string>{"sql", "process", "updater", "notification",
                                                        "dialog", "fs", "opener"}));
}

TEST(HostBuilder, ASecondPluginOfTheSameNameReplacesTheFirst) {
  HostBuilder b;
  b.plugin(std::make_unique<NamedPlugin>("sql", 1));
  b.plugin(std::make_unique<NamedPlugin>("fs", 1));
  b.plugin(std::make_unique<NamedPlugin>("sql", 2));
  // The replacement takes its own place in the order, not that of the plugin it replaces: sql, fs,
  // sql ends as fs, sql.
  EXPECT_EQ(b.plugin_names(), (std::vector<std::string>{"fs", "sql"}));
  auto parts = std::move(b).take();
  ASSERT_EQ(parts.plugins.size(), 2u);
  // The cast holds because only NamedPlugin objects were registered in this test.
  EXPECT_EQ(static_cast<NamedPlugin&>(*parts.plugins[1]).tag(), 2);
}

struct VoiceCaptureState {};
struct DownloadManagerState {};

TEST(HostBuilder, ManagingATypeTwiceStopsStartUpWithTheText) {
  HostBuilder b;
  b.manage(std::make_shared<VoiceCaptureState>(), "VoiceCaptureState");
  b.manage(std::make_shared<DownloadManagerState>(), "DownloadManagerState");
  EXPECT_TRUE(b.status().ok());
  // A new object of a type already managed is refused; the type counts, not the instance.
  b.manage(std::make_shared<VoiceCaptureState>(), "VoiceCaptureState");
  auto status = b.status();
  ASSERT_FALSE(status.ok());
  EXPECT_EQ(status.error(), "state for type 'VoiceCaptureState' is already being managed");
}

TEST(HostBuilder, HandsOverStateSetupAndCommands) {
  HostBuilder b;
  auto voice = std::make_shared<VoiceCaptureState>();
  b.manage(voice, "VoiceCaptureState");
  b.setup([](AppHandle&) -> Result<void> { return {}; });
  b.invoke_handler([](Invocation&, AppHandle&) { return true; });
  auto parts = std::move(b).take();
  EXPECT_EQ(parts.state->get<VoiceCaptureState>(), voice);
  // Asking for a type that was not managed gives null, not an error.
  EXPECT_EQ(parts.state->get<DownloadManagerState>(), nullptr);
  EXPECT_TRUE(static_cast<bool>(parts.setup));
  EXPECT_TRUE(static_cast<bool>(parts.commands));
}

}  // namespace
}  // namespace tvh::host
