/*
 * Hands a callable to the default main context, boxed on the heap to outlive the caller and freed
 * by the destroy notifier after its single run.
 */
#include "main_thread.h"

#include <glib.h>

namespace tvh::host {

void on_main_thread(std::function<void()> fn) {
  auto* boxed = new std::function<void()>(std::move(fn));
  g_main_context_invoke_full(
      nullptr, G_PRIORITY_DEFAULT,
      [](gpointer p) -> gboolean {
        (*static_cast<std::function<void()>*>(p))();
        return G_SOURCE_REMOVE;
      },
      boxed, [](gpointer p) { delete static_cast<std::function<void()>*>(p); });
}

}  // namespace tvh::host
