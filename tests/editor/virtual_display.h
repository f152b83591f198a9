#pragma once
// A window manager creates the window-state atoms that the framework only looks up; the virtual
// display of the tests and benchmarks runs none, so this creates them before the framework opens
// the display. The connection stays open while the object lives: the virtual server forgets its
// atoms when its last client leaves.
//
// Include it after every other header: Xlib defines macros (None, Bool, Status...) that clash with them.

#include <X11/Xlib.h>

#include <initializer_list>

class VirtualDisplayAtoms {
public:
  VirtualDisplayAtoms() : display_(XOpenDisplay(nullptr)) {
    if (display_ != nullptr)
      for (const char* name : {"WM_PROTOCOLS", "WM_TAKE_FOCUS", "WM_DELETE_WINDOW", "_NET_WM_PING", "WM_CHANGE_STATE",
                               "WM_STATE", "_NET_WM_WINDOW_TYPE", "_NET_WM_STATE", "_NET_WM_STATE_HIDDEN"})
        XInternAtom(display_, name, False);
  }
  ~VirtualDisplayAtoms() {
    if (display_ != nullptr)
      XCloseDisplay(display_);
  }
  VirtualDisplayAtoms(const VirtualDisplayAtoms&) = delete;
  VirtualDisplayAtoms& operator=(const VirtualDisplayAtoms&) = delete;

private:
  Display* display_;
};
