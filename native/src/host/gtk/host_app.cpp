/*
 * Assembles the GTK application and drives it from start-up to teardown. build checks the builder,
 * starts GTK and resolves the directories before it constructs the HostApp, its web context and
 * its plugins; run then queues on_loop_ready, which creates the windows and runs the setup step
 * inside the main loop. Calls from a page go through its window's bridge into the router, while
 * events and channel messages travel back through on_main_thread to the bridges. A start-up
 * failure inside the loop is kept in run_error_ for run to return.
 */
#include "host_app.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <thread>

#include "asset_scheme.h"
#include "host/plugins/event/event_plugin.h"
#include "main_thread.h"

namespace tvh::host {
namespace {

// hardware_concurrency may answer 0 when the count is unknown, so the floor covers that too: 0 or
// 1 gives 2 threads, 8 gives 8.
std::size_t worker_count() { return std::max(2u, std::thread::hardware_concurrency()); }
std::size_t blocking_count() { return std::max(4u, std::thread::hardware_concurrency()); }

}  // namespace

// The parts are moved out piecemeal: state, plugins and setup here, the commands only at the end
// of the body, when the plugin list the router receives is complete.
HostApp::HostApp(HostBuilder::Parts parts, Context context, HostOptions options, AppDirs dirs)
    : context_(std::move(context)),
      options_(std::move(options)),
      dirs_(std::move(dirs)),
      state_(std::move(parts.state)),
      workers_("workers", worker_count()),
      blocking_("blocking", blocking_count()),
      plugins_(std::move(parts.plugins)),
      setup_(std::move(parts.setup)) {
  // The event module belongs to the host itself; a registered plugin of the same name wins.
  const bool has_event = std::any_of(plugins_.begin(), plugins_.end(),
                                     [](const auto& p) { return p->name() == "event"; });
  // At the front, the event plugin is initialised first in build and released last in shutdown,
  // which pops from the back.
  if (!has_event) plugins_.insert(plugins_.begin(), make_event_plugin());
  // When manage declines the host's own hub, the one the state already holds replaces it, so emit
  // reads the same listeners as code that fetches the hub from the state.
  if (!state_->manage(events_, "EventHub")) events_ = state_->get<EventHub>();
  router_ = std::make_unique<Router>(context_.permissions, plugins_, std::move(parts.commands));
}

// Windows go first, while the router their call handlers use still exists. MainWindow's destructor
// disconnects its destroy handler, so clearing them does not run the closed callback and its
// gtk_main_quit.
HostApp::~HostApp() {
  windows_.clear();
  shutdown();
}

// Each check that can return an error comes before the constructor, so a failure leaves no
// half-built application to undo.
Result<std::unique_ptr<HostApp>> HostApp::build(HostBuilder&& builder, Context context,
                                                HostOptions options) {
  if (auto status = builder.status(); !status) return std::move(status).take_error();
  // Unlike gtk_init, which ends the process when no display can be opened, this form reports the
  // failure to the caller.
  if (!gtk_init_check(nullptr, nullptr))
    return make_error("cannot initialise GTK (is a display available?)");
  auto dirs = resolve_app_dirs(context.config.identifier);
  if (!dirs) return std::move(dirs).take_error();

  std::unique_ptr<HostApp> app(
      new HostApp(std::move(builder).take(), std::move(context), std::move(options), *dirs));

  // Website data (local storage, IndexedDB, service workers) persists under the data
  // directory; storage is keyed by the embedded origin.
  const std::string data = (app->dirs_.data_dir / "webview").string();
  const std::string cache = (app->dirs_.data_dir / "webview-cache").string();
  GObjectPtr<WebKitWebsiteDataManager> manager(WEBKIT_WEBSITE_DATA_MANAGER(
      g_object_new(WEBKIT_TYPE_WEBSITE_DATA_MANAGER, "base-data-directory", data.c_str(),
                   "base-cache-directory", cache.c_str(), nullptr)));
  app->web_context_.reset(WEBKIT_WEB_CONTEXT(
      g_object_new(WEBKIT_TYPE_WEB_CONTEXT, "website-data-manager", manager.get(), nullptr)));
  // Must precede the first window, because MainWindow starts loading its page from the embedded
  // origin in its constructor.
  register_asset_scheme(app->web_context_.get(), app->context_.assets,
                        app->context_.content_security_policy);

  if (app->options_.automation) {
    webkit_web_context_set_automation_allowed(app->web_context_.get(), TRUE);
    g_signal_connect_swapped(app->web_context_.get(), "automation-started",
                             G_CALLBACK(+[](HostApp* self, WebKitAutomationSession* session) {
                               self->on_automation_started(session);
                             }),
                             app.get());
  }

  // Plugins see a host with its state, router and web context in place but no windows yet; those
  // come only once run has entered the loop.
  for (auto& plugin : app->plugins_) plugin->init(*app);
  return app;
}

void HostApp::on_automation_started(WebKitAutomationSession* session) {
  WebKitApplicationInfo* info = webkit_application_info_new();
  webkit_application_info_set_name(info, options_.automation_browser_name.c_str());
  webkit_automation_session_set_application_info(session, info);
  webkit_application_info_unref(info);
  // The session drives the application's own window rather than opening new ones.
  g_signal_connect_swapped(
      session, "create-web-view", G_CALLBACK(+[](HostApp* self) -> WebKitWebView* {
        return self->windows_.empty() ? nullptr : self->windows_.front()->view();
      }),
      this);
}

Result<void> HostApp::create_windows() {
  for (const auto& config : context_.config.windows) {
    if (!config.create_at_start) continue;
    WindowOptions options{options_.automation, context_.window_icon_png,
                          [this](const PrintRequest& request) {
                            emit(kPrintRequestedEvent,
                                 Json{{"pageTitle", request.page_title}, {"paper", request.paper}});
                          }};
    // A closed window stays in windows_ with a null view, so open_windows_, not the vector's size,
    // tells when the last one is gone: with two windows the count goes 2, 1, 0 and only the second
    // close quits the loop.
    auto window = std::make_unique<MainWindow>(
        config, web_context_.get(), options,
        [this](Invocation& inv, const CallOrigin& origin) { router_->route(inv, origin, *this); },
        [this] {
          if (open_windows_ > 0 && --open_windows_ == 0) gtk_main_quit();
        });
    // A new page load drops the old page's listeners with the page.
    window->bridge().on_page_reset([this] { events_->clear(); });
    ++open_windows_;
    windows_.push_back(std::move(window));
  }
  // Without a window, no close would ever end the main loop, so this counts as a start-up failure.
  if (windows_.empty()) return make_error("the configuration has no window to create");
  return {};
}

void HostApp::on_loop_ready() {
  auto fail = [this](const std::string& error) {
    run_error_ = "Failed to setup app: " + error;
    gtk_main_quit();
  };
  // Windows come before the setup step, so that step can already emit to them.
  if (auto created = create_windows(); !created) return fail(created.error());
  if (setup_) {
    if (auto done = setup_(*this); !done) return fail(done.error());
  }
}

Result<void> HostApp::run() {
  // Start-up waits for the loop because its failure path calls gtk_main_quit, which needs a
  // running loop to end. The callback removes itself after one run.
  g_idle_add_full(
      G_PRIORITY_HIGH,
      [](gpointer self) -> gboolean {
        static_cast<HostApp*>(self)->on_loop_ready();
        return G_SOURCE_REMOVE;
      },
      this, nullptr);
  gtk_main();
  if (run_error_) return make_error(*run_error_);
  return {};
}

// Popping one at a time fixes the release order, which clear() would not promise. A second call
// finds the list empty and does nothing, so the destructor may follow an explicit call.
void HostApp::shutdown() {
  while (!plugins_.empty()) plugins_.pop_back();
}

// The name and payload are copied because, off the main thread, the closure can run after the
// caller's data is gone. Listeners are looked up when it runs, not when emit is called.
void HostApp::emit(std::string_view event, const Json& payload) {
  on_main_thread([this, event = std::string(event), payload] {
    for (std::uint64_t id : events_->listeners(event))
      for (auto& w : windows_) w->bridge().post_event(event, id, payload);
  });
}

// Unlike emit, this consults no listener list: the message goes to the bridge of each window.
void HostApp::send_channel(std::string_view channel, const Json& payload) {
  on_main_thread([this, channel = std::string(channel), payload] {
    for (auto& w : windows_) w->bridge().post_channel(channel, payload);
  });
}

}  // namespace tvh::host
