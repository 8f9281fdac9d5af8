#include "url_scope.h"

#include <array>

namespace tvh::host::opener {

bool glob_match(std::string_view pattern, std::string_view text) {
  std::size_t p = 0, t = 0, star = std::string_view::npos, resume = 0;
  while (t < text.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      resume = t;
    } else if (p < pattern.size() && pattern[p] == text[t]) {
      ++p;
      ++t;
    } else if (star != std::string_view::npos) {
      p = star + 1;
      t = ++resume;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

bool url_allowed(std::string_view url) {
  static constexpr std::array<std::string_view, 4> kAllow = {"mailto:*", "tel:*", "http://*",
                                                             "https://*"};
  for (auto pattern : kAllow)
    if (glob_match(pattern, url)) return true;
  return false;
}

}  // namespace tvh::host::opener
