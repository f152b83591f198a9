#pragma once
// A boolean parameter: a box with a cross.

#include "editor/components/QELParamToggle.h"

class QELParamCheckbox : public QELParamToggle {
public:
  using QELParamToggle::QELParamToggle;

  void paint(juce::Graphics& g) override;
};
