#include "run.h"

#include <cstdio>
#include <cstdlib>

#include "assembly.h"
#include "context.h"
#include "host/core/builder.h"
#include "host/core/context_thread.h"
#include "host/gtk/host_app.h"

namespace tvh::app {

void run(const RunOptions& options) {
  host::HostBuilder builder;
  assemble(builder, options.extra_commands);
  host::Context context = host::build_context_or_exit<host::Context>(&config::make_context);

  auto app = host::HostApp::build(std::move(builder), std::move(context),
                                  host::HostOptions{options.automation, "tvh-admin"});
  if (!app) host::exit_fatal("running the application failed: " + app.error());
  if (auto ran = (*app)->run(); !ran)
    host::exit_fatal("running the application failed: " + ran.error());
  (*app)->shutdown();
  // Closing the window ends the process at once: jobs still running on the pools (a long
  // copy, say) are not waited for.
  std::fflush(nullptr);
  std::_Exit(0);
}

}  // namespace tvh::app
