#pragma once
// The click behaviour shared by the two controls of two-valued parameters: a left press arms, the
// hover flag follows the pointer while the button is held, and a release inside flips the value
// between ordinals 0 and 1; a right press offers "Reset".

#include "editor/components/QELParamComponent.h"

class QELParamToggle : public QELParamComponent {
public:
  using QELParamComponent::QELParamComponent;

  void update(uint8_t value, int paramIndex) override;

  void mouseEnter(const juce::MouseEvent& event) override;
  void mouseExit(const juce::MouseEvent& event) override;
  void mouseDown(const juce::MouseEvent& event) override;
  void mouseDrag(const juce::MouseEvent& event) override;
  void mouseUp(const juce::MouseEvent& event) override;

protected:
  // Called after a left release, before the repaint.
  virtual void toggleDidRelease(const juce::MouseEvent& event);

  bool value_ = false;
  bool pressed_ = false;
};
