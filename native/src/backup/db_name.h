#pragma once
// A database name becomes a file name ("<name>.db", "<name>-<millis>.tarvenbackup"), so only
// names that cannot climb out of their folder or hide a separator are accepted.

#include <string_view>

#include "host/core/result.h"

namespace tvh::backup {

// Accepts [A-Za-z0-9_-]+; anything else fails with a sentence naming the rule.
Result<void> validate_db_name(std::string_view db_name);

}  // namespace tvh::backup
