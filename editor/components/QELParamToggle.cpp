/*
 * Flips a boolean on a left press and release inside the control and pushes the new ordinal, while
 * update() sets it without pushing. Painting value_ and pressed_ is left to subclasses, which can
 * react through toggleDidRelease().
 */
#include "editor/components/QELParamToggle.h"

void QELParamToggle::update(uint8_t value, int) {
  value_ = value != 0;
  repaint();
}

void QELParamToggle::mouseEnter(const juce::MouseEvent& event) {
  QELParamComponent::mouseEnter(event);
  repaint();
}

void QELParamToggle::mouseExit(const juce::MouseEvent& event) {
  QELParamComponent::mouseExit(event);
  repaint();
}

void QELParamToggle::mouseDown(const juce::MouseEvent& event) {
  if (!isEnabled())
    return;
  if (isRight(event)) {
    showResetMenu(event);
  } else if (isLeft(event)) {
    pressed_ = true;
    repaint();
  }
}

void QELParamToggle::mouseDrag(const juce::MouseEvent& event) {
  if (isEnabled() && isLeft(event) && trackHoverWhilePressed(event))
    repaint();
}

void QELParamToggle::mouseUp(const juce::MouseEvent& event) {
  if (!isEnabled() || !isLeft(event))
    return;
  if (hover_ && pressed_) {
    value_ = !value_;
    pushSetParamTransaction(value_ ? 1 : 0);
  }
  // Cleared before the hook, which therefore sees the final state, even after a release outside.
  pressed_ = false;
  toggleDidRelease(event);
  repaint();
}

void QELParamToggle::toggleDidRelease(const juce::MouseEvent&) {}
