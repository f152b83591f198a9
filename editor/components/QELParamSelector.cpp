/*
 * Shows an enumerated parameter as a box or a tab and lets the user pick its value from a menu.
 * The constructor derives the kind of selector from the parameter's type; update and the menu both
 * set value_, and updateValueText turns it into the text that paint draws. Snapshots set
 * activityLevel_, which tints the frame. paint also stores box_, which hover tests and menu
 * placement use later. A press lasts until the menu closes, because mouseUp does nothing while
 * menuOpen_ is set.
 */
#include "editor/components/QELParamSelector.h"

#include "editor/QELColourScheme.h"
#include "editor/QELFonts.h"
#include "editor/QELPopupMenus.h"
#include "editor/QELText.h"
#include "patch/metapatch_modules.h"
#include "patch/metapatch_types.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int resetItem = 1;
constexpr int goToItem = 2;
// Sources 12 to 27 stand for slots 0 to 15 of patch_section_mod; sources 28 to 41 share one macro
// slot as their "Go to" target.
constexpr uint8_t firstModulatorSource = 12, lastModulatorSource = 27;
constexpr uint8_t firstMacroSource = 28, lastMacroSource = 41;
// Tied to the factor 0.002 in updateFeedbackWithSnapshot, which is 1 / 500; change both together.
constexpr uint32_t triggerGlowMs = 500;

// The module-list entry of a slot, for "Go to" items.
juce::String moduleListShortName(metapatch_module_coords_t c) {
  // The destination table has 32 entries per section, so section 1, slot 2 is entry 34. Its number
  // then indexes the module list.
  return QELText(metapatch.module_list_values[metapatch.destination_number[c.section * 32 + c.slot]].short_name);
}

// A NaN differs even from itself, so it would count as a change with each snapshot and spoil the
// colour mix in paint.
float finiteOrZero(float v) {
  return std::isfinite(v) ? v : 0.0f;
}

} // namespace

QELParamSelector::QELParamSelector(QELEditor& editor, metapatch_param_coords_t coords, const metapatch_param_t& param)
    : QELParamComponent(editor, coords, param) {
  // JUCE then keeps the painted picture and reuses it, so a change of state shows only after a
  // repaint.
  setBufferedToImage(true);
  if (const metapatch_type_t* type = param.type) {
    isModuleType_ = type->type_class == metapatch_class_module_type;
    isValueSource_ = type->type_class == metapatch_class_value_source;
    isGateSource_ = type->type_class == metapatch_class_gate_source;
    isTriggerSource_ = type->type_class == metapatch_class_trigger_source;
    hasActivity_ = isValueSource_ || isGateSource_ || isTriggerSource_;
    // Only value sources in the mappings section use the long name; other selectors show the short
    // one.
    fullName_ = isValueSource_ && coords.section == patch_section_mappings;
    updateValueText();
  }
}

const metapatch_type_ordinal_value_t* QELParamSelector::valueRecord() const {
  const metapatch_type_t* type = param_.type;
  // The negative test must come before the cast, which would turn -1 into a huge number. Valid
  // values run from 0 to value_count - 1.
  if (type == nullptr || type->values == nullptr || value_ < 0 || static_cast<uint64_t>(value_) >= type->value_count)
    return nullptr;
  return &type->values[value_];
}

void QELParamSelector::updateValueText() {
  if (param_.type == nullptr) {
    valueValid_ = false;
    valueText_ = {};
    return;
  }
  const auto* record = valueRecord();
  valueValid_ = record != nullptr;
  if (!valueValid_)
    return;
  valueText_ = QELText(fullName_ ? record->name : record->short_name);
  startRepaintThrottle();
}

void QELParamSelector::update(uint8_t value, int) {
  value_ = value;
  updateValueText();
}

void QELParamSelector::moduleFocusDidChange(bool focused) {
  moduleFocused_ = focused;
  repaint();
}

void QELParamSelector::clearFeedback() {
  if (hasActivity_ && activityShown_) {
    activityShown_ = false;
    startRepaintThrottle();
  }
}

void QELParamSelector::updateFeedbackWithSnapshot(const patch_snapshot_t& snapshot) {
  if (!hasActivity_)
    return;
  // Starting from the present level means that a value outside the snapshot's arrays leaves the
  // display as it is.
  float level = activityLevel_;
  if (isValueSource_ && static_cast<size_t>(value_) < metapatch_type_value_source.value_count) {
    level = finiteOrZero(snapshot.value_sources[value_]);
  } else if (isGateSource_ && static_cast<size_t>(value_) < std::size(snapshot.gate_lanes)) {
    level = snapshot.gate_lanes[value_] != 0 ? 1.0f : 0.0f;
  } else if (isTriggerSource_ && static_cast<size_t>(value_) < std::size(snapshot.lane_time)) {
    const uint32_t fired = snapshot.lane_time[value_];
    // Unsigned subtraction stays right when the clock wraps: time 100 and fired 4294967196 give an
    // age of 200.
    const uint32_t age = snapshot.time - fired;
    // The glow fades in a straight line: 100 ms gives 0.8, 250 ms gives 0.5, and from 500 ms it is
    // 0. A trigger time equal to the snapshot's time also gives 0.
    level = fired == snapshot.time || age >= triggerGlowMs ? 0.0f : 1.0f - 0.002f * static_cast<float>(age);
  }
  if (level != activityLevel_) {
    activityShown_ = true;
    activityLevel_ = level;
    startRepaintThrottle();
  }
}

void QELParamSelector::timerCallback() {
  stopTimer();
  repaint();
}

void QELParamSelector::startRepaintThrottle() {
  // A running timer is not restarted, so changes that come close together share one repaint, at
  // most about 30 ms after the first.
  if (!isTimerRunning())
    startTimer(30);
}

void QELParamSelector::updateHoverOnControl(juce::Point<int> point, bool force) {
  const int w = getWidth(), h = std::max(0, getHeight() - 4);
  // box_ comes from the last paint. Before the first one it is empty, so no point lies inside.
  int top = box_.getY(), bottom = box_.getBottom();
  if (isModuleType_) {
    // The tab reaches from y = 2 down to h / 2 + 10; a height of 20 gives h = 16 and a lower edge
    // of 18.
    top = std::min(2, h / 2 + 10);
    bottom = h / 2 + 10;
  }
  const bool inside = point.x >= 2 && point.x < 2 + std::max(0, w - 4) && point.y >= top && point.y < bottom;
  // Help is shown on the way in, not on each mouse move. force shows it again even when
  // controlHovered_ is already set.
  if (inside && (force || !controlHovered_)) {
    controlHovered_ = true;
    if (const auto* record = valueRecord(); record != nullptr && valueValid_)
      editor_.showHelp(QELText(record->name), QELText(record->description));
  } else if (!inside && controlHovered_) {
    controlHovered_ = false;
    // Off the box but still on the component, the help goes back from the value to the parameter.
    if (hover_)
      editor_.showHelp(paramName(), paramDescription());
  }
}

void QELParamSelector::paint(juce::Graphics& g) {
  g.fillAll(findColour(backgroundColourId));
  if (isModuleType_) {
    paintModuleType(g);
    return;
  }
  const int w = getWidth(), h = getHeight();
  // The font size sets the other measures. At 80 by 40 it is 12, so m = 5.4, u = 2.16 and the box
  // is 17 high.
  const float e = h >= 37 ? 0.3f * static_cast<float>(h) : 11.0f;
  const float m = std::max(0.45f * e, 5.0f);
  const float u = std::max(0.18f * e, 2.0f);
  const int boxH = static_cast<int>(m + e);
  // For 80 by 40 this is x = 3, y = (36 - 17) / 2 + 2 = 11 and a width of 74.
  box_ = {3, (std::max(0, h - 4) - boxH) / 2 + 2, std::max(0, w - 4) - 2, boxH};
  const auto box = box_.toFloat();
  // Dragging off the control while pressed removes the highlight without ending the press.
  const bool pressedInside = pressed_ && hover_;
  if (pressedInside) {
    g.setColour(findColour(accentColourId));
    g.fillRoundedRectangle(box, u);
  }
  juce::Colour frame = frameColour(pressed_);
  // A press hides the activity tint. The clamp is needed because value source levels are checked
  // for being finite, not for range.
  if (!pressed_ && hasActivity_ && activityShown_)
    frame = frame.interpolatedWith(findColour(accentColourId), std::clamp(activityLevel_, 0.0f, 1.0f));
  g.setColour(frame);
  g.drawRoundedRectangle(box, u, u);

  const float r = box.getRight(), a = std::max(0.8f * e, 9.0f), c = box.getCentreY();
  juce::Path arrow;
  arrow.addTriangle(r - a, c - u, r - 0.33f * a, c - u, r - 0.66f * a, c + u);
  g.setColour(pressedInside ? findColour(accentTextColourId) : frame);
  g.fillPath(arrow);

  const int mi = static_cast<int>(m), inset = std::max(0, static_cast<int>(m - 5.0f));
  // At 80 by 40 the text starts at x = 7 and is 59 wide, so it ends at 66, just before the arrow
  // at about 67.
  const juce::Rectangle<int> text(2 + mi, (std::max(0, h - 4) - 16) / 2 + 2 + inset,
                                  std::max(0, (w - 4 >= 8 ? w - 11 : 0) - 2 * mi), std::max(0, 16 - 2 * inset));
  // While the value has no record, valueText_ still holds the last valid name, if any, and is
  // drawn at a quarter of its opacity.
  g.setColour(
      findColour(pressedInside ? accentTextColourId : textColourId).withMultipliedAlpha(valueValid_ ? 1.0f : 0.25f));
  g.setFont(QELFont(e, true, -0.03f));
  g.drawText(valueText_, text, juce::Justification::centredLeft, true);
}

void QELParamSelector::paintModuleType(juce::Graphics& g) {
  const int w = getWidth();
  const int inner = std::max(4, w - 4);
  const bool pressedInside = pressed_ && hover_;
  const juce::Colour tab = findColour(moduleFocused_ ? accentColourId : accentLightColourId);
  const juce::Colour other = findColour(moduleFocused_ ? accentLightColourId : accentColourId);
  if (pressedInside)
    g.setGradientFill(juce::ColourGradient::vertical(tab, 0.0f, other, 10.0f));
  else
    g.setColour(tab);
  // Starting at y = -4 puts the upper corners outside the component, so only the lower ones look
  // round.
  g.fillRoundedRectangle(4.0f, -4.0f, static_cast<float>(inner - 4), 22.0f, 2.0f);

  const juce::Colour ink = findColour(pressedInside ? accentTextColourId : accentLightTextColourId);
  g.setColour(ink);
  g.setFont(QELFont(10.0f, true, -0.04f));
  // At a width of 80 the text runs from 7 to 64, which leaves the arrow free from 67 on.
  g.drawFittedText(valueText_, 7, 2, std::max(19, w - 4) - 19, 16, juce::Justification::centredLeft, 1, 1.0f);
  juce::Path arrow;
  const float x = static_cast<float>(inner);
  arrow.addTriangle(x - 9.0f, 8.0f, x - 3.0f, 8.0f, x - 6.0f, 12.0f);
  g.fillPath(arrow);
}

void QELParamSelector::mouseEnter(const juce::MouseEvent& event) {
  QELParamComponent::mouseEnter(event);
  startRepaintThrottle();
  if (isEnabled())
    updateHoverOnControl(event.getPosition(), true);
}

void QELParamSelector::mouseExit(const juce::MouseEvent& event) {
  QELParamComponent::mouseExit(event);
  controlHovered_ = false;
  startRepaintThrottle();
}

void QELParamSelector::mouseMove(const juce::MouseEvent& event) {
  if (isEnabled())
    updateHoverOnControl(event.getPosition(), false);
}

void QELParamSelector::mouseDown(const juce::MouseEvent& event) {
  if (!isEnabled())
    return;
  if (isRight(event)) {
    showSelectorContextMenu(event);
    return;
  }
  if (!isLeft(event))
    return;
  pressed_ = true;
  startRepaintThrottle();
  // Without a type there is no menu, and mouseUp ends the press instead of valueMenuDidClose.
  if (param_.type != nullptr)
    showValueMenu();
}

void QELParamSelector::showValueMenu() {
  auto menu = QELPopupMenuFromOrdinalType(*param_.type, value_, editor_.currentPatch(), QELMenuIdOrdinal, nullptr);
  const auto screen = getScreenBounds();
  const int h = getHeight();
  int top = 2, height = 16;
  if (!isModuleType_) {
    // The same sum as in paint, so the menu's target area starts at the top of the drawn box.
    top = 2 + (std::max(0, h - 4) - box_.getHeight()) / 2;
    height = box_.getHeight();
  }
  if (isTransformed())
    top += h / 2;
  const juce::Rectangle<int> area(screen.getX() + 2, screen.getY() + top, std::max(0, getWidth() - 4), height);
  // Set before the menu appears, so the mouseUp of the opening click leaves pressed_ alone.
  menuOpen_ = true;
  QELShowPopupMenu(
      *this, std::move(menu),
      juce::PopupMenu::Options().withTargetComponent(this).withTargetScreenArea(area).withStandardItemHeight(16),
      [this](int result) { valueMenuDidClose(result); });
}

void QELParamSelector::valueMenuDidClose(int result) {
  // This state is cleared before the result is looked at, because a dismissed menu, which gives 0,
  // must end the press too.
  menuOpen_ = false;
  pressed_ = false;
  endHover();
  controlHovered_ = false;
  startRepaintThrottle();
  if (result <= 0)
    return;
  // The flag keeps value 0 apart from a dismissed menu and is removed here. Picking the current
  // value again pushes nothing.
  const int v = result & ~static_cast<int>(QELMenuIdOrdinal);
  if (v < 129 && v != value_) {
    value_ = v;
    pushSetParamTransaction(static_cast<uint8_t>(v));
    updateValueText();
  }
}

void QELParamSelector::showSelectorContextMenu(const juce::MouseEvent& event) {
  juce::PopupMenu menu;
  menu.addItem(resetItem, "Reset");
  metapatch_module_coords_t target{};
  bool hasTarget = false;
  if (isValueSource_ && value_ >= firstModulatorSource && value_ <= lastModulatorSource) {
    // Source 15, for example, leads to slot 15 - 12 = 3.
    target = {patch_section_mod, static_cast<uint8_t>(value_ - firstModulatorSource)};
    hasTarget = true;
  } else if (isValueSource_ && value_ >= firstMacroSource && value_ <= lastMacroSource) {
    target = {patch_section_general, metapatch_general::macros};
    hasTarget = true;
  }
  if (hasTarget)
    menu.addItem(goToItem, "Go to " + moduleListShortName(target));
  if (isValueSource_ && static_cast<size_t>(value_) < metapatch_type_value_source.value_count)
    editor_.populateMenuWithMappingSettingsForValueSource(menu, static_cast<uint8_t>(value_), true,
                                                          "MIDI Mapping for %N");
  // The target is captured by value, so "Go to" leads to the module named in the menu even if
  // value_ has changed meanwhile.
  showContextMenu(event, std::move(menu), [this, target, hasTarget](int result) {
    if (result == resetItem)
      pushResetParamTransaction();
    else if (result == goToItem && hasTarget)
      editor_.focusOnModule(target);
  });
}

void QELParamSelector::mouseDrag(const juce::MouseEvent& event) {
  // trackHoverWhilePressed decides whether a repaint is needed; paint combines hover_ with
  // pressed_ for the highlight.
  if (isEnabled() && isLeft(event) && trackHoverWhilePressed(event))
    startRepaintThrottle();
}

void QELParamSelector::mouseUp(const juce::MouseEvent& event) {
  if (!isEnabled() || !isLeft(event) || menuOpen_)
    return;
  pressed_ = false;
  startRepaintThrottle();
}
