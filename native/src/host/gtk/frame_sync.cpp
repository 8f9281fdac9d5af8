#include "frame_sync.h"

#ifdef GDK_WINDOWING_X11
#include <gdk/gdkx.h>
#endif

namespace tvh::host {

bool skip_frame_sync_without_window_manager(GtkWidget* toplevel) {
#ifdef GDK_WINDOWING_X11
  GdkWindow* window = gtk_widget_get_window(toplevel);
  if (!window || !GDK_IS_X11_WINDOW(window)) return false;
  // GDK keeps the answer while a window manager runs; without one it asks again on every call,
  // which is what this check costs once here instead of once per frame.
  if (gdk_x11_screen_supports_net_wm_hint(gdk_window_get_screen(window),
                                          gdk_atom_intern_static_string("_NET_WM_FRAME_DRAWN")))
    return false;
  gdk_x11_window_set_frame_sync_enabled(window, FALSE);
  return true;
#else
  (void)toplevel;
  return false;
#endif
}

}  // namespace tvh::host
