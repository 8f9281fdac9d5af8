#pragma once
// File names and paths on Linux are bytes; JSON texts sent to the page must be UTF-8.

#include <string>
#include <string_view>

namespace tvh::host {

bool is_valid_utf8(std::string_view bytes);

// Each maximal invalid subsequence becomes one U+FFFD, as the Unicode recommendation says.
std::string utf8_lossy(std::string_view bytes);

}  // namespace tvh::host
