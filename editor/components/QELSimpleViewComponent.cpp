/*
 * Builds a single page of a patch's main controls: a row of top parameters, a grid of macros and
 * the Morph control. The macros exist twice, as a main and an alternate set in the same cells, and
 * the editor holds the flag that says which set shows. buildContents creates the controls once,
 * resized works out the geometry that paint also draws from, and updateColourScheme switches sets
 * and colours together. Feedback and patch updates go to both sets through forEachControl.
 */
#include "editor/components/QELSimpleViewComponent.h"

#include "VelorResources.h"
#include "editor/QELFonts.h"
#include "editor/QELText.h"
#include "editor/components/QELParamCheckbox.h"
#include "editor/components/QELParamKnob.h"
#include "editor/components/QELParamSelector.h"
#include "editor/components/QELParamSpinner.h"
#include "editor/components/QELParamSwitchbox.h"
#include "patch/metapatch.h"

#include <algorithm>

namespace {

// The position here is the index of label and control alike and the column in resized, which
// relies on each entry yielding both.
constexpr metapatch_param_coords_t topParams[QELSimpleViewComponent::topCount] = {
    {patch_section_general, 0, 0}, // Volume
    {patch_section_general, 0, 2}, // Pitch (semitones)
    {patch_section_general, 0, 3}, // Pitch (fine)
    {patch_section_general, 0, 6}, // Tuning
    {patch_section_general, 0, 7}, // Polyphony mode
};
constexpr uint8_t mainMatrixSlot = 6, alternateMatrixSlot = 7;
// The main matrix keeps Morph at param 11, among the macros.
constexpr uint8_t mainMatrixParams[QELSimpleViewComponent::macroCount] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 13, 14};
constexpr metapatch_param_coords_t morphParam{patch_section_general, mainMatrixSlot, 11};

// Grid cell (column, row) of macro i; Morph takes (0, 3) and (3, 1) stays empty.
struct Cell {
  int column, row;
};
// Macro 7 opens the third row, because the second holds three. A new macro needs a cell here and
// an entry in mainMatrixParams.
constexpr Cell macroCells[QELSimpleViewComponent::macroCount] = {
    {0, 0}, {1, 0}, {2, 0}, {3, 0}, {0, 1}, {1, 1}, {2, 1}, {0, 2}, {1, 2}, {2, 2}, {3, 2}, {1, 3}, {2, 3}, {3, 3}};
constexpr const char* rowCaptions[4] = {"EXCITE", "VIBRATE", "DIFFUSE", "GLOBAL"};

// Gives null when the data can't be read as an image, hence the checks before an icon is used.
std::unique_ptr<juce::Drawable> rowIcon(const char* svg, int size) {
  return juce::Drawable::createFromImageData(svg, static_cast<size_t>(size));
}

} // namespace

QELSimpleViewComponent::QELSimpleViewComponent(QELEditor& editor)
    : lookAndFeel_(MakeQELLookAndFeel(QELMakeColourScheme(0, QELColourSchemeColorGrey))),
      rowIcons_{rowIcon(VelorResources::matrixexcite_svg, VelorResources::matrixexcite_svgSize),
                rowIcon(VelorResources::matrixvibrate_svg, VelorResources::matrixvibrate_svgSize),
                rowIcon(VelorResources::matrixdiffuse_svg, VelorResources::matrixdiffuse_svgSize),
                rowIcon(VelorResources::matrixglobal_svg, VelorResources::matrixglobal_svgSize)},
      editor_(editor), matrixSwitch_(editor) {
  setOpaque(true);
  buildContents();
  matrixSwitch_.setText("ALT MTX");
  matrixSwitch_.setHelp(
      "Main/Alt. Matrix",
      "Alternate between the main (Morph = 0%) and the alternate (Morph = 100%) version of the matrix");
  matrixSwitch_.panelStyle = true;
  matrixSwitch_.setFontSize(0.0f);
  matrixSwitch_.setLookAndFeel(lookAndFeel_.get());
  matrixSwitch_.onClick = [this] {
    editor_.setSimpleMatrixIsAlternate(!editor_.simpleMatrixIsAlternate());
    updateColourScheme();
  };
  addAndMakeVisible(matrixSwitch_);
}

// Children using the own look-and-feel let go of it before it is destroyed.
QELSimpleViewComponent::~QELSimpleViewComponent() {
  // Whatever is given lookAndFeel_ in this class has to be released here too.
  matrixSwitch_.setLookAndFeel(nullptr);
  for (auto* control : alternateControls_)
    control->setLookAndFeel(nullptr);
  if (morphLabel_)
    morphLabel_->setLookAndFeel(nullptr);
}

void QELSimpleViewComponent::buildContents() {
  const auto addLabel = [this](juce::OwnedArray<QELLabelComponent>& to, metapatch_param_coords_t c) {
    if (auto label = makeSimpleViewLabel(editor_, c))
      addAndMakeVisible(to.add(std::move(label)));
  };
  const auto addControl = [this](juce::OwnedArray<QELParamComponent>& to, metapatch_param_coords_t c) {
    if (auto control = makeSimpleViewControl(editor_, c))
      addAndMakeVisible(to.add(std::move(control)));
  };
  for (const auto& c : topParams) {
    addLabel(topLabels_, c);
    addControl(topControls_, c);
  }
  for (uint8_t param : mainMatrixParams) {
    addLabel(matrixLabels_, {patch_section_general, mainMatrixSlot, param});
    addControl(mainControls_, {patch_section_general, mainMatrixSlot, param});
  }
  // Alternate macros use parameters 0 to 13 without a hole, while the main set skips 11: macro 11
  // is parameter 12 there and 11 here. They get no labels of their own, because the main set's
  // labels serve both, and they are added hidden until updateColourScheme decides.
  for (uint8_t param = 0; param < macroCount; ++param) {
    if (auto control = makeSimpleViewControl(editor_, {patch_section_general, alternateMatrixSlot, param})) {
      control->setLookAndFeel(lookAndFeel_.get());
      addChildComponent(alternateControls_.add(std::move(control)));
    }
  }
  if ((morphLabel_ = makeSimpleViewLabel(editor_, morphParam))) {
    morphLabel_->setLookAndFeel(lookAndFeel_.get());
    morphLabel_->setEmphasis(true);
    addAndMakeVisible(*morphLabel_);
  }
  if ((morphControl_ = makeSimpleViewControl(editor_, morphParam))) {
    if (auto* knob = dynamic_cast<QELParamKnob*>(morphControl_.get()))
      knob->morphStyle = true;
    addAndMakeVisible(*morphControl_);
  }
  // Above a knob of the matrix lies the name of the knob above it.
  forEachControl([this](QELParamComponent& control) {
    // Runs last, when the controls exist. Hidden alternate knobs and Morph are included; the top
    // row is left out, having no knob above it.
    if (auto* knob = dynamic_cast<QELParamKnob*>(&control); knob != nullptr && !topControls_.contains(knob))
      knob->placeBubbleBesideDial();
  });
}

std::unique_ptr<QELLabelComponent> QELSimpleViewComponent::makeSimpleViewLabel(QELEditor& editor,
                                                                               metapatch_param_coords_t coords) {
  // The text is read once, at construction: patch updates go to the controls, not to the labels.
  const metapatch_param_t* param = metapatch_param(editor.currentPatch()->data, coords);
  if (param == nullptr)
    return nullptr;
  auto label = std::make_unique<QELLabelComponent>(editor);
  label->setFontSize(0.0f);
  label->setJustificationType(juce::Justification::centred);
  label->setText(QELText(param->name));
  label->setHelp(QELText(param->name), param->description ? QELText(param->description) : juce::String());
  return label;
}

// The control follows the parameter's type as in the module panels; continuous parameters get the
// matrix knob.
std::unique_ptr<QELParamComponent> QELSimpleViewComponent::makeSimpleViewControl(QELEditor& editor,
                                                                                 metapatch_param_coords_t coords) {
  const metapatch_param_t* param = metapatch_param(editor.currentPatch()->data, coords);
  if (param == nullptr)
    return nullptr;
  switch (QELParamControlKindFor(*param)) {
  case QELParamControlKind::knob: {
    auto knob = std::make_unique<QELParamKnob>(editor, coords, *param);
    knob->setupForMatrixView();
    return knob;
  }
  case QELParamControlKind::selector: return std::make_unique<QELParamSelector>(editor, coords, *param);
  case QELParamControlKind::checkbox: return std::make_unique<QELParamCheckbox>(editor, coords, *param);
  case QELParamControlKind::switchbox: return std::make_unique<QELParamSwitchbox>(editor, coords, *param);
  case QELParamControlKind::spinner: return std::make_unique<QELParamSpinner>(editor, coords, *param);
  // Same answer as for a missing parameter; callers have to test for null before adding.
  case QELParamControlKind::blank: return nullptr;
  }
  return nullptr;
}

// Top controls, then main and alternate macro i in turn, then Morph; hidden controls too, so the
// alternate set is current the moment it shows.
template <typename Action>
void QELSimpleViewComponent::forEachControl(Action action) {
  for (auto* control : topControls_)
    action(*control);
  for (int i = 0; i < macroCount; ++i) {
    // OwnedArray returns null for an index past its end, so a set with fewer controls is simply
    // skipped there.
    if (auto* control = mainControls_[i])
      action(*control);
    if (auto* control = alternateControls_[i])
      action(*control);
  }
  if (morphControl_)
    action(*morphControl_);
}

void QELSimpleViewComponent::updateFeedbackWithSnapshot(const patch_snapshot_t& snapshot) {
  forEachControl([&snapshot](QELParamComponent& c) { c.updateFeedbackWithSnapshot(snapshot); });
}

void QELSimpleViewComponent::clearFeedback() {
  forEachControl([](QELParamComponent& c) { c.clearFeedback(); });
}

void QELSimpleViewComponent::patchDidUpdate(const patch_update_t& update) {
  forEachControl([&update](QELParamComponent& c) { c.patchDidUpdate(update); });
}

void QELSimpleViewComponent::moduleDidFocus(metapatch_module_coords_t) {}

void QELSimpleViewComponent::parentColourSchemeDidChange(QELColourScheme scheme) {
  // Kept, because a click on the matrix switch recomputes the colours without being handed a
  // scheme.
  scheme_ = scheme;
  updateColourScheme();
}

void QELSimpleViewComponent::updateColourScheme() {
  const bool alternate = editor_.simpleMatrixIsAlternate();
  // The plain accent doubles as an index into alternateAccent, so the alternate set gets an accent
  // derived from the scheme's.
  uint32_t accent = QELColourSchemeColorFromByte(QELColourSchemeAccent(scheme_));
  if (alternate)
    accent = alternateAccent[accent];
  lookAndFeel_->setScheme(
      QELMakeColourScheme(QELColourSchemeMode(scheme_), static_cast<QELColourSchemeColor>(accent)));
  // New colours inside a look-and-feel object do not announce themselves; this tells the component
  // and its children, and brings on lookAndFeelChanged, which tints the icons. It must follow
  // setScheme.
  sendLookAndFeelChange();
  matrixSwitch_.setActive(alternate);
  for (int i = 0; i < macroCount; ++i) {
    if (auto* control = mainControls_[i])
      control->setVisible(!alternate);
    if (auto* control = alternateControls_[i])
      control->setVisible(alternate);
  }
}

void QELSimpleViewComponent::lookAndFeelChanged() {
  const auto shade = findColour(accentShadeColourId);
  const auto tint = shade.withAlpha(shade.getFloatAlpha() * 0.6f);
  // replaceColour finds the parts to tint by their present colour, so iconTint_ has to hold what
  // the icons carry now and is updated after the loop. Before the first pass it must equal the
  // colour in the drawings.
  for (auto& icon : rowIcons_)
    if (icon)
      icon->replaceColour(iconTint_, tint);
  iconTint_ = tint;
}

void QELSimpleViewComponent::resized() {
  const auto b = getLocalBounds();
  // In a 1200 by 800 view the panel is 720 by 680 at 240, 60. The minimums win in small views: at
  // a width of 600 the panel stays 700 wide and starts at -50, sticking out equally on both sides.
  panelWidth_ = std::max(static_cast<int>(0.6f * static_cast<float>(b.getWidth())), 700);
  panelHeight_ = std::max(static_cast<int>(0.85f * static_cast<float>(b.getHeight())), 260);
  panelX_ = b.getX() + (b.getWidth() - panelWidth_) / 2;
  panelY_ = b.getY() + (b.getHeight() - panelHeight_) / 2;
  topCellWidth_ = std::max(static_cast<int>(0.15f * static_cast<float>(panelWidth_)), 96);
  topCellHeight_ = std::max(static_cast<int>(0.1f * static_cast<float>(panelHeight_)), 32);
  // In the 1200 by 800 example 0.02 of 720 is 14, so the minimum of 16 applies; gap_ becomes 6 and
  // topStrip_ 68 + 20 = 88.
  pad_ = std::max(static_cast<int>(0.02f * static_cast<float>(panelWidth_)), 16);
  gap_ = std::max(static_cast<int>(0.4f * static_cast<float>(pad_)), 4);
  topLabelHeight_ = std::max(static_cast<int>(0.3f * static_cast<float>(topCellHeight_)), 18);
  topStrip_ = topCellHeight_ + topLabelHeight_;
  sideWidth_ = static_cast<int>(0.3f * static_cast<float>(panelWidth_));
  gridWidth_ = panelWidth_ - sideWidth_;
  // The four gaps are the two insets of 1.5 taken from grid below and the one above the first row:
  // 9 + 9 + 6 = 24. That leaves 680 - 88 - 24 = 568, so a cell is 142 high.
  gridHeight_ = panelHeight_ - topStrip_ - 4 * gap_;
  cellWidth_ = gridWidth_ / 4;
  cellHeight_ = gridHeight_ / 4;
  cellLabelHeight_ = std::max(gridHeight_ / 16, 16);
  // Control, label and gap fill a cell exactly: 101 + 35 + 6 = 142.
  cellControlHeight_ = cellHeight_ - cellLabelHeight_ - gap_;

  // The control is inset by pad_ on both sides while the label uses the full cell: 76 against 108
  // pixels.
  for (int i = 0; i < topCount; ++i) {
    if (auto* control = topControls_[i])
      control->setBounds(panelX_ + i * topCellWidth_ + pad_, panelY_, std::max(topCellWidth_ - 2 * pad_, 0),
                         std::max(topCellHeight_, 0));
    if (auto* label = topLabels_[i])
      label->setBounds(panelX_ + i * topCellWidth_, panelY_ + topCellHeight_, topCellWidth_, topLabelHeight_);
  }
  matrixSwitch_.setBounds(panelX_ + panelWidth_ - std::min(topCellWidth_, panelWidth_), panelY_,
                          std::max(topCellWidth_, 0),
                          std::max(static_cast<int>(0.75f * static_cast<float>(topCellHeight_)), 0));

  auto grid = panelBounds();
  grid.removeFromTop(std::min(topStrip_, panelHeight_));
  grid.removeFromTop(static_cast<int>(1.5f * static_cast<float>(gap_)));
  grid.removeFromTop(static_cast<int>(1.5f * static_cast<float>(gap_)));
  const int gridX = panelX_ + std::min(sideWidth_, panelWidth_);
  const int gridY = grid.getY();
  for (int i = 0; i < macroCount; ++i) {
    const int x = gridX + macroCells[i].column * cellWidth_;
    const int y = gridY + gap_ + macroCells[i].row * cellHeight_;
    // Both sets get the same bounds, the hidden one included, so switching needs no new layout.
    for (auto* control : {mainControls_[i], alternateControls_[i]})
      if (control)
        control->setBounds(x, y, cellWidth_, cellControlHeight_);
    if (auto* label = matrixLabels_[i])
      label->setBounds(x, y + cellControlHeight_, cellWidth_, cellLabelHeight_);
  }
  // Fills the cell that macroCells leaves free at column 0, row 3; it belongs to neither set and
  // stays visible when they switch.
  if (morphControl_) {
    const int k = std::min(cellHeight_, cellControlHeight_);
    const int y = gridY + gap_ + 3 * cellHeight_;
    morphControl_->setBounds(gridX, y, cellWidth_, k);
    if (morphLabel_)
      morphLabel_->setBounds(gridX, y + k, cellWidth_, std::min(cellHeight_ - k, cellLabelHeight_));
  }
}

void QELSimpleViewComponent::paint(juce::Graphics& g) {
  g.setGradientFill(juce::ColourGradient::vertical(findColour(accentColourId), 0.0f, findColour(accentLightColourId),
                                                   static_cast<float>(getHeight())));
  g.fillAll();
  g.setColour(findColour(backgroundColourId));
  // The backing extends pad_ beyond the panel on each side: 752 by 712 in the example.
  g.fillRoundedRectangle(juce::Rectangle<int>(panelX_ - pad_, panelY_ - pad_, std::max(panelWidth_ + 2 * pad_, 0),
                                              std::max(panelHeight_ + 2 * pad_, 0))
                             .toFloat(),
                         8.0f);

  const auto font = QELFont(0.35f * static_cast<float>(cellHeight_), true, -0.05f);
  const float fh = font.getHeight();
  g.setFont(font);
  auto side = panelBounds();
  side.removeFromTop(std::min(2 * pad_ + topStrip_, panelHeight_));
  side = side.removeFromLeft(std::min(sideWidth_, panelWidth_)).reduced(5);
  for (int row = 0; row < 4; ++row) {
    // Bands are as high as the grid's rows, which keeps captions in step with them. removeFromTop
    // gives no more than is left, so the last band can be shorter.
    const auto band = side.removeFromTop(cellHeight_);
    const int iconWidth = std::min(band.getWidth(), static_cast<int>(static_cast<float>(pad_) + fh));
    const auto iconArea = band.withTrimmedLeft(band.getWidth() - iconWidth);
    // Together with the offset of 4 below, this leaves a margin of 4 pixels around the icon in a
    // square as high as the font.
    const int iconSide = std::max(static_cast<int>(fh) - 8, 0);
    if (rowIcons_[row])
      rowIcons_[row]->drawWithin(
          g, juce::Rectangle<int>(iconArea.getX() + pad_ + 4, band.getY() + pad_ + 4, iconSide, iconSide).toFloat(),
          juce::RectanglePlacement::centred, 0.75f);
    g.setColour(iconTint_);
    g.drawFittedText(rowCaptions[row], band.getX(), band.getY() + pad_, band.getWidth() - iconWidth, band.getHeight(),
                     juce::Justification::topRight, 1);
  }
}
