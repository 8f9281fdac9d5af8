#pragma once
// The URLs the opener may hand to the desktop: mail, telephone and web links only.

#include <string_view>

namespace tvh::host::opener {

// True when `url` matches one of "mailto:*", "tel:*", "http://*", "https://*" (glob patterns,
// matched case-sensitively like the permission set's other patterns).
bool url_allowed(std::string_view url);

}  // namespace tvh::host::opener
