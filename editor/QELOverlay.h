#pragma once
// The overlay behind modal windows: a blurred, half-resolution picture of its owner painted over
// the owner's children, optionally with a titled box (the hint shown while files are dragged over
// the editor). Not a component: the owner calls paintOverChildren from its own.

#include <juce_gui_basics/juce_gui_basics.h>

class QELOverlay {
public:
  explicit QELOverlay(juce::Component& owner);

  void show();
  void show(const juce::String& title, const juce::String& message);
  void hide();
  bool isShowing() const { return snapshot_.isValid(); }

  void paintOverChildren(juce::Graphics& g);

  // The box's geometry for an owner of the given size (the overlay's drawing uses it).
  struct box_layout_t {
    int pad = 0;
    int line = 0;
    juce::Font title;
    juce::Font message;
    juce::Rectangle<int> content; // the texts' area; the box is this grown by pad
  };
  static box_layout_t layoutBox(juce::Rectangle<int> bounds, const juce::String& title, const juce::String& message);

private:
  juce::Image snapshot_;
  juce::Component& owner_;
  juce::String title_;
  juce::String message_;
  bool blurred_ = false;
};
