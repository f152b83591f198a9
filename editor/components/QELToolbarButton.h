#pragma once
// The toolbar's controls: a button showing an icon (FontAwesome or fontaudio glyph) or a text with
// a small text above it, and a small rotary knob for a value 0..255. Owners set texts, states and
// callbacks; neither knows what it controls.

#include "editor/QELEditorInterfaces.h"
#include "editor/QELFonts.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

using FontAwesomeIcon = juce::juce_wchar;

class QELToolbarButton : public juce::Component {
public:
  explicit QELToolbarButton(QELEditor& editor);

  std::function<void()> onClick;
  std::function<void()> onPress;
  std::function<void()> onRelease;
  // onClick runs on the press instead of the release.
  bool firesOnPress = false;
  // Colours for a button standing on a panel plate.
  bool panelStyle = false;

  void setHelp(const juce::String& title, const juce::String& text);
  void setIcon(FontAwesomeIcon icon);
  void setIcon(const juce::String& fontaudioGlyph);
  void setText(const juce::String& text);
  void setAboveText(const juce::String& text);
  void setActive(bool active);
  void setUnlit(bool unlit);
  void setEnabled(bool enabled);
  void unhover();
  // 0 means half the button's height.
  void setFontSize(float size);
  const juce::String& getText() const { return text_; }
  bool isActive() const { return active_; }

  void paint(juce::Graphics& g) override;
  void mouseEnter(const juce::MouseEvent& event) override;
  void mouseExit(const juce::MouseEvent& event) override;
  void mouseDown(const juce::MouseEvent& event) override;
  void mouseDrag(const juce::MouseEvent& event) override;
  void mouseUp(const juce::MouseEvent& event) override;
  void lookAndFeelChanged() override;

private:
  enum class content { fontAwesome, fontaudio, text, none };

  content content_ = content::none;
  QELEditor& editor_;
  juce::String helpTitle_;
  juce::String helpText_;
  juce::String text_;
  juce::String aboveText_;
  FontAwesomeIcon icon_ = 0;
  juce::String glyph_;
  float fontSize_ = 12.0f;
  bool pressed_ = false;
  bool hovered_ = false;
  bool active_ = false;
  bool unlit_ = false;
};

class QELToolbarKnob : public juce::Component {
public:
  explicit QELToolbarKnob(QELEditor& editor);

  // The new value and whether it is the first change of a gesture.
  std::function<void(uint8_t value, bool first)> onValueChange;

  void setValue(uint8_t value);
  uint8_t getValue() const { return value_; }
  void setDefaultValue(uint8_t value) { defaultValue_ = value; }
  void setHelp(const juce::String& title, const juce::String& text);

  void paint(juce::Graphics& g) override;
  void mouseEnter(const juce::MouseEvent& event) override;
  void mouseExit(const juce::MouseEvent& event) override;
  void mouseDown(const juce::MouseEvent& event) override;
  void mouseDrag(const juce::MouseEvent& event) override;
  void mouseUp(const juce::MouseEvent& event) override;
  void mouseWheelMove(const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel) override;

private:
  QELEditor& editor_;
  juce::String helpTitle_;
  juce::String helpText_;
  uint8_t value_ = 0;
  uint8_t defaultValue_ = 0;
  float fineValue_ = 0.0f;
  float lastDragDistance_ = 0.0f;
  bool pressed_ = false;
  bool dragStarted_ = false;
  bool gestureActive_ = false;
};
