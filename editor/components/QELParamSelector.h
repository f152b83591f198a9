#pragma once
// An enumerated parameter of other than two values: a box with the current value's name and an
// arrow that opens a menu of all values. Selectors of value, gate and trigger sources light up with
// the source's live activity; the selector of a slot's module type is drawn as a tab.

#include "editor/components/QELParamComponent.h"

class QELParamSelector : public QELParamComponent, public juce::Timer {
public:
  QELParamSelector(QELEditor& editor, metapatch_param_coords_t coords, const metapatch_param_t& param);

  void update(uint8_t value, int paramIndex) override;
  void moduleFocusDidChange(bool focused) override;
  void clearFeedback() override;
  void updateFeedbackWithSnapshot(const patch_snapshot_t& snapshot) override;
  void timerCallback() override;

  void updateValueText();
  void updateHoverOnControl(juce::Point<int> point, bool force);
  const juce::String& valueText() const { return valueText_; }
  bool isValueValid() const { return valueValid_; }
  float activityLevel() const { return activityLevel_; }
  bool isMenuOpen() const { return menuOpen_; }
  bool isPressed() const { return pressed_; }

  void paint(juce::Graphics& g) override;
  void mouseEnter(const juce::MouseEvent& event) override;
  void mouseExit(const juce::MouseEvent& event) override;
  void mouseMove(const juce::MouseEvent& event) override;
  void mouseDown(const juce::MouseEvent& event) override;
  void mouseDrag(const juce::MouseEvent& event) override;
  void mouseUp(const juce::MouseEvent& event) override;

private:
  void paintModuleType(juce::Graphics& g);
  void startRepaintThrottle();
  void showValueMenu();
  void valueMenuDidClose(int result);
  void showSelectorContextMenu(const juce::MouseEvent& event);
  const metapatch_type_ordinal_value_t* valueRecord() const;

  juce::String valueText_;
  float activityLevel_ = 0.0f;
  juce::Rectangle<int> box_;
  int value_ = 0;
  bool isModuleType_ = false;
  bool isValueSource_ = false;
  bool isGateSource_ = false;
  bool isTriggerSource_ = false;
  bool hasActivity_ = false;
  bool activityShown_ = false;
  bool fullName_ = false;
  bool pressed_ = false;
  bool controlHovered_ = false;
  bool valueValid_ = false;
  bool moduleFocused_ = false;
  bool menuOpen_ = false;
};
