/*
 * Forwards the editor's clipboard reads and writes to the framework's static clipboard functions,
 * through one stateless object created on first use.
 */
#include "editor/QELClipboard.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace {

class SystemClipboard final : public QELClipboard {
public:
  juce::String text() override { return juce::SystemClipboard::getTextFromClipboard(); }
  void setText(const juce::String& text) override { juce::SystemClipboard::copyTextToClipboard(text); }
};

} // namespace

QELClipboard& QELSystemClipboard() {
  static SystemClipboard clipboard;
  return clipboard;
}
