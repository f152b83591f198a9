#pragma once
// The destination of one mapping slot: the destination module (parameter 1) and the destination
// parameter (parameter 2), shown as "module > parameter" and chosen from the destination menu.

#include "editor/components/QELParamComponent.h"

#include <optional>

class QELParamDestinationSelector : public QELParamComponent {
public:
  QELParamDestinationSelector(QELEditor& editor, metapatch_param_coords_t coords, const metapatch_param_t& param);

  void update(uint8_t value, int paramIndex) override;
  void updateValueTexts();
  void updateHoverOnControl(juce::Point<int> point, bool force);

  const juce::String& moduleName() const { return moduleName_; }
  const juce::String& targetName() const { return paramName_; }
  const juce::String& combinedText() const { return combinedText_; }
  const juce::String& description() const { return description_; }
  bool isValid() const { return valid_; }
  bool isMenuOpen() const { return menuOpen_; }
  bool isPressed() const { return pressed_; }
  // The module-list entry (section, slot) of the destination module, when it names one.
  std::optional<metapatch_module_coords_t> destinationSlot() const;

  void paint(juce::Graphics& g) override;
  void mouseEnter(const juce::MouseEvent& event) override;
  void mouseExit(const juce::MouseEvent& event) override;
  void mouseMove(const juce::MouseEvent& event) override;
  void mouseDown(const juce::MouseEvent& event) override;
  void mouseDrag(const juce::MouseEvent& event) override;
  void mouseUp(const juce::MouseEvent& event) override;

private:
  void showDestinationMenu();
  void destinationMenuDidClose(int result);
  void showGoToMenu(const juce::MouseEvent& event);

  juce::String moduleName_, paramName_, combinedText_, description_;
  int destinationModule_ = 0;
  int destinationParam_ = 0;
  bool pressed_ = false;
  bool controlHovered_ = false;
  bool valid_ = false;
  bool menuOpen_ = false;
};
