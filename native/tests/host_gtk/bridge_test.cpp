// The bridge in a real window under Xvfb: a test page calls a probe plugin whose command
// reports progress on its one-shot channel from a pool thread, then reports what it saw.

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <stdlib.h>

#include <deque>
#include <filesystem>
#include <optional>
#include <vector>

#include "host/core/builder.h"
#include "host/gtk/bridge.h"
#include "host/gtk/gobject_ptr.h"
#include "host/gtk/host_app.h"
#include "permission_set.h"

namespace tvh::host {
namespace {

class ProbePlugin final : public Plugin {
 public:
  explicit ProbePlugin(std::optional<Json>* report) : report_(report) {}
  std::string name() const override { return "probe"; }
  bool handle(std::string_view command, Invocation& inv, AppHandle& app) override {
    if (command == "progress") {
      const int steps = inv.args.value("steps", 0);
      app.blocking().post([inv, steps, &app] {
        for (int i = 1; i <= steps; ++i) app.send_channel(*inv.channel, i);
        inv.responder.resolve("done");
      });
      return true;
    }
    if (command == "held") {
      // Keeps every call until `count` are in flight, then answers them all from another
      // thread, last first.
      held_.push_back(inv);
      if (held_.size() < inv.args.value("count", std::size_t{0})) return true;
      app.blocking().post([held = std::move(held_)] {
        for (auto it = held.rbegin(); it != held.rend(); ++it)
          it->responder.resolve(it->args.value("value", Json()));
      });
      held_.clear();
      return true;
    }
    if (command == "echo") {
      inv.responder.resolve(inv.args.value("value", Json()));
      return true;
    }
    if (command == "report") {
      *report_ = inv.args;
      inv.responder.resolve(nullptr);
      g_idle_add(
          [](gpointer) -> gboolean {
            gtk_main_quit();
            return G_SOURCE_REMOVE;
          },
          nullptr);
      return true;
    }
    return false;
  }

 private:
  std::optional<Json>* report_;   // written on the main thread
  std::vector<Invocation> held_;  // main thread only
};

class PageFixture {
 public:
  void add(std::string path, const std::string& text) {
    std::vector<std::uint8_t> plain(text.begin(), text.end());
    paths_.push_back(std::move(path));
    packed_.push_back(brotli_compress(plain));
    entries_.push_back(
        AssetEntry{paths_.back(), packed_.back().data(), packed_.back().size(), plain.size()});
  }
  std::span<const AssetEntry> entries() const { return entries_; }

 private:
  std::deque<std::string> paths_;
  std::deque<std::vector<std::uint8_t>> packed_;
  std::vector<AssetEntry> entries_;
};

// Serves `script` in a page of the embedded origin and runs the window until the page calls
// plugin:probe|report (or 30 s pass); returns what the page reported.
std::optional<Json> run_page(const std::string& script) {
  char tmpl[] = "/tmp/tvh-bridge-XXXXXX";
  const std::filesystem::path root = mkdtemp(tmpl);
  setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
  setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);

  PageFixture page;
  page.add("/index.html",
           "<!doctype html><html><head><title>probe</title>"
           "<script src=\"/probe.js\"></script></head><body></body></html>");
  page.add("/probe.js", script);

  Context context;
  context.config.identifier = "tvh.bridge.test";
  WindowConfig window;
  window.label = "main";
  window.page = "index.html";
  window.title = "probe";
  context.config.windows.push_back(window);
  context.permissions = config::permission_set();
  for (const char* key :
       {"plugin:probe|progress", "plugin:probe|echo", "plugin:probe|held", "plugin:probe|report"})
    context.permissions.allow(key, Grant{PageContext::Local, {"main"}, {}});
  context.assets = AssetTable(page.entries());
  context.content_security_policy = "default-src 'self'; script-src 'self'";

  std::optional<Json> report;
  HostBuilder builder;
  builder.plugin(std::make_unique<ProbePlugin>(&report));
  auto app = HostApp::build(std::move(builder), std::move(context), HostOptions{});
  EXPECT_TRUE(app.ok()) << app.error();
  if (!app.ok()) return std::nullopt;
  const guint timeout = g_timeout_add_seconds(
      30,
      [](gpointer) -> gboolean {
        gtk_main_quit();
        return G_SOURCE_REMOVE;
      },
      nullptr);
  EXPECT_TRUE((*app)->run().ok());
  g_source_remove(timeout);
  std::filesystem::remove_all(root);
  return report;
}

TEST(BridgeInWindow, ChannelMessagesArriveInOrderBeforeTheAnswer) {
  const auto report = run_page(R"JS(
    const host = window.__TVH_HOST__;
    const seen = [];
    host.invoke('plugin:probe|progress', { steps: 3 }, { onEvent: (p) => seen.push(p) })
      .then((result) => host.invoke('plugin:probe|report', { seen, result }))
      .catch((e) => host.invoke('plugin:probe|report', { error: String(e) }));
  )JS");
  ASSERT_TRUE(report.has_value()) << "the page never reported";
  EXPECT_EQ(*report, (Json{{"seen", {1, 2, 3}}, {"result", "done"}})) << report->dump();
}

// Every kind of answer reaches the page as the value the command gave, with its type: a
// string that reads like JSON stays a string, and null stays null.
TEST(BridgeInWindow, AnswersArriveAsTheSameValuesAndTypes) {
  const auto report = run_page(R"JS(
    const host = window.__TVH_HOST__;
    const values = [
      { rows: [{ id: 1, name: 'Ädä "q"', score: 2.5, absent: null }], nested: { deep: [[], {}] } },
      [1, 'two', false],
      '[1]',
      '',
      'null',
      42,
      -0.125,
      true,
      null,
      {},
    ];
    Promise.all(values.map((value) => host.invoke('plugin:probe|echo', { value })))
      .then((answers) => host.invoke('plugin:probe|report', {
        answers,
        types: answers.map((a) => (a === null ? 'null' : Array.isArray(a) ? 'array' : typeof a)),
      }))
      .catch((e) => host.invoke('plugin:probe|report', { error: String(e) }));
  )JS");
  ASSERT_TRUE(report.has_value()) << "the page never reported";
  const Json expected_answers = Json::parse(R"([
    {"rows": [{"id": 1, "name": "Ädä \"q\"", "score": 2.5, "absent": null}],
     "nested": {"deep": [[], {}]}},
    [1, "two", false], "[1]", "", "null", 42, -0.125, true, null, {}
  ])");
  EXPECT_EQ((*report)["answers"], expected_answers) << report->dump();
  EXPECT_EQ((*report)["types"], Json::parse(R"(["object", "array", "string", "string", "string",
    "number", "number", "boolean", "null", "object"])"))
      << report->dump();
}

// Many calls in flight at once, answered from another thread in the reverse order: each
// answer reaches the call that asked for it.
TEST(BridgeInWindow, ManyCallsInFlightEachGetTheirOwnAnswer) {
  const auto report = run_page(R"JS(
    const host = window.__TVH_HOST__;
    const count = 64;
    const calls = Array.from({ length: count }, (_, i) =>
      host.invoke('plugin:probe|held', { count, value: { call: i, name: 'call ' + i } }));
    Promise.all(calls)
      .then((answers) => host.invoke('plugin:probe|report', { answers }))
      .catch((e) => host.invoke('plugin:probe|report', { error: String(e) }));
  )JS");
  ASSERT_TRUE(report.has_value()) << "the page never reported";
  Json expected = Json::array();
  for (int i = 0; i < 64; ++i)
    expected.push_back(Json{{"call", i}, {"name", "call " + std::to_string(i)}});
  EXPECT_EQ((*report)["answers"], expected) << report->dump();
}

// The page may ask for the device position (the school's location picker); a request for
// anything else stays refused. Without a location service the position itself is unavailable,
// but the answer must not be "permission denied" (code 1).
TEST(BridgeInWindow, GrantsGeolocationAndDeniesOtherPermissions) {
  const auto report = run_page(R"JS(
    const host = window.__TVH_HOST__;
    const position = new Promise((resolve) =>
      navigator.geolocation.getCurrentPosition(
        () => resolve('position'),
        (e) => resolve(e.code),
        { enableHighAccuracy: true, timeout: 5000 },
      ),
    );
    const notifications =
      typeof Notification === 'undefined' ? Promise.resolve('none') : Notification.requestPermission();
    Promise.all([position, notifications])
      .then(([geolocation, notification]) =>
        host.invoke('plugin:probe|report', { geolocation, notification }))
      .catch((e) => host.invoke('plugin:probe|report', { error: String(e) }));
  )JS");
  ASSERT_TRUE(report.has_value()) << "the page never reported";
  ASSERT_TRUE(report->contains("geolocation")) << report->dump();
  EXPECT_NE((*report)["geolocation"], Json(1)) << report->dump();
  EXPECT_EQ((*report)["notification"], Json("denied")) << report->dump();
}

// Closing the window detaches the bridge: the page's open channels close with it, and the reset
// that a new page load runs runs once more, so nothing of the page is left behind.
TEST(BridgeDetach, ClosesThePageChannelsAndRunsTheReset) {
  ASSERT_TRUE(gtk_init_check(nullptr, nullptr));
  GObjectPtr<WebKitUserContentManager> manager(webkit_user_content_manager_new());
  GtkWidget* window = gtk_offscreen_window_new();
  GtkWidget* view = webkit_web_view_new_with_user_content_manager(manager.get());
  gtk_container_add(GTK_CONTAINER(window), view);
  gtk_widget_show_all(window);

  std::optional<Invocation> held;
  {
    Bridge bridge(manager.get(), "main", [&](Invocation& inv, const CallOrigin&) {
      held = inv;
      gtk_main_quit();
    });
    int resets = 0;
    bridge.on_page_reset([&] { ++resets; });
    bridge.attach(WEBKIT_WEB_VIEW(view));
    // A call that opens a channel and is not answered yet.
    webkit_web_view_load_html(
        WEBKIT_WEB_VIEW(view),
        "<script>window.webkit.messageHandlers.tvh.postMessage("
        "{cmd: 'plugin:probe|progress', args: {}, channel: 'progress-1'})</script>",
        "tvh://localhost/");
    const guint timeout = g_timeout_add_seconds(
        30,
        [](gpointer) -> gboolean {
          gtk_main_quit();
          return G_SOURCE_REMOVE;
        },
        nullptr);
    gtk_main();
    g_source_remove(timeout);
    ASSERT_TRUE(held.has_value()) << "the page's call never reached the bridge";
    ASSERT_EQ(held->channel, std::optional<std::string>("progress-1"));
    EXPECT_TRUE(bridge.post_channel("progress-1", 1)) << "the channel was not open";
    const int resets_before = resets;

    bridge.detach();
    EXPECT_EQ(resets, resets_before + 1);
    EXPECT_FALSE(bridge.post_channel("progress-1", 2)) << "a message went to a page that is gone";
    // The call answering after the page went is no fault.
    held->responder.resolve("done");
    bridge.detach();
    EXPECT_EQ(resets, resets_before + 1) << "the reset callback outlived the detach";
  }
  held.reset();
  gtk_widget_destroy(window);
}

}  // namespace
}  // namespace tvh::host
