#pragma once
// A two-valued parameter of any class but boolean: a framed label showing the current value's short
// name that flips to the other value on a click.

#include "editor/components/QELParamToggle.h"

class QELParamSwitchbox : public QELParamToggle {
public:
  QELParamSwitchbox(QELEditor& editor, metapatch_param_coords_t coords, const metapatch_param_t& param);

  void updateHoverOnControl(juce::Point<int> point, bool force);

  void paint(juce::Graphics& g) override;
  void resized() override;
  void lookAndFeelChanged() override;
  void mouseEnter(const juce::MouseEvent& event) override;
  void mouseExit(const juce::MouseEvent& event) override;
  void mouseMove(const juce::MouseEvent& event) override;

protected:
  void toggleDidRelease(const juce::MouseEvent& event) override;

private:
  void recomputePaintThings();
  juce::Rectangle<int> innerArea() const;
  const metapatch_type_ordinal_value_t* valueRecord(bool value) const;

  juce::Font labelFont_;
  juce::String label1_;
  juce::String label0_;
  float fontHeight_ = 11.0f;
  float width1_ = 0.0f;
  float width0_ = 0.0f;
  bool controlHovered_ = false;
};
