#pragma once
// A strip that lines up fixed-width children along its length and shows a title and help text in
// the rest: the editor's status bar (children packed against the right end, help at the left) and
// its toolbar (children from the left end, large text).

#include <juce_gui_basics/juce_gui_basics.h>

class QELStatusBarComponent : public juce::Component, public juce::ComponentListener, private juce::Timer {
public:
  QELStatusBarComponent();

  void showHelp(const juce::String& title, const juce::String& help);
  void hideHelp();

  void setChildrenFromLeft(bool fromLeft) { childrenFromLeft_ = fromLeft; }
  void setLargeText(bool large) { largeText_ = large; }
  // Where the last layout ended its packing from the left (2 when packing from the right).
  int packingEnd() const { return packingEnd_; }
  const juce::String& helpTitle() const { return title_; }
  const juce::String& helpText() const { return help_; }

  void resized() override;
  void paint(juce::Graphics& g) override;
  void lookAndFeelChanged() override;
  // Repaints now what a burst of help changes scheduled.
  void timerCallback() override;

private:
  void scheduleRepaint();

  int repaintDelayMs_ = 100;
  bool childrenFromLeft_ = false;
  bool largeText_ = false;
  juce::String title_;
  juce::String help_;
  int packingEnd_ = 2;
};
