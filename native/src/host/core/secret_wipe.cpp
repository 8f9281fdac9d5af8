#include "secret_wipe.h"

#include <string.h>

#include <vector>

namespace tvh::host {

void wipe_bytes(void* data, std::size_t size) {
  // explicit_bzero is not removed by the optimiser, unlike a memset of memory about to die.
  if (data && size > 0) ::explicit_bzero(data, size);
}

void wipe(std::string& text) {
  wipe_bytes(text.data(), text.size());
  text.clear();
}

void wipe_strings(Json& value) {
  // A worklist rather than recursion: the value may be as deep as the input allowed.
  std::vector<Json*> pending{&value};
  while (!pending.empty()) {
    Json* v = pending.back();
    pending.pop_back();
    if (v->is_string()) {
      wipe(v->get_ref<std::string&>());
    } else if (v->is_structured()) {
      for (auto& child : *v) pending.push_back(&child);
    }
  }
}

}  // namespace tvh::host
