#pragma once
// The status bar's gauge of how much of the hardware synthesizer's budget the current patch would
// use: a whole percentage over a bar that fills at 100 % and changes colour above it. The editor
// sets the value after every patch update; the gauge never reads the patch.

#include "editor/QELEditorInterfaces.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>

class QELCPULoadComponent : public juce::Component {
public:
  explicit QELCPULoadComponent(QELEditor& editor);

  // Repaints only when the load changed.
  void setCPULoad(uint16_t percent);
  uint16_t load() const { return load_; }
  const juce::String& text() const { return text_; }
  // Repaints requested since construction (a silent patch update must cost none).
  int repaintCount() const { return repaints_; }

  void paint(juce::Graphics& g) override;
  void mouseEnter(const juce::MouseEvent& event) override;
  void mouseExit(const juce::MouseEvent& event) override;
  void lookAndFeelChanged() override;

private:
  QELEditor& editor_;
  juce::String text_{"0%"};
  uint16_t load_ = 0;
  int repaints_ = 0;
};
