/*
 * Shows and edits a mapping's destination, held as two bytes: a module list index and an index
 * into that module's targets. Each change to either ends in updateValueTexts, which resolves the
 * pair against the current patch into names, a help text and the valid flag that painting and
 * hover help rely on. A left press opens the destination menu, whose result is unpacked and pushed
 * as one or two transactions; a right press offers to focus the destination module. The press flag
 * stays set while the destination menu is open and is cleared when it closes.
 */
#include "editor/components/QELParamDestinationSelector.h"

#include "editor/QELColourScheme.h"
#include "editor/QELFonts.h"
#include "editor/QELPopupMenus.h"
#include "editor/QELText.h"

#include <algorithm>

namespace {

constexpr int goToItem = 1;
// Parameter bytes from this value up in a menu result are treated as no choice.
constexpr int noValue = 129;

} // namespace

QELParamDestinationSelector::QELParamDestinationSelector(QELEditor& editor, metapatch_param_coords_t coords,
                                                         const metapatch_param_t& param)
    : QELParamComponent(editor, coords, param) {
  // Painting is cached in an image, so a change to drawn state shows only after a repaint call.
  setBufferedToImage(true);
  updateValueTexts();
}

void QELParamDestinationSelector::update(uint8_t value, int paramIndex) {
  if (paramIndex == coords_.param + 1)
    destinationParam_ = value;
  else if (paramIndex == coords_.param)
    destinationModule_ = value;
  updateValueTexts();
}

std::optional<metapatch_module_coords_t> QELParamDestinationSelector::destinationSlot() const {
  // The module list has 64 entries; a larger byte (from a file) names nothing.
  if (destinationModule_ < 0 || destinationModule_ >= patch_flat_slot_count)
    return std::nullopt;
  const auto ref = metapatch.destination_slots[destinationModule_];
  return metapatch_module_coords_t{ref.section, ref.slot};
}

void QELParamDestinationSelector::updateValueTexts() {
  // If the pair can't be resolved, the last texts are kept and only the flag drops, which makes
  // paint draw them faded.
  valid_ = false;
  const auto slot = destinationSlot();
  const patch_t* patch = editor_.currentPatch();
  const metapatch_module_t* module = slot && patch ? metapatch_module(patch->data, *slot) : nullptr;
  // The cast turns a negative index into a huge one, so a single comparison rejects both ends of
  // the range.
  if (module != nullptr && static_cast<uint64_t>(destinationParam_) < module->target_count) {
    // A target is either a parameter index of the module or, from metapatch_extra_target_base up,
    // an entry in its extra targets: base + 2 selects extra_targets[2].
    const int t = module->targets[destinationParam_];
    const char *name = nullptr, *description = nullptr;
    if (static_cast<uint64_t>(t) < module->param_count) {
      name = module->params[t].name;
      description = module->params[t].description;
    } else if (t >= metapatch_extra_target_base &&
               static_cast<uint64_t>(t - metapatch_extra_target_base) < module->extra_target_count) {
      name = module->extra_targets[t - metapatch_extra_target_base].name;
      description = module->extra_targets[t - metapatch_extra_target_base].description;
    }
    if (name != nullptr) {
      moduleName_ = QELText(metapatch.module_list_values[destinationModule_].name);
      paramName_ = QELText(name);
      description_ = QELText(description);
      combinedText_ = moduleName_ + " > " + paramName_;
      valid_ = true;
    }
  }
  repaint();
}

// Tracks the 16 pixel text row within the control; at height 40 it covers y from 12 to 27.
// Entering the row shows the destination's help, and leaving it while still over the control
// brings back the parameter's own. With force set, the help is shown even if the row already
// counted as hovered.
void QELParamDestinationSelector::updateHoverOnControl(juce::Point<int> point, bool force) {
  const int top = 2 + (std::max(0, getHeight() - 4) - 16) / 2;
  const bool inside =
      point.x >= 2 && point.x < 2 + std::max(0, getWidth() - 4) && point.y >= top && point.y < top + 16;
  if (inside && (force || !controlHovered_)) {
    controlHovered_ = true;
    if (valid_)
      editor_.showHelp(combinedText_, description_);
  } else if (!inside && controlHovered_) {
    controlHovered_ = false;
    if (hover_)
      editor_.showHelp(QELParamComponent::paramName(), paramDescription());
  }
}

void QELParamDestinationSelector::paint(juce::Graphics& g) {
  g.fillAll(findColour(backgroundColourId));
  const int w = getWidth(), h = getHeight();
  // From height 37 the font and box grow with the control: height 60 gives a font height of 20 and
  // a box 25 high. Below that they stay at 11 and 16.
  const float e = h >= 37 ? static_cast<float>(h) / 3.0f : 11.0f;
  const int boxH = static_cast<int>(5.0f + e);
  const juce::Rectangle<float> box(3.0f, static_cast<float>((std::max(0, h - 4) - boxH) / 2 + 2),
                                   static_cast<float>(std::max(0, w - 4) - 2), static_cast<float>(boxH));
  const bool pressedInside = pressed_ && hover_;
  if (pressedInside) {
    g.setColour(findColour(accentColourId));
    g.fillRoundedRectangle(box, 2.0f);
  }
  const auto frame = frameColour(pressed_);
  g.setColour(frame);
  g.drawRoundedRectangle(box, 2.0f, 2.0f);

  const float r = box.getRight(), c = box.getCentreY();
  juce::Path arrow;
  arrow.addTriangle(r - 9.0f, c - 2.0f, r - 3.0f, c - 2.0f, r - 6.0f, c + 2.0f);
  g.setColour(pressedInside ? findColour(accentTextColourId) : frame);
  g.fillPath(arrow);

  const float alpha = valid_ ? 1.0f : 0.25f;
  const int y = (std::max(0, h - 4) - 16) / 2 + 2;
  const auto bold = QELFont(e, true, -0.03f);
  g.setFont(bold);
  g.setColour(findColour(pressedInside ? accentTextColourId : accentShadeColourId).withMultipliedAlpha(alpha));
  g.drawText(moduleName_, 7, y, std::max(17, w - 4) - 17, 16, juce::Justification::centredLeft, true);

  // The parameter name starts 9 pixels after the bold module name, so the width must be measured
  // with that same font. At width 120 with a 40 pixel module name, it starts at 49 and is 57 wide,
  // ending at 106, just short of the arrow at 108. The nested clamps keep the width from going
  // negative when the module name is long.
  const int moduleWidth = bold.getStringWidth(moduleName_);
  g.setFont(QELFont(e, false, -0.03f));
  g.setColour(findColour(pressedInside ? accentTextColourId : textColourId).withMultipliedAlpha(alpha));
  g.drawText(paramName_, moduleWidth + 9, y, std::max(10, std::max(7, w - 4) - moduleWidth - 9) - 10, 16,
             juce::Justification::centredLeft, true);
}

void QELParamDestinationSelector::mouseEnter(const juce::MouseEvent& event) {
  // The base shows the parameter's help first; the forced call below then replaces it if the
  // pointer is already on the text row.
  QELParamComponent::mouseEnter(event);
  if (isEnabled())
    updateHoverOnControl(event.getPosition(), true);
  repaint();
}

void QELParamDestinationSelector::mouseExit(const juce::MouseEvent& event) {
  QELParamComponent::mouseExit(event);
  controlHovered_ = false;
  repaint();
}

void QELParamDestinationSelector::mouseMove(const juce::MouseEvent& event) {
  if (isEnabled())
    updateHoverOnControl(event.getPosition(), false);
}

void QELParamDestinationSelector::mouseDown(const juce::MouseEvent& event) {
  if (!isEnabled())
    return;
  if (isRight(event)) {
    showGoToMenu(event);
    return;
  }
  if (!isLeft(event))
    return;
  pressed_ = true;
  repaint();
  if (param_.type != nullptr)
    showDestinationMenu();
}

void QELParamDestinationSelector::showDestinationMenu() {
  auto menu =
      QELPopupMenuForDestinationParam(destinationModule_, destinationParam_, editor_.currentPatch(), QELMenuIdDestination);
  const auto screen = getScreenBounds();
  const int h = getHeight();
  int top = 2 + (std::max(0, h - 4) - 18) / 2;
  // The target area is in screen pixels while the height is local, so a transformed control gets
  // an extra offset of half its height.
  if (isTransformed())
    top += h / 2;
  const juce::Rectangle<int> area(screen.getX() + 2, screen.getY() + top, std::max(0, getWidth() - 4), 18);
  // While this is set, mouseUp leaves the pressed look alone, so releasing the button does not
  // reset it under the open menu.
  menuOpen_ = true;
  QELShowPopupMenu(
      *this, std::move(menu),
      juce::PopupMenu::Options().withTargetComponent(this).withTargetScreenArea(area).withStandardItemHeight(16),
      [this](int result) { destinationMenuDidClose(result); });
}

void QELParamDestinationSelector::destinationMenuDidClose(int result) {
  menuOpen_ = false;
  pressed_ = false;
  // Hover and press state are cleared before the result is examined, so a dismissed menu leaves
  // the control at rest too.
  endHover();
  controlHovered_ = false;
  if (result <= 0 || (result & 0xFF) >= noValue) {
    repaint();
    return;
  }
  // The module sits in bits 8 to 15 and the parameter in the low byte: 0x0305 means module 3,
  // parameter 5.
  const int m = (result >> 8) & 0xFF, p = result & 0xFF;
  const metapatch_param_coords_t paramCoords{coords_.section, coords_.slot, static_cast<uint8_t>(coords_.param + 1)};
  if (m == destinationModule_) {
    // Picking the current destination again pushes nothing, so it adds no undo step.
    if (p == destinationParam_) {
      repaint();
      return;
    }
    destinationParam_ = p;
    editor_.pushTransaction(patch_transaction_set(paramCoords, static_cast<uint8_t>(p)));
  } else {
    // Module first, then the parameter in the same undo step.
    destinationModule_ = m;
    pushSetParamTransaction(static_cast<uint8_t>(m));
    // When the new module uses the same parameter index, the stored byte is already right and the
    // module transaction is enough.
    if (p != destinationParam_) {
      destinationParam_ = p;
      editor_.setTransactionCoalescence(true);
      editor_.pushTransaction(patch_transaction_set(paramCoords, static_cast<uint8_t>(p)));
      editor_.setTransactionCoalescence(false);
    }
  }
  updateValueTexts();
}

void QELParamDestinationSelector::showGoToMenu(const juce::MouseEvent& event) {
  juce::PopupMenu menu;
  const auto slot = destinationSlot();
  if (slot)
    menu.addItem(goToItem, "Go to " + QELText(metapatch.module_list_values[destinationModule_].short_name));
  // The slot is captured by value, so the item leads to the module it named when the menu opened,
  // even if the destination changes meanwhile.
  showContextMenu(event, std::move(menu), [this, slot](int result) {
    if (result == goToItem && slot)
      editor_.focusOnModule(*slot);
  });
}

void QELParamDestinationSelector::mouseDrag(const juce::MouseEvent& event) {
  if (isEnabled() && isLeft(event) && trackHoverWhilePressed(event))
    repaint();
}

void QELParamDestinationSelector::mouseUp(const juce::MouseEvent& event) {
  // With no menu open, as when the parameter has no type, the release itself ends the press.
  if (!isEnabled() || !isLeft(event) || menuOpen_)
    return;
  pressed_ = false;
  repaint();
}
