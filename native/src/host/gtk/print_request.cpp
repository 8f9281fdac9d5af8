#include "print_request.h"

#include "gobject_ptr.h"

namespace tvh::host {
namespace {

gboolean on_print(WebKitWebView* view, WebKitPrintOperation* operation, gpointer data) {
  const auto* policy = static_cast<const PrintPolicy*>(data);
  // Schools print on A4; GTK's own default follows the locale, often US Letter.
  GObjectPtr<GtkPageSetup> setup(gtk_page_setup_new());
  GtkPaperSize* a4 = gtk_paper_size_new(GTK_PAPER_NAME_A4);
  gtk_page_setup_set_paper_size_and_default_margins(setup.get(), a4);
  gtk_paper_size_free(a4);
  webkit_print_operation_set_page_setup(operation, setup.get());

  if (policy->on_request) {
    const gchar* title = webkit_web_view_get_title(view);
    GtkPageSetup* chosen = webkit_print_operation_get_page_setup(operation);
    GtkPaperSize* paper = chosen ? gtk_page_setup_get_paper_size(chosen) : nullptr;
    policy->on_request(
        PrintRequest{title ? title : "", paper ? gtk_paper_size_get_name(paper) : ""});
  }
  // FALSE lets WebKit run the dialog itself, over the window: only its own handler prints the
  // frame that asked (an operation's public run_dialog prints the main frame, the whole
  // window, never the hidden frame holding the card).
  return policy->answer_without_dialog ? TRUE : FALSE;
}

}  // namespace

void decide_print_requests(WebKitWebView* view, PrintPolicy policy) {
  g_signal_connect_data(
      view, "print", G_CALLBACK(on_print), new PrintPolicy(std::move(policy)),
      [](gpointer data, GClosure*) { delete static_cast<PrintPolicy*>(data); }, GConnectFlags{});
}

}  // namespace tvh::host
