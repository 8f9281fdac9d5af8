/*
 * Translates a directory name into a path, from the application's AppDirs or from GLib's view of
 * the user's directories. Names are case-sensitive, and an unknown one is an error. No directory
 * is created or checked for existence.
 */
#include "base_directory.h"

#include <glib.h>

#include <map>

namespace tvh::host::path_plugin {
namespace {

// Turns a null or empty GLib answer into an error naming the directory; building a path from a
// null pointer would be undefined.
Result<std::filesystem::path> present(const gchar* dir, const std::string& name) {
  if (!dir || !*dir) return make_error("the " + name + " directory is not known on this computer");
  return std::filesystem::path(dir);
}

}  // namespace

Result<std::filesystem::path> base_directory(const std::string& name, const AppDirs& dirs) {
  if (name == "AppData") return dirs.data_dir;
  if (name == "AppConfig") return dirs.config_dir;
  if (name == "AppLocalData") return dirs.local_data_dir;
  // Takes the last part of the config directory as the folder name: with ~/.cache and
  // ~/.config/app the result is ~/.cache/app.
  if (name == "AppCache")
    return std::filesystem::path(g_get_user_cache_dir()) / dirs.config_dir.filename();
  if (name == "AppLog") return dirs.data_dir / "logs";
  if (name == "Home") return present(g_get_home_dir(), name);
  if (name == "Temp") return present(g_get_tmp_dir(), name);
  if (name == "Config") return present(g_get_user_config_dir(), name);
  if (name == "Data") return present(g_get_user_data_dir(), name);
  if (name == "Cache") return present(g_get_user_cache_dir(), name);
  static const std::map<std::string, GUserDirectory> special = {
      {"Desktop", G_USER_DIRECTORY_DESKTOP},     {"Document", G_USER_DIRECTORY_DOCUMENTS},
      {"Download", G_USER_DIRECTORY_DOWNLOAD},   {"Picture", G_USER_DIRECTORY_PICTURES},
      {"Audio", G_USER_DIRECTORY_MUSIC},         {"Video", G_USER_DIRECTORY_VIDEOS},
      {"Public", G_USER_DIRECTORY_PUBLIC_SHARE}, {"Template", G_USER_DIRECTORY_TEMPLATES},
  };
  // GLib returns null for a special directory that is not set up, which present() reports.
  if (auto it = special.find(name); it != special.end())
    return present(g_get_user_special_dir(it->second), name);
  return make_error("unknown base directory \"" + name + "\"");
}

}  // namespace tvh::host::path_plugin
