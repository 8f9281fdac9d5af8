// The smallest window the application could be: GTK 3 and a WebKitGTK web view showing one
// static page from a custom scheme, with nothing of the application's host, plugins or web
// application. Benchmarks start it beside the application to see what the application adds.
// With --automation it can be driven by WebKitWebDriver (browser name "bare-window"), like the
// application's automation build.
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <cstdio>
#include <cstring>
#include <string_view>

#include "host/gobject_ptr.h"

namespace {

constexpr char kScheme[] = "bench";
constexpr char kPageUri[] = "bench://localhost/index.html";
constexpr char kPage[] =
    "<!doctype html><html lang=\"en\"><head><meta charset=\"utf-8\"><title>Bare window</title>"
    "</head><body><main id=\"ready\"><h1>Bare window</h1><p>One static page.</p></main>"
    "</body></html>";

void serve_page(WebKitURISchemeRequest* request, gpointer) {
  if (std::string_view(webkit_uri_scheme_request_get_path(request)) != "/index.html") {
    tvh::host::GErrorPtr error(g_error_new_literal(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, "Not found"));
    webkit_uri_scheme_request_finish_error(request, error.get());
    return;
  }
  tvh::host::GObjectPtr<GInputStream> body(
      g_memory_input_stream_new_from_data(kPage, sizeof kPage - 1, nullptr));
  webkit_uri_scheme_request_finish(request, body.get(), sizeof kPage - 1, "text/html");
}

struct Window {
  WebKitWebView* view = nullptr;
};

WebKitWebView* view_for_session(Window* window) { return window->view; }

void on_automation_started(Window* window, WebKitAutomationSession* session) {
  WebKitApplicationInfo* info = webkit_application_info_new();
  webkit_application_info_set_name(info, "bare-window");
  webkit_automation_session_set_application_info(session, info);
  webkit_application_info_unref(info);
  g_signal_connect_swapped(session, "create-web-view", G_CALLBACK(view_for_session), window);
}

}  // namespace

int main(int argc, char** argv) {
  bool automation = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--automation") == 0) {
      automation = true;
    } else {
      std::fprintf(stderr, "[bare_window] unknown argument: %s\n", argv[i]);
      return 2;
    }
  }
  if (!gtk_init_check(nullptr, nullptr)) {
    std::fprintf(stderr, "[bare_window] cannot initialise GTK (is a display available?)\n");
    return 1;
  }

  tvh::host::GObjectPtr<WebKitWebContext> context(webkit_web_context_new());
  webkit_web_context_register_uri_scheme(context.get(), kScheme, serve_page, nullptr, nullptr);
  webkit_security_manager_register_uri_scheme_as_secure(
      webkit_web_context_get_security_manager(context.get()), kScheme);

  Window window;
  if (automation) {
    webkit_web_context_set_automation_allowed(context.get(), TRUE);
    g_signal_connect_swapped(context.get(), "automation-started", G_CALLBACK(on_automation_started),
                             &window);
  }

  window.view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context.get(),
                                             "is-controlled-by-automation",
                                             automation ? TRUE : FALSE, nullptr));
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
  return 0;
}
