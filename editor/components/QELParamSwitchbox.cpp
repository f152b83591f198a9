/*
 * Shows one of two short value names in a centred frame and flips it through the click logic
 * inherited from QELParamToggle. recomputePaintThings() caches the font, labels and widths that
 * paint() uses, so it must run after a change of size or look. The pointer handlers feed
 * updateHoverOnControl(), which switches the help between the current value and the parameter as
 * the pointer crosses the label strip.
 */
#include "editor/components/QELParamSwitchbox.h"

#include "editor/QELColourScheme.h"
#include "editor/QELFonts.h"
#include "editor/QELText.h"

#include <algorithm>

QELParamSwitchbox::QELParamSwitchbox(QELEditor& editor, metapatch_param_coords_t coords, const metapatch_param_t& param)
    : QELParamToggle(editor, coords, param) {
  setBufferedToImage(true);
  recomputePaintThings();
}

// Gives null unless the type has at least two values, so callers must test the result before
// reading it.
const metapatch_type_ordinal_value_t* QELParamSwitchbox::valueRecord(bool value) const {
  const metapatch_type_t* type = param_.type;
  if (type == nullptr || type->values == nullptr || type->value_count < 2)
    return nullptr;
  return &type->values[value ? 1 : 0];
}

void QELParamSwitchbox::recomputePaintThings() {
  // The size jumps at the limit: a height of 36 gives 11, a height of 37 about 13.6.
  fontHeight_ = getHeight() >= 37 ? 0.36666667f * static_cast<float>(getHeight()) : 11.0f;
  labelFont_ = QELFont(fontHeight_, true, -0.03f);
  const auto* one = valueRecord(true);
  const auto* zero = valueRecord(false);
  label1_ = one != nullptr ? QELText(one->short_name) : juce::String();
  label0_ = zero != nullptr ? QELText(zero->short_name) : juce::String();
  width1_ = labelFont_.getStringWidthFloat(label1_);
  width0_ = labelFont_.getStringWidthFloat(label0_);
}

juce::Rectangle<int> QELParamSwitchbox::innerArea() const {
  return {2, 2, std::max(0, getWidth() - 4), std::max(0, getHeight() - 4)};
}

void QELParamSwitchbox::updateHoverOnControl(juce::Point<int> point, bool force) {
  // The strip is 16 pixels high and centred: at a height of 40 it covers rows 12 to 27.
  const juce::Rectangle<int> zone(2, 2 + (std::max(0, getHeight() - 4) - 16) / 2, std::max(0, getWidth() - 4), 16);
  const bool inside = zone.contains(point);
  // Forcing requests the help again while already inside, which is needed once a release has
  // changed the value.
  if (inside && (force || !controlHovered_)) {
    controlHovered_ = true;
    if (const auto* record = valueRecord(value_))
      editor_.showHelp(QELText(record->name), QELText(record->description));
  } else if (!inside && controlHovered_) {
    controlHovered_ = false;
    if (hover_)
      editor_.showHelp(paramName(), paramDescription());
  }
}

void QELParamSwitchbox::paint(juce::Graphics& g) {
  g.fillAll(findColour(backgroundColourId));
  const bool pressedInside = pressed_ && hover_;
  // While pressed inside, the label previews the value a release would set: a true value_ then
  // shows label0_.
  const bool shown = value_ != pressedInside;
  const float labelWidth = shown ? width1_ : width0_;
  const auto area = innerArea();
  const int boxW = static_cast<int>(labelWidth + 8.0f), boxH = static_cast<int>(fontHeight_ + 5.0f);
  const juce::Rectangle<int> box(area.getX() + (area.getWidth() - boxW) / 2,
                                 area.getY() + (area.getHeight() - boxH) / 2, boxW, boxH);
  if (pressedInside) {
    g.setColour(findColour(accentColourId));
    g.fillRoundedRectangle(box.toFloat(), 2.0f);
  }
  g.setColour(frameColour(pressed_));
  g.drawRoundedRectangle(box.toFloat(), 2.0f, 2.0f);

  const int labelW = static_cast<int>(labelWidth + 6.0f);
  const juce::Rectangle<int> labelArea(area.getX() + (area.getWidth() - labelW) / 2,
                                       area.getY() + (area.getHeight() - 16) / 2, labelW, 16);
  g.setColour(findColour(pressedInside ? accentTextColourId : textColourId));
  g.setFont(labelFont_);
  g.drawFittedText(shown ? label1_ : label0_, labelArea, juce::Justification::centred, 1, 1.0f);
}

void QELParamSwitchbox::resized() {
  recomputePaintThings();
}

void QELParamSwitchbox::lookAndFeelChanged() {
  recomputePaintThings();
  // The component is buffered to an image, so new colours show only after a repaint.
  repaint();
}

void QELParamSwitchbox::mouseEnter(const juce::MouseEvent& event) {
  QELParamToggle::mouseEnter(event);
  if (isEnabled())
    updateHoverOnControl(event.getPosition(), true);
}

void QELParamSwitchbox::mouseExit(const juce::MouseEvent& event) {
  // Cleared here rather than through updateHoverOnControl(), which could ask for the parameter's
  // help as the pointer leaves.
  controlHovered_ = false;
  QELParamToggle::mouseExit(event);
}

void QELParamSwitchbox::mouseMove(const juce::MouseEvent& event) {
  if (isEnabled())
    updateHoverOnControl(event.getPosition(), false);
}

void QELParamSwitchbox::toggleDidRelease(const juce::MouseEvent& event) {
  updateHoverOnControl(event.getPosition(), true);
}
