// The floor of the page ↔ host message path: a bare window whose web view has one script-message
// handler that answers every message with the message itself. The page times its own round
// trips (the same {cmd, args} shape the application's bridge carries) and posts the figures to
// a second handler; they are printed as one JSON line and the window closes.
//   webview_echo_bench [round trips]        (needs a display: run it under Xvfb)

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

int g_status = 1;

gboolean on_echo(WebKitUserContentManager*, JSCValue* message, WebKitScriptMessageReply* reply,
                 gpointer) {
  webkit_script_message_reply_return_value(reply, message);
  return TRUE;
}

void on_done(WebKitUserContentManager*, WebKitJavascriptResult* result, gpointer) {
  JSCValue* value = webkit_javascript_result_get_js_value(result);
  gchar* text = jsc_value_to_json(value, 0);
  std::printf("%s\n", text ? text : "null");
  std::fflush(stdout);
  g_free(text);
  g_status = 0;
  gtk_main_quit();
}

gboolean on_timeout(gpointer) {
  std::fprintf(stderr, "webview_echo_bench: the page did not finish\n");
  gtk_main_quit();
  return G_SOURCE_REMOVE;
}

std::string page(int count) {
  return R"(<!doctype html><html><body><script>
(async () => {
  const echo = window.webkit.messageHandlers.echo;
  const count = )" +
         std::to_string(count) + R"(;
  const message = { cmd: 'automation_echo', args: {} };
  for (let i = 0; i < 200; i += 1) await echo.postMessage(message);
  const start = performance.now();
  for (let i = 0; i < count; i += 1) await echo.postMessage(message);
  const ms = performance.now() - start;
  window.webkit.messageHandlers.done.postMessage({ count, msPerRoundTrip: ms / count });
})();
</script></body></html>)";
}

}  // namespace

int main(int argc, char** argv) {
  const int count = argc > 1 ? std::atoi(argv[1]) : 5000;
  gtk_init(&argc, &argv);
  WebKitUserContentManager* manager = webkit_user_content_manager_new();
  webkit_user_content_manager_register_script_message_handler_with_reply(manager, "echo", nullptr);
  g_signal_connect(manager, "script-message-with-reply-received::echo", G_CALLBACK(on_echo),
                   nullptr);
  webkit_user_content_manager_register_script_message_handler(manager, "done");
  g_signal_connect(manager, "script-message-received::done", G_CALLBACK(on_done), nullptr);

  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_default_size(GTK_WINDOW(window), 800, 600);
  GtkWidget* view = webkit_web_view_new_with_user_content_manager(manager);
  gtk_container_add(GTK_CONTAINER(window), view);
  gtk_widget_show_all(window);
  webkit_web_view_load_html(WEBKIT_WEB_VIEW(view), page(count).c_str(), "about:blank");
  g_timeout_add_seconds(120, on_timeout, nullptr);
  gtk_main();
  gtk_widget_destroy(window);
  g_object_unref(manager);
  return g_status;
}
