#pragma once
// The matrix view: a centred panel with five global controls across the top, a switch between the
// main and the alternate macro matrix, and a 4 x 4 grid of the fourteen macros plus Morph, its
// rows captioned EXCITE, VIBRATE, DIFFUSE and GLOBAL. It never writes the patch: its controls push
// their own transactions.

#include "editor/QELColourScheme.h"
#include "editor/QELEditorInterfaces.h"
#include "editor/QELLookAndFeel.h"
#include "editor/components/QELParamComponent.h"
#include "editor/components/QELTextButton.h"
#include "editor/components/QELToolbarButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

class QELSimpleViewComponent : public juce::Component, public QELEditorView {
public:
  static constexpr int macroCount = 14;
  static constexpr int topCount = 5;
  // Accent shown with the alternate matrix, by the patch's accent index.
  static constexpr std::array<uint8_t, QELColourSchemeColorCount> alternateAccent{6, 4, 7, 6, 1, 8, 3, 2, 5};

  explicit QELSimpleViewComponent(QELEditor& editor);
  ~QELSimpleViewComponent() override;

  void updateFeedbackWithSnapshot(const patch_snapshot_t& snapshot) override;
  void clearFeedback() override;
  void patchDidUpdate(const patch_update_t& update) override;
  void moduleDidFocus(metapatch_module_coords_t coords) override;

  void parentColourSchemeDidChange(QELColourScheme scheme);
  void updateColourScheme();

  // Null when the catalogue has no parameter at the coordinates.
  static std::unique_ptr<QELLabelComponent> makeSimpleViewLabel(QELEditor& editor, metapatch_param_coords_t coords);
  static std::unique_ptr<QELParamComponent> makeSimpleViewControl(QELEditor& editor, metapatch_param_coords_t coords);

  QELParamComponent* topControl(int i) { return topControls_[i]; }
  QELLabelComponent* topLabel(int i) { return topLabels_[i]; }
  QELParamComponent* mainControl(int i) { return mainControls_[i]; }
  QELParamComponent* alternateControl(int i) { return alternateControls_[i]; }
  QELLabelComponent* matrixLabel(int i) { return matrixLabels_[i]; }
  QELParamComponent* morphControl() { return morphControl_.get(); }
  QELLabelComponent* morphLabel() { return morphLabel_.get(); }
  QELToolbarButton& matrixSwitch() { return matrixSwitch_; }
  juce::Rectangle<int> panelBounds() const { return {panelX_, panelY_, panelWidth_, panelHeight_}; }
  juce::Colour iconTint() const { return iconTint_; }

  void lookAndFeelChanged() override;
  void paint(juce::Graphics& g) override;
  void resized() override;

private:
  void buildContents();
  template <typename Action>
  void forEachControl(Action action);

  std::unique_ptr<QELLookAndFeel> lookAndFeel_;
  std::array<std::unique_ptr<juce::Drawable>, 4> rowIcons_;
  juce::Colour iconTint_{juce::Colours::black};
  QELEditor& editor_;
  QELToolbarButton matrixSwitch_;
  juce::OwnedArray<QELParamComponent> topControls_;
  juce::OwnedArray<QELLabelComponent> topLabels_;
  juce::OwnedArray<QELLabelComponent> matrixLabels_;
  juce::OwnedArray<QELParamComponent> mainControls_;
  juce::OwnedArray<QELParamComponent> alternateControls_;
  std::unique_ptr<QELParamComponent> morphControl_;
  std::unique_ptr<QELLabelComponent> morphLabel_;
  QELColourScheme scheme_ = QELMakeColourScheme(0, QELColourSchemeColorGrey);
  int panelX_ = 0, panelY_ = 0, panelWidth_ = 0, panelHeight_ = 0;
  int topCellWidth_ = 0, topCellHeight_ = 0, topLabelHeight_ = 0, topStrip_ = 0;
  int sideWidth_ = 0, gridWidth_ = 0, gridHeight_ = 0, cellWidth_ = 0, cellHeight_ = 0;
  int cellLabelHeight_ = 0, cellControlHeight_ = 0, pad_ = 0, gap_ = 0;
};
