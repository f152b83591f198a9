#pragma once
// What the virtual display shows: every window's pending repaints painted as the framework paints
// them, then the screen's pixels read back from the X server. Components painted into an image of
// their own (createComponentSnapshot) show what a paint would draw; this shows what a person sees,
// so a change that is never repainted stays off the screen here too.
//
// Include it after every other header: Xlib defines macros (None, Bool, Status...) that clash with them.

#include "tests/editor/editor_test_support.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace editor_test {

// Every component of type T inside `parent`, depth first.
template <typename T> void collect(juce::Component& parent, std::vector<T*>& found) {
  for (auto* child : parent.getChildren()) {
    if (auto* t = dynamic_cast<T*>(child))
      found.push_back(t);
    collect(*child, found);
  }
}

// Paints what every window has pending, in a few rounds: a window blitted through shared memory
// paints again only once the server has answered the previous blit.
inline void paintPendingRepaints() {
  for (int round = 0; round < 8; ++round) {
    deliverPendingMessages();
    for (int i = 0; i < juce::ComponentPeer::getNumPeers(); ++i)
      juce::ComponentPeer::getPeer(i)->performAnyPendingRepaintsNow();
    juce::Thread::sleep(5);
  }
  deliverPendingMessages();
}

// Moves the display's own pointer to `screenPoint`, so that it sends no crossing or motion events
// into the windows a test moves a pointer over by itself.
inline void parkPointer(juce::Point<int> screenPoint) {
  if (Display* display = XOpenDisplay(nullptr)) {
    XWarpPointer(display, 0, DefaultRootWindow(display), 0, 0, 0, 0, screenPoint.x, screenPoint.y);
    XSync(display, False);
    XCloseDisplay(display);
  }
  deliverPendingMessages();
}

// The screen's pixels in `area` (screen coordinates) as the server holds them now; a null image when
// the display cannot be read.
inline juce::Image readScreen(juce::Rectangle<int> area) {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr)
    return {};
  juce::Image image;
  const ::Window root = DefaultRootWindow(display);
  if (XImage* grabbed = XGetImage(display, root, area.getX(), area.getY(), static_cast<unsigned>(area.getWidth()),
                                  static_cast<unsigned>(area.getHeight()), AllPlanes, ZPixmap)) {
    image = juce::Image(juce::Image::ARGB, area.getWidth(), area.getHeight(), false);
    const juce::Image::BitmapData pixels(image, juce::Image::BitmapData::writeOnly);
    for (int y = 0; y < area.getHeight(); ++y)
      for (int x = 0; x < area.getWidth(); ++x)
        pixels.setPixelColour(x, y, juce::Colour(0xFF000000u | (XGetPixel(grabbed, x, y) & 0xFFFFFFu)));
    XDestroyImage(grabbed);
  }
  XCloseDisplay(display);
  return image;
}

// The screen's pixels in `area` once the pending repaints are painted and the screen has settled:
// two reads in a row alike (the framework's blits travel on a connection of its own).
inline juce::Image grabScreen(juce::Rectangle<int> area) {
  const auto alike = [](const juce::Image& a, const juce::Image& b) {
    if (a.isNull() || a.getBounds() != b.getBounds())
      return false;
    for (int y = 0; y < a.getHeight(); ++y)
      for (int x = 0; x < a.getWidth(); ++x)
        if (a.getPixelAt(x, y) != b.getPixelAt(x, y))
          return false;
    return true;
  };
  juce::Image previous;
  for (int read = 0; read < 10; ++read) {
    paintPendingRepaints();
    juce::Image image = readScreen(area);
    if (alike(previous, image))
      return image;
    previous = image;
  }
  return previous;
}

} // namespace editor_test
