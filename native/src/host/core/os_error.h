#pragma once
// The operating system's own description of an errno value ("No such file or directory"),
// the detail every file error in this program ends with.

#include <string>

namespace tvh::host {

std::string os_error_text(int errno_value);

}  // namespace tvh::host
