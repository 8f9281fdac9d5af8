#pragma once
// Moves work onto the GTK main thread, the only thread that touches GTK, WebKit and JSC.

#include <functional>

namespace tvh::host {

// Runs `fn` on the main loop: at once when called there, otherwise as an idle callback
// (callbacks posted from one thread run in the order they were posted).
void on_main_thread(std::function<void()> fn);

}  // namespace tvh::host
