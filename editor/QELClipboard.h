#pragma once
// The system clipboard's text, as the editor reaches it. The editor holds one of these and tests
// give it a fake, so that no test reads or replaces what the user copied.

#include <juce_core/juce_core.h>

class QELClipboard {
public:
  virtual ~QELClipboard() = default;
  virtual juce::String text() = 0;
  virtual void setText(const juce::String& text) = 0;
};

// The desktop's clipboard through the framework; lives as long as the process.
QELClipboard& QELSystemClipboard();
