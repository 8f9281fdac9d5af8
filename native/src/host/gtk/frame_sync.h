#pragma once
// Frame synchronisation of a top-level window with the window manager (X11).

#include <gtk/gtk.h>

namespace tvh::host {

// Turns the window's frame synchronisation off when no window manager on the screen offers it
// (_NET_WM_FRAME_DRAWN). GDK would otherwise ask the X server on every frame whether a window
// manager has appeared since: a synchronous round trip that holds the main thread, and with it
// every bridge reply, behind the drawing of each animation frame. Where the window manager
// offers it (and on other display servers) nothing changes. Call once, on a realised window;
// answers whether synchronisation was turned off.
bool skip_frame_sync_without_window_manager(GtkWidget* toplevel);

}  // namespace tvh::host
