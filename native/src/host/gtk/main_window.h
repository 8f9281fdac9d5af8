#pragma once
// A top-level window holding one web view of the embedded origin, with its bridge.

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <cstdint>
#include <memory>
#include <span>

#include "bridge.h"
#include "gobject_ptr.h"
#include "host/core/context.h"
#include "print_request.h"

namespace tvh::host {

struct WindowOptions {
  bool controlled_by_automation = false;
  std::span<const std::uint8_t> icon_png;
  // Told of the page's print requests (under automation they open no dialog).
  std::function<void(const PrintRequest&)> on_print;
};

class MainWindow {
 public:
  // Creates, shows and loads the window; `on_closed` runs when the window is destroyed.
  MainWindow(const WindowConfig& config, WebKitWebContext* context, const WindowOptions& options,
             Bridge::CallHandler on_call, std::function<void()> on_closed);
  ~MainWindow();
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;

  WebKitWebView* view() const { return view_; }
  Bridge& bridge() { return *bridge_; }
  const std::string& label() const { return label_; }
  void close();

 private:
  std::string label_;
  GtkWidget* window_ = nullptr;  // owned by GTK's toplevel list until destroyed
  WebKitWebView* view_ = nullptr;
  GObjectPtr<WebKitUserContentManager> content_;
  std::unique_ptr<Bridge> bridge_;
  std::function<void()> on_closed_;
  gulong destroy_signal_ = 0;
};

}  // namespace tvh::host
