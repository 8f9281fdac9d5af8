#pragma once
// Overwriting text that may hold a secret before its memory is given back. What is not
// overwritten here (the page's own copy, scratch buffers a library freed while it worked) is
// out of this process's reach; each caller says precisely which copies it wipes.

#include <cstddef>
#include <string>

#include "json.h"

namespace tvh::host {

void wipe_bytes(void* data, std::size_t size);
// Every character of `text` is overwritten, then it is emptied.
void wipe(std::string& text);
// Every string value (not the keys) anywhere inside `value`; the structure stays as it was,
// with empty strings.
void wipe_strings(Json& value);

}  // namespace tvh::host
