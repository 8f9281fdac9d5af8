#pragma once
// The running application: GTK main loop, the web context with the asset scheme, the
// windows of the configuration, plugins, managed state and the two thread pools.

#include <webkit2/webkit2.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gobject_ptr.h"
#include "host/core/app_handle.h"
#include "host/core/builder.h"
#include "host/core/context.h"
#include "host/core/event_hub.h"
#include "host/core/router.h"
#include "host/core/thread_pool.h"
#include "main_window.h"

namespace tvh::host {

struct HostOptions {
  // WebDriver automation (end-to-end tests): the web context allows automation and the
  // window's web view is created as controlled by it.
  bool automation = false;
  // The name the automation session reports as its browser.
  std::string automation_browser_name = "tvh-admin";
};

class HostApp final : public AppHandle {
 public:
  // Initialises GTK and WebKit, the plugins (in registration order) and the thread pools.
  static Result<std::unique_ptr<HostApp>> build(HostBuilder&& builder, Context context,
                                                HostOptions options);
  ~HostApp() override;

  // Runs the main loop; when it is ready, creates the windows marked for start-up and runs
  // the setup step. Returns when the last window has closed.
  Result<void> run();
  // Releases the plugins (last registered first) on the main thread.
  void shutdown();

  const AppDirs& dirs() const override { return dirs_; }
  StateRegistry& state() override { return *state_; }
  ThreadPool& workers() override { return workers_; }
  ThreadPool& blocking() override { return blocking_; }
  void emit(std::string_view event, const Json& payload) override;
  void send_channel(std::string_view channel, const Json& payload) override;

 private:
  HostApp(HostBuilder::Parts parts, Context context, HostOptions options, AppDirs dirs);
  Result<void> create_windows();
  void on_loop_ready();
  void on_automation_started(WebKitAutomationSession* session);

  Context context_;
  HostOptions options_;
  AppDirs dirs_;
  std::shared_ptr<StateRegistry> state_;
  std::shared_ptr<EventHub> events_ = std::make_shared<EventHub>();
  ThreadPool workers_;
  ThreadPool blocking_;
  std::vector<std::unique_ptr<Plugin>> plugins_;
  SetupStep setup_;
  std::unique_ptr<Router> router_;
  GObjectPtr<WebKitWebContext> web_context_;
  std::vector<std::unique_ptr<MainWindow>> windows_;
  std::size_t open_windows_ = 0;
  std::optional<std::string> run_error_;
};

}  // namespace tvh::host
