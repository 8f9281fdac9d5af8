/*
 * Tries the URL against a fixed list of patterns and stops at the first match; a scheme outside
 * it, such as "file:", is refused.
 */
#include "url_scope.h"

#include <array>

#include "host/core/acl.h"

namespace tvh::host::opener {

bool url_allowed(std::string_view url) {
  static constexpr std::array<std::string_view, 4> kAllow = {"mailto:*", "tel:*", "http://*",
                                                             "https://*"};
  for (auto pattern : kAllow)
    if (glob_match(pattern, url)) return true;
  return false;
}

}  // namespace tvh::host::opener
