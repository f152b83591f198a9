#pragma once
// The virtual display as a person meets it: its pixels, and a mouse and keyboard driven through the
// XTest extension, whose library comes with the display's packages and is loaded at run time.
//
// Include it after every other header: Xlib defines macros (None, Bool, Status...) that clash with them.

#include "tests/editor/editor_test_support.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace editor_test {

class Screen {
public:
  Screen() : display_(XOpenDisplay(nullptr)), xtest_(dlopen("libXtst.so.6", RTLD_NOW)) {
    if (xtest_ != nullptr) {
      motion_ = reinterpret_cast<Motion>(dlsym(xtest_, "XTestFakeMotionEvent"));
      button_ = reinterpret_cast<Press>(dlsym(xtest_, "XTestFakeButtonEvent"));
      key_ = reinterpret_cast<Press>(dlsym(xtest_, "XTestFakeKeyEvent"));
    }
  }
  ~Screen() {
    if (display_ != nullptr)
      XCloseDisplay(display_);
    if (xtest_ != nullptr)
      dlclose(xtest_);
  }
  Screen(const Screen&) = delete;
  Screen& operator=(const Screen&) = delete;

  bool ready() const { return display_ != nullptr && motion_ != nullptr && button_ != nullptr && key_ != nullptr; }

  juce::Image capture(juce::Rectangle<int> area) const {
    juce::Image image(juce::Image::RGB, area.getWidth(), area.getHeight(), false);
    XImage* shot = XGetImage(display_, DefaultRootWindow(display_), area.getX(), area.getY(),
                             static_cast<unsigned>(area.getWidth()), static_cast<unsigned>(area.getHeight()),
                             AllPlanes, ZPixmap);
    if (shot == nullptr)
      return image;
    for (int y = 0; y < area.getHeight(); ++y)
      for (int x = 0; x < area.getWidth(); ++x) {
        const unsigned long pixel = XGetPixel(shot, x, y);
        image.setPixelAt(x, y,
                         juce::Colour(static_cast<juce::uint8>(pixel >> 16), static_cast<juce::uint8>(pixel >> 8),
                                      static_cast<juce::uint8>(pixel)));
      }
    XDestroyImage(shot);
    return image;
  }

  // Where the display shows the window of `c`, in its pixels; empty when it shows none.
  juce::Rectangle<int> windowArea(juce::Component& c) const {
    const auto window = reinterpret_cast<Window>(c.getWindowHandle());
    XWindowAttributes attributes{};
    int x = 0, y = 0;
    Window child = 0;
    if (window == 0 || !XGetWindowAttributes(display_, window, &attributes) ||
        !XTranslateCoordinates(display_, window, DefaultRootWindow(display_), 0, 0, &x, &y, &child))
      return {};
    return {x, y, attributes.width, attributes.height};
  }

  // The whole screen, in its pixels.
  juce::Rectangle<int> screenArea() const {
    const int screen = DefaultScreen(display_);
    return {0, 0, DisplayWidth(display_, screen), DisplayHeight(display_, screen)};
  }

  // Whether the keys typed now reach the window of `c`.
  bool hasKeys(juce::Component& c) const {
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(display_, &focus, &revert);
    return focus != 0 && focus == reinterpret_cast<Window>(c.getWindowHandle());
  }

  // Sends the window, and every window inside it, a message the program ignores. The program's
  // window events can wait in the X library's queue, read there by one of its round trips, while
  // its connection shows the message loop nothing new; more traffic (a person's next mouse move)
  // gets them handled, and so does this. A plug-in's editor embedded in the window reads a
  // connection of its own: its windows inside are woken too.
  void wake(juce::Component& c) {
    std::vector<Window> windows{reinterpret_cast<Window>(c.getWindowHandle())};
    for (size_t i = 0; i < windows.size(); ++i) {
      Window root = 0, parent = 0, *children = nullptr;
      unsigned count = 0;
      if (XQueryTree(display_, windows[i], &root, &parent, &children, &count) != 0 && children != nullptr) {
        windows.insert(windows.end(), children, children + count);
        XFree(children);
      }
    }
    for (const Window window : windows) {
      XEvent event{};
      event.xclient.type = ClientMessage;
      event.xclient.window = window;
      event.xclient.message_type = XInternAtom(display_, "VELOR_TEST_WAKE", False);
      event.xclient.format = 32;
      XSendEvent(display_, window, False, NoEventMask, &event);
    }
    XFlush(display_);
  }

  // Delivers the program's messages and window events, waking the window `window()` names (none
  // when null) each round, until `done` holds; false when it does not within `tries` rounds of 5 ms.
  bool pumpUntil(const std::function<juce::Component*()>& window, const std::function<bool()>& done,
                 int tries = 1000) {
    for (int i = 0; i < tries; ++i) {
      if (auto* c = window())
        wake(*c);
      deliverPendingMessages();
      if (done())
        return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return done();
  }

  // The window that the one-argument `pumpUntil` keeps awake: the one whose events a test waits for
  // (none when it gives null).
  void wakeEach(std::function<juce::Component*()> window) { window_ = std::move(window); }
  bool pumpUntil(const std::function<bool()>& done, int tries = 1000) {
    return pumpUntil([this] { return window_ ? window_() : nullptr; }, done, tries);
  }

  // Lets what the last step set off run its course (a fifth of a second).
  void settle() { pumpUntil([] { return false; }, 40); }

  // Moves the mouse onto the component, waits for the program to see it there, as a person sees
  // the hover before clicking, and clicks.
  void clickOn(juce::Component& c, juce::Point<int> at, unsigned button = 1) {
    move(at);
    EXPECT_TRUE(pumpUntil([&] { return c.isMouseOver(true); })) << "the mouse never reached " << c.getName();
    click(button);
  }

  void move(juce::Point<int> to) {
    motion_(display_, -1, to.x, to.y, CurrentTime);
    XFlush(display_);
  }

  // Button 1 is the left one, 3 the right one.
  void click(unsigned button = 1) {
    buttonDown(button);
    buttonUp(button);
  }
  // A button's two halves, for a click held as long as a person holds it.
  void buttonDown(unsigned button = 1) {
    button_(display_, button, True, CurrentTime);
    XFlush(display_);
  }
  void buttonUp(unsigned button = 1) {
    button_(display_, button, False, CurrentTime);
    XFlush(display_);
  }

  // A key with modifiers, as "ctrl+shift+s" or "Escape": pressed in order, released in reverse.
  void press(const std::string& combination) {
    std::vector<unsigned> codes;
    juce::StringArray parts;
    parts.addTokens(combination, "+", {});
    for (const auto& part : parts) {
      const juce::String name = part == "ctrl" ? "Control_L" : part == "shift" ? "Shift_L" : part;
      codes.push_back(XKeysymToKeycode(display_, XStringToKeysym(name.toRawUTF8())));
    }
    for (const unsigned code : codes)
      key_(display_, code, True, CurrentTime);
    for (auto it = codes.rbegin(); it != codes.rend(); ++it)
      key_(display_, *it, False, CurrentTime);
    XFlush(display_);
  }

  // Printable ASCII, with shift where the keyboard needs it: such a character is its own key symbol.
  void type(const juce::String& text) {
    const unsigned shift = XKeysymToKeycode(display_, XStringToKeysym("Shift_L"));
    for (const juce::juce_wchar c : text) {
      const auto symbol = static_cast<KeySym>(c);
      const KeyCode code = XKeysymToKeycode(display_, symbol);
      const bool shifted = XkbKeycodeToKeysym(display_, code, 0, 0) != symbol;
      if (shifted)
        key_(display_, shift, True, CurrentTime);
      key_(display_, code, True, CurrentTime);
      key_(display_, code, False, CurrentTime);
      if (shifted)
        key_(display_, shift, False, CurrentTime);
    }
    XFlush(display_);
  }

private:
  using Motion = int (*)(Display*, int, int, int, unsigned long);
  using Press = int (*)(Display*, unsigned, int, unsigned long);
  Display* display_;
  void* xtest_;
  Motion motion_ = nullptr;
  Press button_ = nullptr;
  Press key_ = nullptr;
  std::function<juce::Component*()> window_;
};

inline bool near(juce::Colour a, juce::Colour b, int tolerance) {
  return std::abs(a.getRed() - b.getRed()) + std::abs(a.getGreen() - b.getGreen()) +
             std::abs(a.getBlue() - b.getBlue()) <=
         tolerance;
}

// Where a part of the interface lies on the screen: the interface scale enlarges its pixels.
inline juce::Rectangle<int> onScreen(juce::Rectangle<int> area) {
  return (area.toFloat() * juce::Desktop::getInstance().getGlobalScaleFactor()).getSmallestIntegerContainer();
}
inline juce::Point<int> onScreen(juce::Point<int> point) {
  return (point.toFloat() * juce::Desktop::getInstance().getGlobalScaleFactor()).roundToInt();
}

// How much of the screen over the component shows what the component paints: 1 when all of it.
// Shown: the screen shows the component, if not yet every change of it. Settled: all of it but a
// blinking caret.
constexpr double shown = 0.97, settled = 0.9995;

inline double shownFraction(const Screen& screen, juce::Component& c) {
  const juce::Image onScreenNow = screen.capture(onScreen(c.getScreenBounds()));
  const juce::Image painted = c.createComponentSnapshot(c.getLocalBounds(), true,
                                                        juce::Desktop::getInstance().getGlobalScaleFactor());
  const int w = std::min(painted.getWidth(), onScreenNow.getWidth());
  const int h = std::min(painted.getHeight(), onScreenNow.getHeight());
  int same = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      same += near(onScreenNow.getPixelAt(x, y), painted.getPixelAt(x, y), 24) ? 1 : 0;
  return same / static_cast<double>(std::max(1, painted.getWidth() * painted.getHeight()));
}

} // namespace editor_test
