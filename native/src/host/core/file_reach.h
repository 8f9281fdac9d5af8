#pragma once
// Where an application command (backups, copies) may read or write on the page's behalf: a
// file the user picked in a dialog of this run, anything inside a folder they picked, or
// anything inside the application's own folders. The page names the path, so every path is
// checked here before a command touches it; nothing else on the disk is reachable through
// these commands, whatever the page asks.

#include <filesystem>
#include <string>

#include "app_dirs.h"
#include "durable_file.h"
#include "fs_scope.h"
#include "result.h"

namespace tvh::host {

// A place a command may write a new file, resolved.
struct WriteTarget {
  std::filesystem::path path;
  // `replace` only for the very file the user picked in a save dialog (which asked them
  // before replacing it); every other target must be new, and stays new up to the write.
  Existing existing = Existing::keep;
};

// A file or folder to read or to create things in: an absolute path without ".." inside the
// reach described above, answered resolved; otherwise "forbidden path: <requested>".
Result<std::filesystem::path> reach_path(const FsScope& scope, const AppDirs& dirs,
                                         const std::string& requested);

// Refuses a name that is a symbolic link: a write would replace the link or, through it,
// reach elsewhere.
Result<void> refuse_symbolic_link(const std::string& requested);

// A file to write, as reach_path and refuse_symbolic_link, and further: an existing file the
// user did not pick is refused.
Result<WriteTarget> reach_write_target(const FsScope& scope, const AppDirs& dirs,
                                       const std::string& requested);

}  // namespace tvh::host
