#pragma once
// Text as a person reads it off the screen: where the framework's widgets inside a window show
// text (labels, buttons, tick boxes, text fields, menu rows, alert texts and the file list's name,
// size and date columns), and the contrast of what the screen shows there, by the WCAG formula:
// the most contrasting pixel of the area against the area's most common colour.

#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <vector>

namespace editor_test {

inline double relativeLuminance(juce::Colour c) {
  const auto linear = [](juce::uint8 v) {
    const double s = v / 255.0;
    return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(c.getRed()) + 0.7152 * linear(c.getGreen()) + 0.0722 * linear(c.getBlue());
}

inline double contrastRatio(juce::Colour a, juce::Colour b) {
  const double la = relativeLuminance(a), lb = relativeLuminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A text a person should be able to read and where it lies, in screen coordinates.
struct ShownText {
  juce::String what;
  juce::Rectangle<int> area;
};

// Every showing text under `root` drawn by the framework's widgets.
inline std::vector<ShownText> shownTexts(juce::Component& root) {
  std::vector<ShownText> texts;
  const auto add = [&](juce::Component& c, const juce::String& what, juce::Rectangle<int> local) {
    if (what.isNotEmpty() && !local.isEmpty())
      texts.push_back({what, c.localAreaToGlobal(local)});
  };
  std::function<void(juce::Component&)> walk = [&](juce::Component& c) {
    if (!c.isShowing())
      return;
    if (auto* label = dynamic_cast<juce::Label*>(&c); label != nullptr && !label->isBeingEdited())
      add(c, label->getText(), label->getBorderSize().subtractedFrom(label->getLocalBounds()));
    else if (auto* toggle = dynamic_cast<juce::ToggleButton*>(&c)) {
      // The framework's tick box takes the left: its width 1.1 times the font's height, then 10.
      const float font = std::min(15.0f, static_cast<float>(c.getHeight()) * 0.75f);
      add(c, toggle->getButtonText(), c.getLocalBounds().withTrimmedLeft(juce::roundToInt(font * 1.1f) + 10));
    } else if (auto* button = dynamic_cast<juce::TextButton*>(&c))
      add(c, button->getButtonText(), c.getLocalBounds().reduced(4));
    else if (auto* field = dynamic_cast<juce::TextEditor*>(&c))
      add(c, field->getText(), c.getLocalBounds().reduced(4));
    else if (auto* alert = dynamic_cast<juce::AlertWindow*>(&c)) {
      int top = c.getHeight();
      for (auto* child : c.getChildren())
        if (dynamic_cast<juce::Button*>(child) != nullptr)
          top = std::min(top, child->getY());
      add(c, alert->getDescription(), juce::Rectangle<int>(20, 20, c.getWidth() - 40, top - 24));
    } else if (auto* list = dynamic_cast<juce::FileListComponent*>(&c)) {
      // Every row a file's (the tests list folders of files only): name, size and date columns.
      for (int row = 0; row < static_cast<juce::ListBox*>(list)->getModel()->getNumRows(); ++row) {
        const auto r = list->getRowPosition(row, true).getIntersection(list->getViewport()->getBounds());
        const int w = r.getWidth(), sizeX = juce::roundToInt(w * 0.7f), dateX = juce::roundToInt(w * 0.8f);
        if (r.getHeight() < list->getRowHeight())
          continue;
        add(c, "file name " + juce::String(row), r.withX(r.getX() + 32).withWidth(sizeX - 32));
        add(c, "file size " + juce::String(row), r.withX(r.getX() + sizeX).withWidth(dateX - sizeX - 8));
        add(c, "file date " + juce::String(row), r.withX(r.getX() + dateX).withWidth(w - 8 - dateX));
      }
    } else if (auto* handler = c.getAccessibilityHandler();
               handler != nullptr && handler->getRole() == juce::AccessibilityRole::menuItem &&
               dynamic_cast<juce::MenuBarComponent*>(c.getParentComponent()) == nullptr)
      add(c, handler->getTitle(), c.getLocalBounds().reduced(2, 1));
    for (auto* child : c.getChildren())
      walk(*child);
  };
  walk(root);
  return texts;
}

// The colour most pixels of `area` of `shot` have.
inline juce::Colour mostCommonColour(const juce::Image& shot, juce::Rectangle<int> area) {
  area = area.getIntersection(shot.getBounds());
  std::map<juce::uint32, int> counts;
  for (int y = area.getY(); y < area.getBottom(); ++y)
    for (int x = area.getX(); x < area.getRight(); ++x)
      ++counts[shot.getPixelAt(x, y).getARGB()];
  if (counts.empty())
    return {};
  return juce::Colour(
      std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.second < b.second; })->first);
}

// The contrast of the text in `area` of `shot`: its most contrasting pixel against the area's most
// common colour (its background). Text that the background swallows reads near 1.
inline double textContrast(const juce::Image& shot, juce::Rectangle<int> area) {
  area = area.getIntersection(shot.getBounds());
  if (area.isEmpty())
    return 0.0;
  const auto background = mostCommonColour(shot, area);
  double best = 1.0;
  for (int y = area.getY(); y < area.getBottom(); ++y)
    for (int x = area.getX(); x < area.getRight(); ++x)
      best = std::max(best, contrastRatio(shot.getPixelAt(x, y), background));
  return best;
}

} // namespace editor_test
