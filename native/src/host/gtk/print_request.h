#pragma once
// The page's print requests: window.print() from the page or from a frame of it (the page
// prints its report cards and code sheets from a hidden frame). WebKit shows the GTK print
// dialog for the frame that asked, over the window; the host first sets A4 pages. Under
// automation no one can answer a modal dialog, so the request is only reported. (A page driven by
// WebDriver never gets this far: WebKit drops window.print() in a page under automation, so
// window tests see the page's print call, not this signal.)

#include <webkit2/webkit2.h>

#include <functional>
#include <string>

namespace tvh::host {

// The event the page hears a print request by, with {pageTitle, paper}.
inline constexpr char kPrintRequestedEvent[] = "print-requested";

struct PrintRequest {
  std::string page_title;  // the window's page, "" when it has none
  std::string paper;       // the paper the dialog opens with (GTK's name, "iso_a4")
};

struct PrintPolicy {
  // Reports the request and answers it without a dialog (end-to-end tests).
  bool answer_without_dialog = false;
  // Told of every request, before the dialog opens.
  std::function<void(const PrintRequest&)> on_request;
};

// Connects the handling to the view's "print" signal; the policy lives as long as the view.
void decide_print_requests(WebKitWebView* view, PrintPolicy policy);

}  // namespace tvh::host
