#pragma once
// The custom row of the editor's popup menus: an optional patch-colour swatch, a tick, the title
// with a short text at its right, and an optional second line of description.

#include <juce_gui_basics/juce_gui_basics.h>

class QELPopupMenuItem : public juce::PopupMenu::CustomComponent {
public:
  // `colour` 0..8 draws that accent's swatch; any other value draws none.
  QELPopupMenuItem(juce::String text, juce::String shortText, juce::String description, int colour);

  void getIdealSize(int& idealWidth, int& idealHeight) override;
  void paint(juce::Graphics& g) override;

  const juce::String& text() const { return text_; }
  const juce::String& shortText() const { return shortText_; }
  const juce::String& description() const { return description_; }
  int colour() const { return colour_; }

private:
  bool isTicked() const;
  bool hasSubMenu() const;
  bool hasSwatch() const;

  juce::String text_;
  juce::String shortText_;
  juce::String description_;
  int colour_;
};
