/*
 * Packs the visible children into a strip from either end and draws the help text at the other.
 * Help changes only store the strings and arm a timer whose callback repaints, so what is drawn is
 * whatever was stored last. One direction flag steers both the layout and the side the text takes.
 */
#include "editor/components/QELStatusBarComponent.h"

#include "editor/QELColourScheme.h"
#include "editor/QELFonts.h"

#include <algorithm>

QELStatusBarComponent::QELStatusBarComponent() = default;

void QELStatusBarComponent::showHelp(const juce::String& title, const juce::String& help) {
  title_ = title;
  help_ = help;
  scheduleRepaint();
}

void QELStatusBarComponent::hideHelp() {
  title_.clear();
  help_.clear();
  scheduleRepaint();
}

// A burst of help changes repaints once, 100 ms after its first change.
void QELStatusBarComponent::scheduleRepaint() {
  if (!isTimerRunning())
    startTimer(repaintDelayMs_);
}

void QELStatusBarComponent::timerCallback() {
  // JUCE timers repeat; stopping makes this a one-shot and lets the next change start it again.
  stopTimer();
  repaint();
}

void QELStatusBarComponent::resized() {
  const int h = getHeight();
  int available = std::max(getWidth() - 4, 0);
  int next = 2;
  for (auto* child : getChildren()) {
    if (child == nullptr || !child->isVisible())
      continue;
    const int width = child->getWidth();
    const int take = std::min(available, width);
    // At width 200, children 30 and 40 wide land at 2 and 32 from the left, or at 168 and 128 from
    // the right.
    const int x = childrenFromLeft_ ? next : 2 + available - take;
    // The child keeps its full width even when less room is left, because that width is the input
    // to the next layout.
    child->setBounds(x, 2, width, std::max(h - 4, 0));
    next += take;
    available -= take;
  }
  packingEnd_ = next;
}

void QELStatusBarComponent::paint(juce::Graphics& g) {
  g.fillAll(findColour(accentDarkColourId));
  if (title_.isEmpty() && help_.isEmpty())
    return;
  const float size = largeText_ ? 20.0f : 14.0f;
  const auto titleFont = QELFont(size, true, -0.03f);
  const auto helpFont = QELFont(size, false, -0.02f);
  const int tw = titleFont.getStringWidth(title_);
  const int hw = helpFont.getStringWidth(help_);
  const int t = std::max(getHeight() - 10, 0);
  g.setColour(findColour(accentDarkTextColourId));

  if (!childrenFromLeft_) {
    const int a = std::max(tw + hw, 0);
    const int b = std::min(tw + 4, a);
    g.setFont(titleFont);
    g.drawText(title_, 6, 5, b, t, juce::Justification::centredLeft, true);
    g.setFont(helpFont);
    g.drawFittedText(help_, b + 6, 5, a - b, t, juce::Justification::centredLeft, 1);
    return;
  }
  // Text is laid out from the right edge inwards: at width 300, a title 50 wide and help 100 wide
  // occupy 240 to 294 and 136 to 240.
  const int a = std::max(getWidth() - 12, 0);
  const int b = std::min(tw + 4, a);
  const int c = std::min(hw + 4, a - b);
  g.setFont(titleFont);
  g.drawText(title_, a - b + 6, 5, b, t, juce::Justification::centredRight, true);
  g.setFont(helpFont);
  g.drawFittedText(help_, a - b - c + 6, 5, c, t, juce::Justification::centredRight, 1);
}

void QELStatusBarComponent::lookAndFeelChanged() {
  repaint();
}
