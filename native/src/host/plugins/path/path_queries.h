#pragma once
// Path arithmetic on text, POSIX rules, without touching the file system.

#include <string>
#include <vector>

#include "host/core/result.h"

namespace tvh::host::path_plugin {

// "a//b/./c/../d/" → "a/b/d"; "" → "."; ".." above the root of an absolute path stays at "/".
std::string normalize(const std::string& path);
// Joins the parts (an absolute part restarts the path) and normalizes the result.
std::string join(const std::vector<std::string>& parts);
// Like join, from the current directory, so the result is absolute.
std::string resolve(const std::vector<std::string>& parts);
std::string dirname(const std::string& path);
// The last component; `ext`, when given and matching its end, is cut off.
std::string basename(const std::string& path, const std::string& ext = "");
// The extension of the last component without its dot ("" when there is none).
std::string extname(const std::string& path);
bool is_absolute(const std::string& path);

}  // namespace tvh::host::path_plugin
