#pragma once
// The URLs the opener may hand to the desktop: mail, telephone and web links only.

#include <string_view>

namespace tvh::host::opener {

// Glob match where '*' stands for any run of characters (case-sensitive, like the patterns).
bool glob_match(std::string_view pattern, std::string_view text);
// True when `url` matches one of "mailto:*", "tel:*", "http://*", "https://*".
bool url_allowed(std::string_view url);

}  // namespace tvh::host::opener
