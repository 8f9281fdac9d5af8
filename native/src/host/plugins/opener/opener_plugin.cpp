/*
 * Checks a page's request to open a URL and passes it to a launcher on the worker pool. handle()
 * refuses a chosen program first, then a URL outside the allowed patterns; the queued job reports
 * the launcher's result to the page.
 */
#include "opener_plugin.h"

#include <gio/gio.h>

#include "host/core/args.h"
#include "url_scope.h"

namespace tvh::host {
namespace {

Result<void> launch_default(const std::string& url) {
  // GIO fills this in on failure, and the caller must free it once the message is copied.
  GError* error = nullptr;
  if (g_app_info_launch_default_for_uri(url.c_str(), nullptr, &error)) return {};
  std::string text = "could not open " + url + ": " + (error ? error->message : "unknown error");
  if (error) g_error_free(error);
  return make_error(text);
}

class OpenerPlugin final : public Plugin {
 public:
  // An empty launcher selects launch_default, so the stored function is callable.
  explicit OpenerPlugin(UrlLauncher launcher)
      : launcher_(launcher ? std::move(launcher) : UrlLauncher(launch_default)) {}

  std::string name() const override { return "opener"; }

  bool handle(std::string_view command, Invocation& inv, AppHandle& app) override {
    if (command != "open_url") return false;
    auto url = decode_arg<std::string>(inv, "url");
    if (!url) {
      inv.responder.reject(url.error());
      return true;
    }
    // Choosing the program would let the page run any command: only the default handler.
    auto with = decode_arg<std::optional<std::string>>(inv, "with");
    // Refuses a "with" that holds a value and also one that fails to decode.
    if (!with || *with) {
      inv.responder.reject("opening a url with a chosen program is not allowed");
      return true;
    }
    if (!opener::url_allowed(*url)) {
      inv.responder.reject("Not allowed to open url " + *url);
      return true;
    }
    // Captures copies, since the job can outlive this call and its Invocation.
    app.workers().post([launcher = launcher_, url = *url, reply = inv.responder] {
      auto launched = launcher(url);
      if (launched)
        reply.resolve(nullptr);
      else
        reply.reject(launched.error());
    });
    return true;
  }

 private:
  UrlLauncher launcher_;
};

}  // namespace

std::unique_ptr<Plugin> make_opener_plugin(UrlLauncher launcher) {
  return std::make_unique<OpenerPlugin>(std::move(launcher));
}

}  // namespace tvh::host
