/*
 * Turns vertical mouse drags into parameter values from 0 to 127 and draws the dial, its pointers
 * and the value bubble. A drag changes value_, pushes a transaction to the editor and asks for a
 * repaint; values from the patch arrive through update, which ignores them during a drag.
 * Snapshots set liveValue_, hasLiveValue_ and usedByMapping_, from which paint picks colours and
 * the second pointer. Drags and snapshots share one 30 ms repaint timer, while hoverDelay_ opens
 * the bubble. The gesture and coalescence begun in mouseDrag must be closed by mouseUp or the
 * destructor.
 */
#include "editor/components/QELParamKnob.h"

#include "editor/QELColourScheme.h"
#include "editor/QELFonts.h"
#include "editor/QELPopupMenus.h"
#include "editor/QELText.h"
#include "patch/metapatch_modules.h"
#include "patch/metapatch_types.h"

#include <algorithm>
#include <cmath>

namespace {

namespace mapping = metapatch_mappings_mapping_param;

constexpr int resetItem = 1;
constexpr uint8_t firstMacroSource = 28;
constexpr uint8_t lastValueSource = 46;
constexpr int hoverDelayMs = 350;
constexpr float pi = juce::MathConstants<float>::pi;

// Pointer angle (standard orientation, y down) and arc angle (clockwise from twelve o'clock) of a
// position 0..1 on the knob's 288-degree scale.
float pointerAngle(float p) {
  // The scale runs from 0.7 pi (126 degrees, lower left) through 1.5 pi (straight up) at p = 0.5
  // to 2.3 pi (lower right).
  return 0.7f * pi + 1.6f * pi * p;
}
float arcAngle(float p) {
  return 1.2f * pi + 1.6f * pi * p;
}

juce::Point<float> polar(juce::Point<float> centre, float radius, float angle) {
  return centre + juce::Point<float>(std::cos(angle), std::sin(angle)) * radius;
}

// Mapping slots lie back to back, patch_mapping_slot_size bytes each. The slot is not checked
// here, so a caller must keep it below patch_mapping_slot_count.
const uint8_t* mappingBytes(const patch_t& patch, int slot) {
  return patch.data + patch_section_offset[patch_section_mappings] + patch_mapping_slot_size * slot;
}

} // namespace

uint8_t QELParamKnobValueSource(metapatch_param_coords_t coords, const metapatch_param_t& param) {
  if (coords.section != patch_section_general || param.type == nullptr ||
      param.type->type_class != metapatch_class_macro)
    return 0;
  namespace macros = metapatch_general_macros_param;
  // No other parameter interrupts the macros of this slot, so the number is added directly:
  // parameter 3 gives source 31.
  if (coords.slot == metapatch_general::macros2 && coords.param <= metapatch_general_macros2_param::macro14)
    return static_cast<uint8_t>(firstMacroSource + coords.param);
  if (coords.slot == metapatch_general::macros) {
    if (coords.param <= macros::macro11)
      return static_cast<uint8_t>(firstMacroSource + coords.param);
    // Parameter 10 gives 38 above and parameter 12 gives 28 + 12 - 1 = 39 here, so the sources run
    // on without a gap.
    if (coords.param >= macros::macro12 && coords.param <= macros::macro14)
      return static_cast<uint8_t>(firstMacroSource + coords.param - 1); // Morph (11) is no macro
  }
  return 0;
}

QELParamKnob::PopupDisplay::PopupDisplay(QELParamKnob& owner) : owner_(owner), font_(QELFont(14.0f, true, -0.003f)) {
  setAllowedPlacement(juce::BubbleComponent::left | juce::BubbleComponent::right);
  setAlwaysOnTop(true);
}

void QELParamKnob::PopupDisplay::getContentSize(int& width, int& height) {
  // The 18 extra pixels leave 9 on each side, since paintContent centres the text in this width.
  width = juce::roundToInt(font_.getStringWidthFloat(text_)) + 18;
  height = static_cast<int>(font_.getHeight() * 1.6f);
}

void QELParamKnob::PopupDisplay::paintContent(juce::Graphics& g, int width, int height) {
  g.setColour(owner_.findColour(textColourId, true));
  g.setFont(font_);
  g.drawFittedText(text_, 0, 0, width, height, juce::Justification::centred, 1, 1.0f);
}

QELParamKnob::QELParamKnob(QELEditor& editor, metapatch_param_coords_t coords, const metapatch_param_t& param)
    : QELParamComponent(editor, coords, param), bubble_(*this), hoverDelay_([this] { openBubble(); }) {
  bubble_.setLookAndFeel(&getLookAndFeel());
  bipolar_ = param.type != nullptr && param.type->bipolar;
  valueSource_ = QELParamKnobValueSource(coords, param);
}

QELParamKnob::~QELParamKnob() {
  hoverDelay_.stopTimer();
  // gestureOpen_ is true only between the first changed value of a drag and mouseUp, so the
  // gesture is not ended twice.
  if (gestureOpen_)
    editor_.endContinuousGesture(coords_);
  if (dragging_)
    editor_.setTransactionCoalescence(false);
  // JUCE expects a component to let go of its look and feel before that object goes away; the
  // bubble is destroyed only after this body.
  bubble_.setLookAndFeel(nullptr);
}

void QELParamKnob::setupForMatrixView() {
  bubble_.setAllowedPlacement(juce::BubbleComponent::above);
  matrixView_ = true;
}

void QELParamKnob::placeBubbleBesideDial() {
  bubble_.setAllowedPlacement(juce::BubbleComponent::left | juce::BubbleComponent::right);
  bubbleBesideDial_ = true;
}

// A value from the patch (an undo, a reset) shows in the open bubble too.
void QELParamKnob::update(uint8_t value, int) {
  // During a drag value_ belongs to the mouse. A value arriving now is dropped, not kept for
  // later, so the dial does not jump under the pointer.
  if (dragging_)
    return;
  value_ = value;
  if (bubbleVisible_)
    updatePopupText();
  repaint();
}

void QELParamKnob::clearFeedback() {
  if (!hasLiveValue_)
    return;
  // liveValue_ keeps its last number; hasLiveValue_ alone decides whether paint uses it.
  hasLiveValue_ = false;
  usedByMapping_ = false;
  startRepaintThrottle();
}

// Looks the record up afresh in the current patch, since it may differ from param_ or be gone. The
// section is checked before it indexes metapatch_section. A non-null result also has a non-null
// type, which the menu code relies on.
const metapatch_param_t* QELParamKnob::currentParamRecord() const {
  if (coords_.section >= patch_section_count || coords_.slot >= metapatch_section[coords_.section].slot_count)
    return nullptr;
  const metapatch_param_t* record = metapatch_param(editor_.currentPatch()->data, coords_);
  return record != nullptr && record->type != nullptr ? record : nullptr;
}

void QELParamKnob::updateFeedbackWithSnapshot(const patch_snapshot_t& snapshot) {
  if (currentParamRecord() == nullptr)
    return;
  patch_t& patch = *editor_.currentPatch();
  // Snapshots name their targets by byte offset into the patch data, so the parameter's address is
  // turned into such an offset for the comparison.
  const auto offset = static_cast<int>(patch_param(patch.data, coords_) - patch.data);
  uint8_t live = liveValue_;
  bool found = false;
  // The loop does not stop at a match, so the last entry for this offset wins. Without a match the
  // old live value stays, but found is false.
  for (size_t i = 0; i < std::size(snapshot.target_offset); ++i) {
    if (snapshot.target_offset[i] == offset) {
      live = snapshot.target_value[i];
      found = true;
    }
  }
  bool used = usedByMapping_;
  // Only macro knobs have a source number; for other knobs usedByMapping_ stays false.
  if (valueSource_ != 0) {
    used = false;
    for (int i = 0; i < patch_mapping_slot_count; ++i) {
      const uint8_t* bytes = mappingBytes(patch, i);
      // A mapping whose source is 0 does not count, even if its sidechain names this macro.
      used |= bytes[mapping::source] != 0 &&
              (bytes[mapping::source] == valueSource_ || bytes[mapping::sidechain] == valueSource_);
    }
    // In the matrix view a mapped macro shows the level of its own value source, which replaces a
    // target value found above.
    if (matrixView_ && used) {
      float level = snapshot.value_sources[valueSource_];
      // A NaN would pass through std::clamp, and converting it to an integer is undefined, so it
      // becomes 0 first.
      if (!std::isfinite(level))
        level = 0.0f;
      // The fraction is cut off: a level of 0.5 gives 63.5 and so 63, and levels outside 0..1 end
      // at 0 or 127.
      live = static_cast<uint8_t>(std::clamp(level * 127.0f, 0.0f, 127.0f));
      found = true;
    }
  }
  const bool changed = live != liveValue_ || found != hasLiveValue_ || used != usedByMapping_;
  liveValue_ = live;
  hasLiveValue_ = found;
  usedByMapping_ = used;
  if (changed)
    startRepaintThrottle();
}

// The timer is stopped at once, which makes each start a single delayed repaint.
void QELParamKnob::timerCallback() {
  stopTimer();
  repaint();
  if (bubbleVisible_)
    bubble_.repaint();
}

void QELParamKnob::startRepaintThrottle() {
  // A running timer is left alone. Restarting it on each change would push the repaint back for as
  // long as changes keep coming.
  if (!isTimerRunning())
    startTimer(30);
}

void QELParamKnob::updatePopupText() {
  const metapatch_type_t* type = param_.type;
  if (type == nullptr || type->format == nullptr)
    return;
  char text[256] = {};
  const int length = type->format(text, sizeof text, value_, coords_, editor_.currentPatch()->data);
  // With nothing formatted, the bubble keeps its former text and place.
  if (length <= 0)
    return;
  // The text comes before setPosition, because the bubble takes its size from getContentSize,
  // which measures the text.
  bubble_.setText(QELTextFromBuffer(text, sizeof text));
  if (!bubbleBesideDial_) {
    bubble_.setPosition(this, 15, 2);
    return;
  }
  const auto dial = dialArea().getSmallestIntegerContainer();
  auto* parent = bubble_.getParentComponent();
  // This overload wants the target in the coordinates of the bubble's parent, or in screen
  // coordinates when it has none.
  bubble_.setPosition(parent != nullptr ? parent->getLocalArea(this, dial) : localAreaToGlobal(dial), 15, 2);
}

// A knob of 40 by 56 gives w = 34, h = 50 and a square of 34 centred at (20, 28). The lower limit
// of 0 keeps a knob without a size from getting a negative square.
juce::Rectangle<float> QELParamKnob::dialArea() const {
  const float w = static_cast<float>(std::max(0, getWidth() - 6));
  const float h = static_cast<float>(std::max(0, getHeight() - 6));
  const float r = std::min(w, h);
  return juce::Rectangle<float>(r, r).withCentre({3.0f + w / 2.0f, 3.0f + h / 2.0f});
}

void QELParamKnob::openBubble() {
  hoverDelay_.stopTimer();
  // The pointer may have left before the delay ran out. mouseDown also calls this directly to skip
  // the delay.
  if (!hover_)
    return;
  bubbleVisible_ = true;
  bubble_.setLookAndFeel(&getLookAndFeel());
  // The bubble becomes a sibling of the knob so that it can reach beyond the knob's bounds. It
  // needs its parent before updatePopupText, which places it in that parent's coordinates.
  if (auto* parent = getParentComponent())
    parent->addChildComponent(bubble_);
  bubble_.setVisible(true);
  updatePopupText();
}

void QELParamKnob::closeBubble() {
  hoverDelay_.stopTimer();
  // The bubble's own parent is asked, not the knob's, so this also works if the knob has been
  // moved to another parent.
  if (auto* parent = bubble_.getParentComponent())
    parent->removeChildComponent(&bubble_);
  bubble_.setVisible(false);
  bubbleVisible_ = false;
}

void QELParamKnob::mouseEnter(const juce::MouseEvent& event) {
  if (!isEnabled())
    return;
  QELParamComponent::mouseEnter(event);
  if (!hoverDelay_.isTimerRunning())
    hoverDelay_.startTimer(hoverDelayMs);
}

void QELParamKnob::mouseExit(const juce::MouseEvent& event) {
  if (!isEnabled())
    return;
  QELParamComponent::mouseExit(event);
  closeBubble();
}

void QELParamKnob::mouseDown(const juce::MouseEvent& event) {
  if (!isEnabled())
    return;
  if (isRight(event)) {
    showKnobContextMenu(event);
    return;
  }
  // JUCE reports drag distances from the press, so the running offset restarts at 0 with each
  // press.
  lastDragOffset_ = 0.0f;
  if (!isLeft(event))
    return;
  dragging_ = true;
  // The gesture waits for the first changed value in mouseDrag, so a plain click opens none and
  // pushes no value.
  moved_ = false;
  if (!bubbleVisible_)
    openBubble();
}

void QELParamKnob::mouseDrag(const juce::MouseEvent& event) {
  if (!isEnabled() || !dragging_)
    return;
  const auto offset = static_cast<float>(event.getDistanceFromDragStartY());
  float change = offset - lastDragOffset_;
  lastDragOffset_ = offset;
  // With shift held, each event counts as one pixel whatever its speed, so the value moves by one
  // step.
  if (event.mods.isShiftDown())
    change = static_cast<float>((change > 0.0f) - (change < 0.0f));
  // One step per pixel when slow, growing to five per pixel from 17 pixels per event.
  const float speed = std::abs(change);
  // The line joins both ends: 2 pixels give 1 and 17 give 5. At 10 pixels the step is about 3.13,
  // so a downward move from 100 leads to 68.67 and then 68.
  const float step = speed <= 2.0f ? 1.0f : speed >= 17.0f ? 5.0f : 0.26666668f * speed + 0.46666664f;
  // Offsets grow downward, so subtracting makes an upward drag raise the value. The clamp must
  // come before the conversion to uint8_t.
  const float candidate = std::clamp(static_cast<float>(value_) - step * change, 0.0f, 127.0f);
  const auto next = static_cast<uint8_t>(candidate);
  // lastDragOffset_ has already moved on, so dragging past either end stores nothing up and
  // turning back acts at once.
  if (next == value_)
    return;
  value_ = next;
  if (bubbleVisible_)
    updatePopupText();
  startRepaintThrottle();
  const bool first = !moved_;
  if (first) {
    moved_ = true;
    // The gesture opens before its first value is reported. Coalescence is switched on only after
    // the first push, so that push is made without it and the later ones with it.
    editor_.beginContinuousGesture(coords_);
    gestureOpen_ = true;
  }
  pushSetParamTransaction(value_);
  editor_.updateContinuousGesture(coords_, value_);
  if (first)
    editor_.setTransactionCoalescence(true);
}

void QELParamKnob::mouseUp(const juce::MouseEvent& event) {
  // This comes before the enabled check, so a knob disabled during a drag still ends its gesture.
  if (gestureOpen_) {
    editor_.endContinuousGesture(coords_);
    gestureOpen_ = false;
  }
  if (!isEnabled() || !isLeft(event))
    return;
  const bool wasDragging = dragging_;
  // Cleared before a reset is pushed, so that update does not drop a value that comes back from
  // it.
  dragging_ = false;
  if (event.getNumberOfClicks() == 2) {
    pushResetParamTransaction();
    value_ = param_.default_value;
    updatePopupText();
    startRepaintThrottle();
  }
  if (wasDragging)
    editor_.setTransactionCoalescence(false);
}

void QELParamKnob::showKnobContextMenu(const juce::MouseEvent& event) {
  const metapatch_param_t* record = currentParamRecord();
  if (record == nullptr) {
    // Treated as if the pointer had left, which closes the bubble and stops its delay.
    mouseExit(event);
    return;
  }
  patch_t* patch = editor_.currentPatch();
  const auto freeSlot = static_cast<uint8_t>(metapatch_first_unassigned_mapping_slot(patch->data));
  // A slot number at or past the count means that no mapping is free, and both add menus are then
  // left out.
  const bool full = freeSlot >= patch_mapping_slot_count;
  juce::PopupMenu menu;
  menu.addItem(resetItem, "Reset");
  if (valueSource_ != 0) {
    if (!full)
      menu.addSubMenu("Add mapping to...",
                      QELPopupMenuForDestinationParam(QELMenuNoCurrent, QELMenuNoCurrent, patch, QELMenuIdDestination));
    const auto goTo = QELPopupMenuForMappingsImplyingValueSource(valueSource_, patch, QELMenuIdMappingsOfSource);
    if (goTo.getNumItems() > 0)
      menu.addSubMenu("Go to...", goTo);
  }
  if (record->type->modulatable) {
    if (!full)
      menu.addSubMenu("Add mapping from...", QELPopupMenuFromOrdinalType(metapatch_type_value_source, QELMenuNoCurrent,
                                                                         patch, QELMenuIdOrdinal, nullptr));
    const auto goTo = QELPopupMenuForMappingsToParam(coords_, patch, QELMenuIdMappingsToParam);
    if (goTo.getNumItems() > 0)
      menu.addSubMenu("Go to...", goTo);
  }
  showContextMenu(event, std::move(menu), [this, freeSlot](int result) { contextMenuDidClose(result, freeSlot); });
}

// The result carries a flag for its submenu plus data in the low bytes. A dismissed menu gives 0,
// which matches no branch. The record is read again because the patch may have changed while the
// menu was open.
void QELParamKnob::contextMenuDidClose(int result, uint8_t freeSlot) {
  const metapatch_param_t* record = currentParamRecord();
  if (record == nullptr)
    return;
  const auto r = static_cast<uint32_t>(result);
  const auto low = static_cast<uint8_t>(r & 0xFF);
  // Bits 5 to 7 must be clear, so only indices 0 to 31 pass as mapping slots; 33 (0x21) is
  // refused.
  const bool mappingIndex = (r & 0xE0) == 0;
  if (result == resetItem) {
    pushResetParamTransaction();
  } else if (r & QELMenuIdMappingsToParam) {
    if (mappingIndex)
      editor_.focusOnModule({patch_section_mappings, low});
  } else if ((r & QELMenuIdDestination) && valueSource_ != 0) {
    // The second byte is the destination and the low byte its target index: low bytes of 0x0305
    // mean destination 3, target 5.
    if (low <= 128)
      QELPushNewMapping(editor_, freeSlot, valueSource_, static_cast<uint8_t>((r >> 8) & 0xFF), low);
  } else if ((r & QELMenuIdOrdinal) && record->type->modulatable) {
    if (low > lastValueSource)
      return;
    const metapatch_module_t* module = metapatch_module(editor_.currentPatch()->data, {coords_.section, coords_.slot});
    const auto* end = module->targets + module->target_count;
    // A mapping stores the position in the module's target list, not the parameter number. With
    // targets 2, 5 and 9, parameter 5 becomes index 1; a parameter outside the list adds nothing.
    const auto* target = std::find(module->targets, end, coords_.param);
    if (target == end)
      return;
    const uint8_t filled =
        QELPushNewMapping(editor_, freeSlot, low, metapatch.destination_number[coords_.section * 32 + coords_.slot],
                          static_cast<uint8_t>(target - module->targets));
    if (filled < patch_mapping_slot_count)
      editor_.focusOnModule({patch_section_mappings, filled});
  } else if ((r & QELMenuIdMappingsOfSource) && mappingIndex && valueSource_ != 0) {
    editor_.focusOnModule({patch_section_mappings, low});
  }
}

void QELParamKnob::paint(juce::Graphics& g) {
  const juce::Colour background = findColour(backgroundColourId);
  g.fillAll(background);

  const auto dial = dialArea();
  const float r = dial.getWidth();
  const juce::Point<float> centre = dial.getCentre();
  const float radius = std::max(0.5f * r - 1.0f, 1.0f);
  const float thickness = 1.25f * std::max(0.045f * r, 1.5f);
  // For bipolar knobs 64 counts as the exact centre: 64 / 127 is about 0.504 and snaps to 0.5,
  // while 65 (about 0.512) does not.
  const auto position = [this](uint8_t v) {
    const float p = static_cast<float>(v) / 127.0f;
    return bipolar_ && p > 0.5f && p < 0.50787401f ? 0.5f : p;
  };
  const float p = position(value_);
  const float live = hasLiveValue_ ? position(liveValue_) : p;

  const bool complement = !matrixView_ && (hasLiveValue_ || usedByMapping_);
  juce::Colour valueColour = findColour(complement ? complementShadeAltColourId : accentShadeAltColourId);
  juce::Colour pointerColour = findColour(complement ? complementShadeColourId : accentShadeColourId);
  // The body itself is filled with the shaded colour here, so the pointer takes the background
  // colour to stand out.
  if (morphStyle) {
    valueColour = findColour(accentShadeAltColourId).interpolatedWith(findColour(complementShadeAltColourId), live);
    pointerColour = background;
  }
  const juce::Colour dim = valueColour.interpolatedWith(background, 0.57f);
  const auto radial = [&](float angle, float from, float to) {
    return juce::Line<float>(polar(centre, from, angle), polar(centre, to, angle));
  };

  if (!matrixView_) {
    g.setColour(dim.interpolatedWith(background, 0.5f));
    // Ticks start at 0.55 r, just outside the ring, whose radius is 0.5 r - 1.
    for (float tick : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f})
      g.drawLine(radial(pointerAngle(tick), 0.55f * r, 0.7f * r - 2.0f), thickness);
  }
  const float body = std::max(0.0f, radius - 0.1f * r);
  g.setColour(morphStyle ? valueColour : dim.interpolatedWith(background, 0.65f));
  g.fillEllipse(juce::Rectangle<float>(2.0f * body, 2.0f * body).withCentre(centre));

  const juce::PathStrokeType stroke(thickness, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);
  const auto strokeArc = [&](float from, float to, juce::Colour colour) {
    juce::Path arc;
    arc.addCentredArc(centre.x, centre.y, radius, radius, 0.0f, from, to, true);
    g.setColour(colour);
    g.strokePath(arc, stroke);
  };
  strokeArc(arcAngle(0.0f), arcAngle(1.0f), dim);
  // Unipolar arcs start at the low end. Bipolar arcs grow from the top, 2 pi, to either side, and
  // exactly at the centre no value arc is drawn.
  if (!bipolar_)
    strokeArc(arcAngle(0.0f), arcAngle(p), valueColour);
  else if (p > 0.5f)
    strokeArc(2.0f * pi, arcAngle(p), valueColour);
  else if (p < 0.5f)
    strokeArc(arcAngle(p), 2.0f * pi, valueColour);

  // Drawn before the set value's pointer, so that one stays on top where the two overlap.
  if (hasLiveValue_) {
    g.setColour(pointerColour.withMultipliedAlpha(0.35f));
    g.drawLine(radial(pointerAngle(live), 0.1f * r, 0.325f * r), thickness);
  }
  g.setColour(pointerColour);
  g.drawLine(radial(pointerAngle(p), 0.1f * r, 0.325f * r), thickness);

  const bool matrixSlot = coords_.section == patch_section_general &&
                          (coords_.slot == metapatch_general::macros || coords_.slot == metapatch_general::macros2);
  // The veil goes on last, since it has to cover the finished knob.
  if (matrixView_ && matrixSlot && !hasLiveValue_ && !usedByMapping_)
    g.fillAll(background.withAlpha(0.75f));
}
