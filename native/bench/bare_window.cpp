// The smallest window the application could be: GTK 3 and a WebKitGTK web view showing one
// static page from a custom scheme, with nothing of the application's host, plugins or web
// application. Benchmarks start it beside the application to see what the application adds.
//   bare_window --automation         driven by WebKitWebDriver (browser name "bare-window"), like
//                                    the application's automation build
//   bare_window --echo <round trips> the floor of the page ↔ host message path: one
//                                    script-message handler answers every message with the
//                                    message itself; the page times its own round trips (the
//                                    {cmd, args} shape the application's bridge carries) and the
//                                    figures are printed as one JSON line, then the window closes
// Both need a display: run them under Xvfb.
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "host/gtk/gobject_ptr.h"

namespace {

constexpr char kScheme[] = "bench";
constexpr char kPageUri[] = "bench://localhost/index.html";
constexpr char kStaticBody[] =
    "<main id=\"ready\"><h1>Bare window</h1><p>One static page.</p></main>";

std::string echo_script(int round_trips) {
  return R"(<script>
(async () => {
  const echo = window.webkit.messageHandlers.echo;
  const count = )" +
         std::to_string(round_trips) + R"(;
  const message = { cmd: 'automation_echo', args: {} };
  for (let i = 0; i < 200; i += 1) await echo.postMessage(message);
  const start = performance.now();
  for (let i = 0; i < count; i += 1) await echo.postMessage(message);
  const ms = performance.now() - start;
  window.webkit.messageHandlers.done.postMessage({ count, msPerRoundTrip: ms / count });
})();
</script>)";
}

std::string page_html(std::string_view body) {
  return "<!doctype html><html lang=\"en\"><head><meta charset=\"utf-8\"><title>Bare window</title>"
         "</head><body>" +
         std::string(body) + "</body></html>";
}

void serve_page(WebKitURISchemeRequest* request, gpointer data) {
  if (std::string_view(webkit_uri_scheme_request_get_path(request)) != "/index.html") {
    tvh::host::GErrorPtr error(g_error_new_literal(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, "Not found"));
    webkit_uri_scheme_request_finish_error(request, error.get());
    return;
  }
  const auto* page = static_cast<const std::string*>(data);
  tvh::host::GObjectPtr<GInputStream> body(g_memory_input_stream_new_from_data(
      page->data(), static_cast<gssize>(page->size()), nullptr));
  webkit_uri_scheme_request_finish(request, body.get(), static_cast<gint64>(page->size()),
                                   "text/html");
}

struct Window {
  WebKitWebView* view = nullptr;
  int status = 0;
};

WebKitWebView* view_for_session(Window* window) { return window->view; }

void on_automation_started(Window* window, WebKitAutomationSession* session) {
  WebKitApplicationInfo* info = webkit_application_info_new();
  webkit_application_info_set_name(info, "bare-window");
  webkit_automation_session_set_application_info(session, info);
  webkit_application_info_unref(info);
  g_signal_connect_swapped(session, "create-web-view", G_CALLBACK(view_for_session), window);
}

gboolean on_echo(WebKitUserContentManager*, JSCValue* message, WebKitScriptMessageReply* reply,
                 gpointer) {
  webkit_script_message_reply_return_value(reply, message);
  return TRUE;
}

void on_echo_done(WebKitUserContentManager*, WebKitJavascriptResult* result, Window* window) {
  tvh::host::GCharPtr text(jsc_value_to_json(webkit_javascript_result_get_js_value(result), 0));
  std::printf("%s\n", text ? text.get() : "null");
  std::fflush(stdout);
  window->status = 0;
  gtk_main_quit();
}

gboolean on_echo_timeout(gpointer data) {
  std::fprintf(stderr, "[bare_window] the echo page did not finish\n");
  static_cast<Window*>(data)->status = 1;
  gtk_main_quit();
  return G_SOURCE_REMOVE;
}

// The echo handler and the handler that receives the figures.
void listen_for_echo(WebKitUserContentManager* manager, Window* window) {
  webkit_user_content_manager_register_script_message_handler_with_reply(manager, "echo", nullptr);
  g_signal_connect(manager, "script-message-with-reply-received::echo", G_CALLBACK(on_echo),
                   nullptr);
  webkit_user_content_manager_register_script_message_handler(manager, "done");
  g_signal_connect(manager, "script-message-received::done", G_CALLBACK(on_echo_done), window);
}

int usage(const char* what) {
  std::fprintf(
      stderr, "[bare_window] %s\nusage: bare_window [--automation | --echo <round trips>]\n", what);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  bool automation = false;
  int round_trips = 0;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--automation") == 0) {
      automation = true;
    } else if (std::strcmp(argv[i], "--echo") == 0 && i + 1 < argc) {
      char* end = nullptr;
      const long n = std::strtol(argv[++i], &end, 10);
      if (*end != '\0' || n < 1 || n > 10'000'000)
        return usage("--echo needs a whole number of round trips");
      round_trips = static_cast<int>(n);
    } else {
      return usage((std::string("unknown argument: ") + argv[i]).c_str());
    }
  }
  if (automation && round_trips > 0) return usage("--automation and --echo do not go together");
  if (!gtk_init_check(nullptr, nullptr)) {
    std::fprintf(stderr, "[bare_window] cannot initialise GTK (is a display available?)\n");
    return 1;
  }

  const std::string page = page_html(round_trips > 0 ? echo_script(round_trips) : kStaticBody);
  tvh::host::GObjectPtr<WebKitWebContext> context(webkit_web_context_new());
  webkit_web_context_register_uri_scheme(context.get(), kScheme, serve_page,
                                         const_cast<std::string*>(&page), nullptr);
  webkit_security_manager_register_uri_scheme_as_secure(
      webkit_web_context_get_security_manager(context.get()), kScheme);

  Window window;
  if (automation) {
    webkit_web_context_set_automation_allowed(context.get(), TRUE);
    g_signal_connect_swapped(context.get(), "automation-started", G_CALLBACK(on_automation_started),
                             &window);
  }
  tvh::host::GObjectPtr<WebKitUserContentManager> manager(webkit_user_content_manager_new());
  if (round_trips > 0) {
    listen_for_echo(manager.get(), &window);
    window.status = 1;  // until the figures arrive
    g_timeout_add_seconds(120, on_echo_timeout, &window);
  }

  window.view = WEBKIT_WEB_VIEW(g_object_new(
      WEBKIT_TYPE_WEB_VIEW, "web-context", context.get(), "user-content-manager", manager.get(),
      "is-controlled-by-automation", automation ? TRUE : FALSE, nullptr));
  GtkWidget* top = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(top), "Bare window");
  gtk_window_set_default_size(GTK_WINDOW(top), 1200, 800);
  gtk_container_add(GTK_CONTAINER(top), GTK_WIDGET(window.view));
  g_signal_connect(top, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
  if (automation) {
    // The driver ends its session by closing the view.
    g_signal_connect_swapped(window.view, "close", G_CALLBACK(gtk_widget_destroy), top);
  }
  webkit_web_view_load_uri(window.view, kPageUri);
  gtk_widget_show_all(top);
  gtk_main();
  return window.status;
}
