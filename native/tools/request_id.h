#pragma once
// Finding the "id" of a request line that could not be read as a whole, so that its error
// answer still reaches the caller waiting for that id.

#include <string_view>

#include "host/core/json.h"

namespace tvh::tools {

// The top-level "id" when it is a number, text, boolean or null; null when there is none or
// the text gives out before it. A value the parser cannot read (a number such as 1e400) is
// stepped over, so an "id" after it is found too.
Json request_id(std::string_view line);

}  // namespace tvh::tools
