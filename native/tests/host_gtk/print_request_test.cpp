// The page's print requests in a real web view under Xvfb: window.print() from the page and
// from a hidden frame (as the report card prints) reach the host's handler, which sets A4 pages
// and, under automation, answers without opening a dialog.

#include "host/gtk/print_request.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <string>
#include <vector>

namespace tvh::host {
namespace {

struct PrintSeen {
  std::vector<PrintRequest> requests;
};

// Loads `html` and runs the loop until a print request arrives (or 30 s pass).
PrintSeen print_page_from(const std::string& html) {
  PrintSeen seen;
  GList* before = gtk_window_list_toplevels();
  const guint others = g_list_length(before);
  g_list_free(before);
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  auto* view = WEBKIT_WEB_VIEW(webkit_web_view_new());
  gtk_container_add(GTK_CONTAINER(window), GTK_WIDGET(view));
  decide_print_requests(view, PrintPolicy{true, [&seen](const PrintRequest& request) {
                                            seen.requests.push_back(request);
                                            gtk_main_quit();
                                          }});
  webkit_web_view_load_html(view, html.c_str(), "http://localhost/");
  gtk_widget_show_all(window);
  const guint timeout = g_timeout_add_seconds(
      30,
      [](gpointer) -> gboolean {
        gtk_main_quit();
        return G_SOURCE_REMOVE;
      },
      nullptr);
  gtk_main();
  g_source_remove(timeout);
  // A dialog would be one more top-level window than the page's.
  GList* toplevels = gtk_window_list_toplevels();
  EXPECT_EQ(g_list_length(toplevels), others + 1) << "a window other than the page's opened";
  g_list_free(toplevels);
  gtk_widget_destroy(window);
  return seen;
}

struct PrintCase {
  const char* name;
  const char* html;
};

class PrintRequestTest : public testing::TestWithParam<PrintCase> {};

TEST_P(PrintRequestTest, ReachesTheHostOnA4WithoutADialog) {
  ASSERT_TRUE(gtk_init_check(nullptr, nullptr));
  const PrintSeen seen = print_page_from(GetParam().html);
  ASSERT_EQ(seen.requests.size(), 1u) << "the print request never reached the host";
  EXPECT_EQ(seen.requests[0].page_title, "Report card");
  EXPECT_EQ(seen.requests[0].paper, GTK_PAPER_NAME_A4);
}

INSTANTIATE_TEST_SUITE_P(
    Sources, PrintRequestTest,
    testing::Values(
        PrintCase{"the_page",
                  "<title>Report card</title><p>Card</p>"
                  "<script>setTimeout(() => window.print(), 100);</script>"},
        // The report card's way: a 1 x 1 frame off the screen, written and then printed.
        PrintCase{"a_hidden_frame",
                  "<title>Report card</title><script>setTimeout(() => {"
                  "const f = document.createElement('iframe');"
                  "f.style.cssText = 'position:fixed;left:-10000px;width:1px;height:1px;border:0';"
                  "document.body.appendChild(f);"
                  "f.contentDocument.open(); f.contentDocument.write('<p>Card</p>');"
                  "f.contentDocument.close();"
                  "setTimeout(() => { f.contentWindow.focus(); f.contentWindow.print(); }, 100);"
                  "}, 100);</script>"}),
    [](const testing::TestParamInfo<PrintCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tvh::host
