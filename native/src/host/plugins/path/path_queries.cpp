/*
 * Works out paths as plain strings, splitting and rejoining them at '/'. resolve puts the current
 * directory in front of the parts and hands them to join, which glues them together and leaves the
 * clean-up to normalize. basename and extname both start from last_component, while dirname trims
 * slashes itself and leaves "." and ".." parts as they are.
 */
#include "path_queries.h"

#include <unistd.h>

#include <filesystem>

namespace tvh::host::path_plugin {
namespace {

std::string last_component(const std::string& path) {
  std::string p = path;
  while (p.size() > 1 && p.back() == '/') p.pop_back();
  // The loop above stops at one character, so the root is still "/" here and has no last
  // component.
  if (p == "/") return "";
  const auto slash = p.rfind('/');
  return slash == std::string::npos ? p : p.substr(slash + 1);
}

}  // namespace

std::string normalize(const std::string& path) {
  const bool absolute = !path.empty() && path[0] == '/';
  std::vector<std::string> parts;
  std::size_t i = 0;
  // After a trailing slash i equals the size: the last part is then empty and gets dropped.
  while (i <= path.size()) {
    const auto slash = path.find('/', i);
    const std::string part =
        path.substr(i, slash == std::string::npos ? std::string::npos : slash - i);
    if (part == "..") {
      // A ".." cancels the part before it unless that is itself a kept "..": "../a/../../b"
      // becomes "../../b".
      if (!parts.empty() && parts.back() != "..")
        parts.pop_back();
      else if (!absolute)
        parts.push_back(part);
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    if (slash == std::string::npos) break;
    i = slash + 1;
  }
  std::string out = absolute ? "/" : "";
  for (std::size_t k = 0; k < parts.size(); ++k) out += (k ? "/" : "") + parts[k];
  return out.empty() ? "." : out;
}

std::string join(const std::vector<std::string>& parts) {
  std::string out;
  for (const auto& part : parts) {
    if (part.empty()) continue;
    // With out at "/", the next part makes "//part"; normalize folds the double slash.
    if (part[0] == '/' || out.empty())
      out = part;
    else
      out += "/" + part;
  }
  return normalize(out);
}

std::string resolve(const std::vector<std::string>& parts) {
  std::error_code ec;
  std::vector<std::string> all{std::filesystem::current_path(ec).string()};
  all.insert(all.end(), parts.begin(), parts.end());
  return join(all);
}

std::string dirname(const std::string& path) {
  std::string p = path;
  while (p.size() > 1 && p.back() == '/') p.pop_back();
  const auto slash = p.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  // "/a//b" is cut to "/a/" here, then trimmed to "/a".
  p.resize(slash);
  while (p.size() > 1 && p.back() == '/') p.pop_back();
  return p;
}

std::string basename(const std::string& path, const std::string& ext) {
  std::string name = last_component(path);
  // The strict comparison keeps a name that is nothing but the extension: ".txt" with ext ".txt"
  // stays ".txt".
  if (!ext.empty() && name.size() > ext.size() && name.ends_with(ext))
    name.resize(name.size() - ext.size());
  return name;
}

std::string extname(const std::string& path) {
  const std::string name = last_component(path);
  const auto dot = name.rfind('.');
  // A leading dot starts a hidden name, not an extension: ".bashrc" gives "", "a.tar.gz" gives
  // "gz".
  if (dot == std::string::npos || dot == 0) return "";
  return name.substr(dot + 1);
}

bool is_absolute(const std::string& path) { return !path.empty() && path[0] == '/'; }

}  // namespace tvh::host::path_plugin
