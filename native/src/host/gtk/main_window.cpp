#include "main_window.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include "frame_sync.h"
#include "host/core/gpu_render_node.h"
#include "permission_request.h"

namespace tvh::host {
namespace {

bool stays_inside(const gchar* uri) {
  const std::string origin = std::string(kEmbeddedOrigin) + "/";
  return uri && (g_str_has_prefix(uri, origin.c_str()) || g_str_has_prefix(uri, "about:") ||
                 g_str_has_prefix(uri, "blob:") || g_str_has_prefix(uri, "data:"));
}

// Outside links never replace the application page: mail, telephone and web links go to the
// desktop's default handler, anything else is dropped.
gboolean on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision,
                          WebKitPolicyDecisionType type, gpointer) {
  if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION &&
      type != WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION)
    return FALSE;
  auto* nav = WEBKIT_NAVIGATION_POLICY_DECISION(decision);
  WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(nav);
  const gchar* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  if (stays_inside(uri) && type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION) return FALSE;
  webkit_policy_decision_ignore(decision);
  if (uri &&
      (g_str_has_prefix(uri, "https://") || g_str_has_prefix(uri, "http://") ||
       g_str_has_prefix(uri, "mailto:") || g_str_has_prefix(uri, "tel:")) &&
      webkit_navigation_action_is_user_gesture(action)) {
    g_app_info_launch_default_for_uri(uri, nullptr, nullptr);
  }
  return TRUE;
}

void set_icon(GtkWindow* window, std::span<const std::uint8_t> png) {
  if (png.empty()) return;
  GObjectPtr<GdkPixbufLoader> loader(gdk_pixbuf_loader_new());
  if (!gdk_pixbuf_loader_write(loader.get(), png.data(), png.size(), nullptr)) return;
  if (!gdk_pixbuf_loader_close(loader.get(), nullptr)) return;
  if (GdkPixbuf* pixbuf = gdk_pixbuf_loader_get_pixbuf(loader.get()))
    gtk_window_set_icon(window, pixbuf);
}

}  // namespace

MainWindow::MainWindow(const WindowConfig& config, WebKitWebContext* context,
                       const WindowOptions& options, Bridge::CallHandler on_call,
                       std::function<void()> on_closed)
    : label_(config.label), on_closed_(std::move(on_closed)) {
  content_.reset(webkit_user_content_manager_new());
  bridge_ = std::make_unique<Bridge>(content_.get(), config.label, std::move(on_call));

  GObjectPtr<WebKitSettings> settings(webkit_settings_new());
  webkit_settings_set_enable_developer_extras(settings.get(), config.devtools);
  webkit_settings_set_javascript_can_open_windows_automatically(settings.get(), FALSE);
  // Copy buttons (access codes, join codes) write the clipboard from the page; the web view
  // would otherwise refuse writes that are not directly inside a key or mouse event.
  webkit_settings_set_javascript_can_access_clipboard(settings.get(), TRUE);
  // Without a graphics processor, composited drawing hands the whole window to the main thread
  // on every frame of any animation (a spinner included), and bridge replies wait behind it;
  // drawn directly, only what changed is repainted. The page itself renders the same.
  if (!has_gpu_render_node())
    webkit_settings_set_hardware_acceleration_policy(settings.get(),
                                                     WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
  // Under automation the page's console goes to standard output, where the test run keeps it.
  if (options.controlled_by_automation)
    webkit_settings_set_enable_write_console_messages_to_stdout(settings.get(), TRUE);

  view_ = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context,
                                       "user-content-manager", content_.get(), "settings",
                                       settings.get(), "is-controlled-by-automation",
                                       options.controlled_by_automation ? TRUE : FALSE, nullptr));
  bridge_->attach(view_);
  g_signal_connect(view_, "decide-policy", G_CALLBACK(on_decide_policy), nullptr);
  decide_permission_requests(view_);
  decide_print_requests(view_, PrintPolicy{options.controlled_by_automation, options.on_print});
  if (options.controlled_by_automation) {
    g_signal_connect_swapped(view_, "close", G_CALLBACK(+[](MainWindow* self) { self->close(); }),
                             this);
  }

  window_ = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(window_), config.title.c_str());
  gtk_window_set_default_size(GTK_WINDOW(window_), config.width, config.height);
  gtk_window_set_resizable(GTK_WINDOW(window_), config.resizable);
  set_icon(GTK_WINDOW(window_), options.icon_png);
  gtk_container_add(GTK_CONTAINER(window_), GTK_WIDGET(view_));
  if (config.maximized) gtk_window_maximize(GTK_WINDOW(window_));
  destroy_signal_ = g_signal_connect_swapped(window_, "destroy", G_CALLBACK(+[](MainWindow* self) {
                                               self->bridge_->detach();
                                               self->window_ = nullptr;
                                               self->view_ = nullptr;
                                               if (self->on_closed_) self->on_closed_();
                                             }),
                                             this);

  const std::string url = std::string(kEmbeddedOrigin) + "/" + config.page;
  webkit_web_view_load_uri(view_, url.c_str());
  gtk_widget_realize(window_);
  skip_frame_sync_without_window_manager(window_);
  gtk_widget_show_all(window_);
}

MainWindow::~MainWindow() {
  if (window_) {
    bridge_->detach();
    g_signal_handler_disconnect(window_, destroy_signal_);
    gtk_widget_destroy(window_);
  }
}

void MainWindow::close() {
  if (window_) gtk_widget_destroy(window_);
}

}  // namespace tvh::host
