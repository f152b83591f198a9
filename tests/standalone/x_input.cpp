// Drives a program's window on an X display as a user would, through the XTest extension: waits
// for a shown top-level window of the given name, clicks at a point of it and types key
// combinations. Usage: x_input NAME X FROM_BOTTOM KEY... (a key like "ctrl+w" or "Escape").
// Exits 0 when everything was sent, 1 when the window never showed, 2 on bad arguments.

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

Window findShown(Display* display, Window window, const char* name) {
  // The name's bytes, whatever their encoding (UTF-8 here): an ASCII name compares the same.
  XWindowAttributes attributes;
  XTextProperty property{};
  if (XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable &&
      XGetWMName(display, window, &property) && property.value != nullptr) {
    const bool match = property.nitems == std::strlen(name) &&
                       std::memcmp(property.value, name, property.nitems) == 0;
    XFree(property.value);
    if (match)
      return window;
  }
  Window root = 0, parent = 0, *children = nullptr;
  unsigned int count = 0;
  Window found = 0;
  if (XQueryTree(display, window, &root, &parent, &children, &count)) {
    for (unsigned int i = 0; i < count && found == 0; ++i)
      found = findShown(display, children[i], name);
    if (children != nullptr)
      XFree(children);
  }
  return found;
}

void pause(int ms) {
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// "ctrl+shift+w": modifiers pressed in order, the key, then everything released in reverse.
bool typeCombination(Display* display, const std::string& combination) {
  std::vector<KeyCode> codes;
  size_t start = 0;
  while (start <= combination.size()) {
    const size_t end = combination.find('+', start);
    std::string part = combination.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (part == "ctrl")
      part = "Control_L";
    else if (part == "shift")
      part = "Shift_L";
    const KeySym sym = XStringToKeysym(part.c_str());
    const KeyCode code = sym != NoSymbol ? XKeysymToKeycode(display, sym) : 0;
    if (code == 0)
      return false;
    codes.push_back(code);
    if (end == std::string::npos)
      break;
    start = end + 1;
  }
  for (const KeyCode code : codes)
    XTestFakeKeyEvent(display, code, True, CurrentTime);
  for (auto it = codes.rbegin(); it != codes.rend(); ++it)
    XTestFakeKeyEvent(display, *it, False, CurrentTime);
  XFlush(display);
  return true;
}

} // namespace

int main(int argc, char** argv) {
  if (argc < 5)
    return 2;
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr)
    return 2;
  Window window = 0;
  for (int tries = 0; tries < 200 && window == 0; ++tries) {
    window = findShown(display, DefaultRootWindow(display), argv[1]);
    if (window == 0)
      pause(50);
  }
  if (window == 0) {
    std::fprintf(stderr, "no window named %s\n", argv[1]);
    return 1;
  }
  // Let the program finish laying out its window.
  pause(1000);
  XWindowAttributes attributes;
  XGetWindowAttributes(display, window, &attributes);
  int rootX = 0, rootY = 0;
  Window child = 0;
  XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &rootX, &rootY, &child);
  const int x = rootX + std::atoi(argv[2]);
  const int y = rootY + attributes.height - std::atoi(argv[3]);
  XTestFakeMotionEvent(display, -1, x, y, CurrentTime);
  XTestFakeButtonEvent(display, 1, True, CurrentTime);
  XTestFakeButtonEvent(display, 1, False, CurrentTime);
  XFlush(display);
  pause(300);
  for (int i = 4; i < argc; ++i) {
    if (!typeCombination(display, argv[i]))
      return 2;
    pause(300);
  }
  XCloseDisplay(display);
  return 0;
}
