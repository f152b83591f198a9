#pragma once
// A boolean parameter: a box with a cross.

#include "editor/components/QELParamComponent.h"

class QELParamCheckbox : public QELParamComponent {
public:
  QELParamCheckbox(QELEditor& editor, metapatch_param_coords_t coords, const metapatch_param_t& param);

  void update(uint8_t value, int paramIndex) override;

  void paint(juce::Graphics& g) override;
  void mouseEnter(const juce::MouseEvent& event) override;
  void mouseExit(const juce::MouseEvent& event) override;
  void mouseDown(const juce::MouseEvent& event) override;
  void mouseDrag(const juce::MouseEvent& event) override;
  void mouseUp(const juce::MouseEvent& event) override;

private:
  bool value_ = false;
  bool pressed_ = false;
};
