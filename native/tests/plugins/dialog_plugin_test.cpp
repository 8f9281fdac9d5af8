/*
 * Drives the dialog plugin through real GTK file choosers and then asks the fs plugin which paths
 * became readable or writable. Both plugins are initialised with the same `app_`, so a path
 * granted by the dialog shows up in later file commands. A test calls `start`, waits for the
 * chooser, responds to it and then waits for `answer_`, which the responder fills in. The test
 * thread is also the GTK thread, so each of those waits has to keep the main loop turning. Without
 * a display the tests are skipped.
 */
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>

#include "host/core/fs_scope.h"
#include "host/plugins/dialog/dialog_plugin.h"
#include "host/plugins/fs/fs_plugin.h"
#include "plugin_call.h"

namespace tvh::test {
namespace {

namespace fs = std::filesystem;

// Runs the GTK main loop until `done` holds, or gives up after a minute.
template <typename F>
bool pump_until(F done) {
  // A ceiling, not a pause: a chooser reading a folder on a busy machine may take seconds.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  // The condition is tested before the clock, so one that already holds returns true without a
  // single loop iteration.
  while (!done()) {
    if (std::chrono::steady_clock::now() > until) return false;
    // FALSE keeps the call from blocking; a blocking iteration could sleep past the deadline when
    // no event arrives.
    g_main_context_iteration(nullptr, FALSE);
  }
  return true;
}

// Finds the chooser by scanning GTK's own list of toplevel windows. Returns a borrowed pointer, or
// null when no chooser is visible; with several visible, the last in the list wins.
GtkFileChooserDialog* open_chooser() {
  GtkFileChooserDialog* found = nullptr;
  GList* toplevels = gtk_window_list_toplevels();
  for (GList* l = toplevels; l; l = l->next)
    if (GTK_IS_FILE_CHOOSER_DIALOG(l->data) && gtk_widget_get_visible(GTK_WIDGET(l->data)))
      found = GTK_FILE_CHOOSER_DIALOG(l->data);
  // Frees only the list cells; the windows stay with GTK.
  g_list_free(toplevels);
  return found;
}

// GTK hands over an allocated string, or null while nothing is selected. Null becomes an empty
// string, which differs from every path the tests wait for.
std::string chooser_filename(GtkFileChooserDialog* d) {
  gchar* name = gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(d));
  std::string out = name ? name : "";
  g_free(name);
  return out;
}

class DialogPluginTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip here leaves `window_` null, and TearDown still runs afterwards.
    if (!gtk_init_check(nullptr, nullptr)) GTEST_SKIP() << "no display (run under xvfb-run)";
    // Canonical, because the tests compare whole path strings and the temporary folder may itself
    // be reached through a link.
    root_ = fs::canonical(tmp_.path());
    fs::create_directories(root_ / "imports");
    std::ofstream(root_ / "imports" / "students.xlsx") << "xlsx bytes";
    std::ofstream(root_ / "other.txt") << "other";
    window_ = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_widget_show(window_);
    dialog_->init(app_);
    files_->init(app_);
  }
  void TearDown() override {
    // Null after a skipped set-up, or when the test has already destroyed the window itself.
    if (window_) gtk_widget_destroy(window_);
  }

  // Starts a dialog command; the answer lands in `answer_`.
  void start(const std::string& command, Json args) {
    // Clears the previous answer, so that waiting for `has_value()` can only be satisfied by this
    // command.
    answer_.reset();
    host::Invocation inv{"plugin:dialog|" + command, std::move(args),
                         host::Responder([this](Result<Json> r) { answer_ = std::move(r); }),
                         std::nullopt};
    ASSERT_TRUE(dialog_->handle(command, inv, app_));
  }
  // Gives null after a timeout, so callers assert on the result before using it.
  GtkFileChooserDialog* wait_for_chooser() {
    GtkFileChooserDialog* d = nullptr;
    EXPECT_TRUE(pump_until([&] { return (d = open_chooser()) != nullptr; }));
    return d;
  }
  // Selects `p` in the chooser, accepts, and returns once the plugin has answered.
  void pick(GtkFileChooserDialog* d, const fs::path& p) {
    ASSERT_TRUE(pump_until([&] {
      // The chooser loads folders asynchronously and may not take a selection at once, so the name
      // is set again on each pass until it is reported back. Accepting earlier could answer with
      // another path or none.
      if (chooser_filename(d) != p.string())
        gtk_file_chooser_set_filename(GTK_FILE_CHOOSER(d), p.c_str());
      return chooser_filename(d) == p.string();
    })) << p;
    gtk_dialog_response(GTK_DIALOG(d), GTK_RESPONSE_ACCEPT);
    ASSERT_TRUE(pump_until([&] { return answer_.has_value(); }));
  }
  Result<Json> read(const fs::path& p) {
    return call_plugin(*files_, app_, "read_file", {{"path", p.string()}});
  }

  // Declared before `app_`, whose directories are built from its path, and therefore destroyed
  // after the app and the plugins.
  TempDir tmp_;
  FakeApp app_{dirs_under(tmp_.path())};
  std::unique_ptr<host::Plugin> dialog_ = host::make_dialog_plugin();
  std::unique_ptr<host::Plugin> files_ = host::make_fs_plugin();
  fs::path root_;
  GtkWidget* window_ = nullptr;
  std::optional<Result<Json>> answer_;
};

TEST_F(DialogPluginTest, OpenIsModalOnTheMainWindowAndThePickedFileJoinsTheScope) {
  const auto file = root_ / "imports" / "students.xlsx";
  // Refused before the dialog, so the later success can only come from the pick.
  ASSERT_FALSE(read(file).ok());
  start("open", {{"options",
                  {{"title", "Import students"},
                   {"multiple", false},
                   {"directory", false},
                   {"filters", {{{"name", "Spreadsheets"}, {"extensions", {"xlsx", "csv"}}}}}}}});
  auto* d = wait_for_chooser();
  ASSERT_NE(d, nullptr);
  EXPECT_STREQ(gtk_window_get_title(GTK_WINDOW(d)), "Import students");
  EXPECT_EQ(gtk_window_get_transient_for(GTK_WINDOW(d)), GTK_WINDOW(window_));
  EXPECT_TRUE(gtk_window_get_modal(GTK_WINDOW(d)));
  EXPECT_EQ(gtk_file_chooser_get_action(GTK_FILE_CHOOSER(d)), GTK_FILE_CHOOSER_ACTION_OPEN);
  pick(d, file);
  ASSERT_TRUE(answer_->ok());
  EXPECT_EQ(answer_->value(), file.string());
  EXPECT_TRUE(read(file).ok());
  // Picking one file must not open up others under the same root.
  auto sibling = read(root_ / "other.txt");
  ASSERT_FALSE(sibling.ok());
  EXPECT_EQ(sibling.error(), "forbidden path: " + (root_ / "other.txt").string());
}

TEST_F(DialogPluginTest, CancelAnswersNullAndAllowsNothing) {
  start("open", {{"title", "Restore a backup"}});
  auto* d = wait_for_chooser();
  ASSERT_NE(d, nullptr);
  gtk_dialog_response(GTK_DIALOG(d), GTK_RESPONSE_CANCEL);
  ASSERT_TRUE(pump_until([&] { return answer_.has_value(); }));
  ASSERT_TRUE(answer_->ok());
  // Cancelling counts as a success whose value is JSON null, not as an error.
  EXPECT_EQ(answer_->value(), nullptr);
  EXPECT_FALSE(read(root_ / "other.txt").ok());
}

TEST_F(DialogPluginTest, ClosingTheMainWindowUnderTheDialogAnswersNull) {
  start("save", {{"title", "Save"}});
  ASSERT_NE(wait_for_chooser(), nullptr);
  gtk_widget_destroy(window_);
  // Stops TearDown from destroying the same window a second time.
  window_ = nullptr;
  ASSERT_TRUE(pump_until([&] { return answer_.has_value(); }));
  ASSERT_TRUE(answer_->ok());
  EXPECT_EQ(answer_->value(), nullptr);
  EXPECT_EQ(open_chooser(), nullptr);
}

TEST_F(DialogPluginTest, APickedFolderCoversWhatIsInsideIt) {
  start("open", {{"options", {{"directory", true}}}});
  auto* d = wait_for_chooser();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(gtk_file_chooser_get_action(GTK_FILE_CHOOSER(d)),
            GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER);
  pick(d, root_ / "imports");
  ASSERT_TRUE(answer_->ok());
  EXPECT_EQ(answer_->value(), (root_ / "imports").string());
  // The file was never picked itself; the grant on its folder covers it.
  EXPECT_TRUE(read(root_ / "imports" / "students.xlsx").ok());
  EXPECT_FALSE(read(root_ / "other.txt").ok());
}

TEST_F(DialogPluginTest, SaveAnswersThePathAndMakesItWritable) {
  const auto target = root_ / "exports" / "register.pdf";
  // Only the parent folder exists; the target is a new file.
  fs::create_directories(target.parent_path());
  start("save", {{"options", {{"title", "Save register"}, {"defaultPath", target.string()}}}});
  auto* d = wait_for_chooser();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(gtk_file_chooser_get_action(GTK_FILE_CHOOSER(d)), GTK_FILE_CHOOSER_ACTION_SAVE);
  // Does not use `pick`, which would set the name itself and hide whether `defaultPath` was
  // applied.
  ASSERT_TRUE(pump_until([&] { return chooser_filename(d) == target.string(); }))
      << chooser_filename(d);
  gtk_dialog_response(GTK_DIALOG(d), GTK_RESPONSE_ACCEPT);
  ASSERT_TRUE(pump_until([&] { return answer_.has_value(); }));
  ASSERT_TRUE(answer_->ok());
  EXPECT_EQ(answer_->value(), target.string());
  auto written =
      call_plugin(*files_, app_, "write_file", {{"path", target.string()}, {"data", "JVBERg=="}});
  ASSERT_TRUE(written.ok()) << written.error();
  // Eight Base64 characters stand for 6 bytes, less 2 for the two padding signs, which leaves 4.
  EXPECT_EQ(fs::file_size(target), 4u);
}

TEST_F(DialogPluginTest, BadOptionsAreRefusedWithoutADialog) {
  start("open", {{"options", {{"multiple", "yes"}}}});
  // No pumping here: the refusal must already be there when `handle` returns.
  ASSERT_TRUE(answer_.has_value());
  ASSERT_FALSE(answer_->ok());
  EXPECT_EQ(answer_->error(),
            "invalid args `multiple` for command `plugin:dialog|open`: expected true or false");
  EXPECT_EQ(open_chooser(), nullptr);
  host::Invocation inv{"plugin:dialog|message", Json::object(),
                       host::Responder([](Result<Json>) {}), std::nullopt};
  // A command the plugin does not know is reported by `handle` returning false, not through the
  // responder.
  EXPECT_FALSE(dialog_->handle("message", inv, app_));
}

}  // namespace
}  // namespace tvh::test
