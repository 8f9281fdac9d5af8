#include "os_error.h"

#include <system_error>

namespace tvh::host {

// std::system_category is thread-safe, unlike strerror.
std::string os_error_text(int errno_value) { return std::system_category().message(errno_value); }

}  // namespace tvh::host
