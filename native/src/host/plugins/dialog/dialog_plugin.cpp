/*
 * Turns a page's "open" or "save" command into a GTK file chooser that answers later, from signal
 * handlers. handle() builds and shows the chooser and returns without waiting; the responder
 * travels on in a heap-allocated PendingDialog tied to the dialog's signals. on_response() adds
 * the picked paths to the shared FsScope, resolves the call and then destroys the dialog.
 */
#include "dialog_plugin.h"

#include <gtk/gtk.h>

#include <cctype>
#include <filesystem>
#include <memory>

#include "dialog_options.h"
#include "host/core/fs_scope.h"

namespace tvh::host {
namespace {

// The application window: the one visible top-level window that is not itself a dialog.
GtkWindow* main_window() {
  GList* toplevels = gtk_window_list_toplevels();
  GtkWindow* found = nullptr;
  for (GList* l = toplevels; l; l = l->next) {
    auto* w = GTK_WINDOW(l->data);
    if (GTK_IS_DIALOG(w) || !gtk_widget_get_visible(GTK_WIDGET(w)) ||
        gtk_window_get_window_type(w) != GTK_WINDOW_TOPLEVEL || gtk_window_get_transient_for(w))
      continue;
    // The first candidate is kept as a fallback and an active window replaces it. With no
    // candidate the result is null, and the chooser opens without a parent.
    if (!found || gtk_window_is_active(w)) found = w;
  }
  // Frees the list cells only; the windows in it still belong to GTK.
  g_list_free(toplevels);
  return found;
}

// Builds a glob that ignores letter case by giving each letter a two-character class: "xlsx"
// becomes "*.[xX][lL][sS][xX]" and "7z" becomes "*.7[zZ]". Glob characters are put in brackets so
// that they match literally.
std::string case_insensitive_glob(const std::string& extension) {
  std::string pattern = "*.";
  for (char c : extension) {
    // std::isalpha is undefined for negative values, which a plain char can hold for non-ASCII
    // bytes.
    const auto u = static_cast<unsigned char>(c);
    if (std::isalpha(u)) {
      pattern += '[';
      pattern += static_cast<char>(std::tolower(u));
      pattern += static_cast<char>(std::toupper(u));
      pattern += ']';
    } else if (c == '*' || c == '?' || c == '[' || c == ']') {
      pattern += '[';
      pattern += c;
      pattern += ']';
    } else {
      pattern += c;
    }
  }
  return pattern;
}

// The lone "*" is passed through as it is; the glob builder would turn it into "*.[*]", which
// matches only names ending in a literal star.
void add_filters(GtkFileChooser* chooser, const std::vector<dialog::FileFilter>& filters) {
  for (const auto& f : filters) {
    GtkFileFilter* filter = gtk_file_filter_new();  // floating: the chooser takes it
    gtk_file_filter_set_name(filter, f.name.c_str());
    for (const auto& ext : f.extensions)
      gtk_file_filter_add_pattern(filter, ext == "*" ? "*" : case_insensitive_glob(ext).c_str());
    gtk_file_chooser_add_filter(chooser, filter);
  }
}

// Picks the start folder and, where possible, a name. The error_code overloads keep a failed
// lookup from throwing; it just counts as "no".
void apply_default_path(GtkFileChooser* chooser, const std::string& path, bool saving) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path p(path);
  if (fs::is_directory(p, ec)) {
    gtk_file_chooser_set_current_folder(chooser, p.c_str());
    return;
  }
  // The file to save need not exist: "/home/u/report.csv" opens /home/u with "report.csv" typed
  // in, and a bare "report.csv" sets the name alone.
  if (saving) {
    if (p.has_parent_path() && fs::is_directory(p.parent_path(), ec))
      gtk_file_chooser_set_current_folder(chooser, p.parent_path().c_str());
    if (p.has_filename()) gtk_file_chooser_set_current_name(chooser, p.filename().c_str());
  } else if (fs::exists(p, ec)) {
    gtk_file_chooser_set_filename(chooser, p.c_str());
  } else if (p.has_parent_path() && fs::is_directory(p.parent_path(), ec)) {
    gtk_file_chooser_set_current_folder(chooser, p.parent_path().c_str());
  }
}

// State that must outlive handle(). The closure of the "response" signal deletes it, while the
// "destroy" handler merely borrows the same pointer.
struct PendingDialog {
  Responder reply;
  std::shared_ptr<FsScope> scope;
  bool multiple;
  bool folders;
};

// Any response but ACCEPT leaves the answer null. An accepted dialog gives an array for
// `multiple`, else the first path.
void on_response(GtkDialog* dialog, gint response, gpointer data) {
  auto* pending = static_cast<PendingDialog*>(data);
  Json answer = nullptr;
  if (response == GTK_RESPONSE_ACCEPT) {
    GSList* names = gtk_file_chooser_get_filenames(GTK_FILE_CHOOSER(dialog));
    Json paths = Json::array();
    for (GSList* n = names; n; n = n->next) {
      auto* name = static_cast<gchar*>(n->data);
      // Widened before the answer goes out, so the page can use the path as soon as it learns it.
      pending->scope->allow(name, pending->folders);
      paths.push_back(std::string(name));
      g_free(name);
    }
    g_slist_free(names);
    if (pending->multiple)
      answer = paths;
    else if (!paths.empty())
      answer = paths[0];
  }
  // Answer first: destroying the dialog answers null for a dialog closed without a response.
  pending->reply.resolve(std::move(answer));
  gtk_widget_destroy(GTK_WIDGET(dialog));
}

class DialogPlugin final : public Plugin {
 public:
  std::string name() const override { return "dialog"; }

  void init(AppHandle& app) override { scope_ = fs_scope(app.state()); }

  bool handle(std::string_view command, Invocation& inv, AppHandle& app) override {
    if (command != "open" && command != "save") return false;
    // Fetches the scope here if init() has not yet supplied one.
    if (!scope_) init(app);
    auto options = dialog::parse_dialog_options(inv);
    if (!options) {
      inv.responder.reject(options.error());
      return true;
    }
    const bool saving = command == "save";
    // Saving wins over `directory`, and the flags stored in PendingDialog follow the same rule.
    const GtkFileChooserAction action = saving               ? GTK_FILE_CHOOSER_ACTION_SAVE
                                        : options->directory ? GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER
                                                             : GTK_FILE_CHOOSER_ACTION_OPEN;
    const std::string title = options->title.value_or(saving               ? "Save File"
                                                      : options->directory ? "Open Folder"
                                                                           : "Open File");
    GtkWindow* parent = main_window();
    GtkWidget* dialog =
        gtk_file_chooser_dialog_new(title.c_str(), parent, action, "_Cancel", GTK_RESPONSE_CANCEL,
                                    saving ? "_Save" : "_Open", GTK_RESPONSE_ACCEPT, nullptr);
    auto* chooser = GTK_FILE_CHOOSER(dialog);
    gtk_window_set_modal(GTK_WINDOW(dialog), TRUE);
    gtk_window_set_destroy_with_parent(GTK_WINDOW(dialog), TRUE);
    gtk_dialog_set_default_response(GTK_DIALOG(dialog), GTK_RESPONSE_ACCEPT);
    gtk_file_chooser_set_local_only(chooser, TRUE);
    // GTK does not allow multiple selection in save mode, so `multiple` is dropped there.
    gtk_file_chooser_set_select_multiple(chooser, !saving && options->multiple);
    if (saving) gtk_file_chooser_set_do_overwrite_confirmation(chooser, TRUE);
    add_filters(chooser, options->filters);
    if (options->default_path) apply_default_path(chooser, *options->default_path, saving);

    // The response handler owns the pending call; a dialog destroyed without a response (its
    // window closed under it) still answers: null, as a cancel.
    auto* pending = new PendingDialog{inv.responder, scope_, !saving && options->multiple,
                                      !saving && options->directory};
    g_signal_connect_data(
        dialog, "response", G_CALLBACK(on_response), pending,
        +[](gpointer data, GClosure*) { delete static_cast<PendingDialog*>(data); },
        GConnectFlags(0));
    g_signal_connect(dialog, "destroy", G_CALLBACK(+[](GtkWidget*, gpointer data) {
                       static_cast<PendingDialog*>(data)->reply.resolve(nullptr);
                     }),
                     pending);
    // Shown rather than run with a nested loop: control returns to the main loop, which later
    // delivers the response.
    gtk_widget_show(dialog);
    return true;
  }

 private:
  std::shared_ptr<FsScope> scope_;
};

}  // namespace

std::unique_ptr<Plugin> make_dialog_plugin() { return std::make_unique<DialogPlugin>(); }

}  // namespace tvh::host
