/*
 * Scans a device folder for a renderD* entry that access() grants for both reading and writing; a
 * folder that cannot be opened gives the end iterator, hence false.
 */
#include "gpu_render_node.h"

#include <unistd.h>

#include <string_view>
#include <system_error>

namespace tvh::host {

bool has_gpu_render_node(const std::filesystem::path& dri_dir) {
  std::error_code ec;
  for (std::filesystem::directory_iterator it(dri_dir, ec), end; !ec && it != end;
       it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (std::string_view(name).starts_with("renderD") &&
        ::access(it->path().c_str(), R_OK | W_OK) == 0)
      return true;
  }
  return false;
}

}  // namespace tvh::host
