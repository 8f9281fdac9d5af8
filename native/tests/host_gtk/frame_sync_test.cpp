// Frame synchronisation without a window manager (the tests' Xvfb has none): once turned off,
// the window's frames no longer ask the X server whether a window manager has appeared.
//
// This program counts those questions by standing in for XGetWindowProperty (GDK calls it
// through the dynamic linker, so this definition is the one it reaches) and passing every call
// on to the real one.

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include "host/gtk/frame_sync.h"
// Xlib's macros (None, Bool) would clash with GoogleTest's names: it comes last.
#include <gdk/gdkx.h>

namespace {

int wm_check_queries = 0;  // main thread only, as GDK is

}  // namespace

extern "C" int XGetWindowProperty(Display* display, ::Window window, Atom property, long offset,
                                  long length, Bool remove, Atom type, Atom* actual_type,
                                  int* actual_format, unsigned long* items, unsigned long* after,
                                  unsigned char** data) {
  using Real = int (*)(Display*, ::Window, Atom, long, long, Bool, Atom, Atom*, int*,
                       unsigned long*, unsigned long*, unsigned char**);
  static const auto real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "XGetWindowProperty"));
  if (property == XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True)) ++wm_check_queries;
  return real(display, window, property, offset, length, remove, type, actual_type, actual_format,
              items, after, data);
}

namespace tvh::host {
namespace {

struct FrameRun {
  int frames_left = 0;
  bool timed_out = false;
};

bool window_manager_offers_frame_sync(GtkWidget* window) {
  return gdk_x11_screen_supports_net_wm_hint(gtk_widget_get_screen(window),
                                             gdk_atom_intern_static_string("_NET_WM_FRAME_DRAWN"));
}

// Draws `frames` frames of a window that repaints itself on every frame, and answers how many
// times the window-manager question went to the X server meanwhile.
int wm_questions_while_drawing(GtkWidget* window, int frames) {
  GtkWidget* area = gtk_drawing_area_new();
  gtk_container_add(GTK_CONTAINER(window), area);
  gtk_widget_add_tick_callback(
      area,
      [](GtkWidget* widget, GdkFrameClock*, gpointer) -> gboolean {
        gtk_widget_queue_draw(widget);
        return G_SOURCE_CONTINUE;
      },
      nullptr, nullptr);
  gtk_widget_show_all(window);

  FrameRun run{frames};
  GdkFrameClock* clock = gtk_widget_get_frame_clock(window);
  const gulong painted =
      g_signal_connect_swapped(clock, "after-paint", G_CALLBACK(+[](FrameRun* r) {
                                 if (--r->frames_left == 0) gtk_main_quit();
                               }),
                               &run);
  const guint guard = g_timeout_add_seconds(
      60,
      [](gpointer r) -> gboolean {
        static_cast<FrameRun*>(r)->timed_out = true;
        gtk_main_quit();
        return G_SOURCE_REMOVE;
      },
      &run);
  wm_check_queries = 0;
  gtk_main();
  if (!run.timed_out) g_source_remove(guard);
  g_signal_handler_disconnect(clock, painted);
  EXPECT_FALSE(run.timed_out) << "the window stopped drawing frames";
  return wm_check_queries;
}

class FrameSync : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!gtk_init_check(nullptr, nullptr)) GTEST_SKIP() << "no display";
    if (!GDK_IS_X11_DISPLAY(gdk_display_get_default())) GTEST_SKIP() << "not an X11 display";
    window_ = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_default_size(GTK_WINDOW(window_), 320, 200);
    gtk_widget_realize(window_);
    if (window_manager_offers_frame_sync(window_))
      GTEST_SKIP() << "a window manager on this display offers frame synchronisation";
  }
  void TearDown() override {
    if (window_) gtk_widget_destroy(window_);
  }
  GtkWidget* window_ = nullptr;
};

TEST_F(FrameSync, TheCountSeesTheWindowManagerQuestion) {
  // Without a window manager GDK asks the server each time: the count below is not vacuous.
  wm_check_queries = 0;
  window_manager_offers_frame_sync(window_);
  EXPECT_EQ(wm_check_queries, 1);
}

TEST_F(FrameSync, FramesAskTheXServerNothingOnceTurnedOff) {
  EXPECT_TRUE(skip_frame_sync_without_window_manager(window_));
  EXPECT_EQ(wm_questions_while_drawing(window_, 20), 0);
}

TEST_F(FrameSync, AWindowNotYetRealisedIsLeftAlone) {
  GtkWidget* unrealised = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  EXPECT_FALSE(skip_frame_sync_without_window_manager(unrealised));
  gtk_widget_destroy(unrealised);
}

}  // namespace
}  // namespace tvh::host
