#pragma once
// A QELEditor that records what components ask of it.

#include "editor/QELEditorInterfaces.h"
#include "patch/patch_default.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

namespace editor_test {

class FakeEditor : public QELEditor {
public:
  void showHelp(const juce::String& title, const juce::String& help) override {
    helpTitle = title;
    helpText = help;
    ++helpShown;
  }
  void hideHelp() override {
    helpTitle.clear();
    helpText.clear();
    ++helpHidden;
  }
  patch_t* currentPatch() override { return &patch; }
  int currentPatchNumber() const override { return 0; }
  void focusOnModule(metapatch_module_coords_t coords) override { focused.push_back(coords); }
  void pushTransaction(patch_transaction_t transaction) override { transactions.push_back(transaction); }
  void setTransactionCoalescence(bool on) override { coalescence.push_back(on); }
  void copyModule(metapatch_module_coords_t) override {}
  void pasteToModule(metapatch_module_coords_t) override {}
  bool canCopyModule(metapatch_module_coords_t) override { return false; }
  bool canPasteToModule(metapatch_module_coords_t) override { return false; }
  void beginContinuousGesture(metapatch_param_coords_t) override {}
  void updateContinuousGesture(metapatch_param_coords_t, unsigned char) override {}
  void endContinuousGesture(metapatch_param_coords_t) override {}
  void setTransientMonitorPoint(synth_dsp_monitor_point_t) override {}
  bool populateMenuWithMappingSettingsForValueSource(juce::PopupMenu&, uint8_t, bool, juce::String) override {
    return false;
  }
  void setSimpleMatrixIsAlternate(bool alternate) override { matrixAlternate = alternate; }
  bool simpleMatrixIsAlternate() const override { return matrixAlternate; }

  patch_t patch = patch_default();
  juce::String helpTitle, helpText;
  int helpShown = 0, helpHidden = 0;
  std::vector<metapatch_module_coords_t> focused;
  std::vector<patch_transaction_t> transactions;
  std::vector<bool> coalescence;
  bool matrixAlternate = false;
};

// A mouse event on `component` at a local position.
inline juce::MouseEvent mouseAt(juce::Component& component, juce::Point<float> position, juce::ModifierKeys mods,
                                juce::Point<float> downPosition, int clicks = 1, bool dragged = false) {
  const auto source = juce::Desktop::getInstance().getMainMouseSource();
  const auto now = juce::Time::getCurrentTime();
  return juce::MouseEvent(source, position, mods, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, &component, &component, now,
                          downPosition, now, clicks, dragged);
}

inline const juce::ModifierKeys leftButton{juce::ModifierKeys::leftButtonModifier};
inline const juce::ModifierKeys rightButton{juce::ModifierKeys::rightButtonModifier};

} // namespace editor_test
