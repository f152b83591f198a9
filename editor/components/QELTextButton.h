#pragma once
// Small display components the editor and its views reuse: a flat text button (the module
// columns' shortcut buttons), a bar meter of a level (the controller meters) and the label under a
// control. Each shows its help in the status bar while the pointer is over it.

#include "editor/QELEditorInterfaces.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

class QELTextButton : public juce::Component {
public:
  explicit QELTextButton(QELEditor& editor);

  std::function<void()> onClick;

  void setHelp(const juce::String& title, const juce::String& help);
  void setText(const juce::String& text);
  void setActive(bool active);
  void setUnlit(bool unlit);

  void paint(juce::Graphics& g) override;
  void mouseEnter(const juce::MouseEvent& event) override;
  void mouseExit(const juce::MouseEvent& event) override;
  void mouseDown(const juce::MouseEvent& event) override;
  void mouseDrag(const juce::MouseEvent& event) override;
  void mouseUp(const juce::MouseEvent& event) override;
  void lookAndFeelChanged() override;

private:
  QELEditor& editor_;
  juce::String helpTitle_;
  juce::String helpText_;
  juce::String text_;
  bool pressed_ = false;
  bool hover_ = false;
  bool active_ = false;
  bool unlit_ = false;
};

class QELValueMeterComponent : public juce::Component {
public:
  explicit QELValueMeterComponent(QELEditor& editor);

  std::function<void()> onRightClick;

  // 0..1 rising from the bottom, or -1..1 growing sideways from the middle when bidirectional.
  void setValue(float value);
  float value() const { return value_; }
  void setBidirectional(bool bidirectional);
  void setTitle(const juce::String& title);
  void setHelp(const juce::String& title, const juce::String& help);

  void paint(juce::Graphics& g) override;
  void mouseEnter(const juce::MouseEvent& event) override;
  void mouseExit(const juce::MouseEvent& event) override;
  void mouseDown(const juce::MouseEvent& event) override;
  void lookAndFeelChanged() override;

private:
  QELEditor& editor_;
  juce::String title_;
  juce::String helpTitle_;
  juce::String helpText_;
  float value_ = 0.0f;
  bool bidirectional_ = false;
};

class QELLabelComponent : public juce::Component {
public:
  explicit QELLabelComponent(QELEditor& editor);

  void setText(const juce::String& text);
  const juce::String& getText() const { return text_; }
  void setHelp(const juce::String& title, const juce::String& help);
  void setJustificationType(juce::Justification justification);
  void setEmphasis(bool emphasis);
  // 0 stands for three quarters of the label's height.
  void setFontSize(float size);

  void paint(juce::Graphics& g) override;
  void mouseEnter(const juce::MouseEvent& event) override;
  void mouseExit(const juce::MouseEvent& event) override;
  // Presses and drags on a label act on the panel behind it.
  void mouseDown(const juce::MouseEvent& event) override;
  void mouseDrag(const juce::MouseEvent& event) override;
  void mouseUp(const juce::MouseEvent& event) override;

private:
  QELEditor& editor_;
  juce::String text_;
  juce::String helpTitle_;
  juce::String helpText_;
  float fontSize_ = 12.0f;
  juce::Justification justification_{juce::Justification::horizontallyCentred | juce::Justification::top};
  bool emphasis_ = false;
};
