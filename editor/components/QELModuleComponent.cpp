/*
 * Turns the bytes of one patch slot into controls and keeps them in step. A change code enters
 * through moduleDidUpdate, which either hands one byte to one control, refreshes all values, or
 * rebuilds the contents when byte 0 shows another kind. The table controlByIndex_ links parameter
 * numbers to controls and is refilled at each rebuild, after which the title bar and shortcut
 * button are brought up to date. Background mouse events go on to the container, and a drop ends
 * as a move transaction pushed to the editor.
 */
#include "editor/components/QELModuleComponent.h"

#include "editor/QELColourScheme.h"
#include "editor/components/QELParamCheckbox.h"
#include "editor/components/QELParamDestinationSelector.h"
#include "editor/components/QELParamKnob.h"
#include "editor/components/QELParamSelector.h"
#include "editor/components/QELParamSpinner.h"
#include "editor/components/QELParamSwitchbox.h"
#include "editor/QELText.h"
#include "patch/metapatch_modules.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int titlebarHeight = 20;
constexpr int emptyPanelHeight = 70;
// A grid row is a 34-pixel control with a 12-pixel label right under it, which leaves 12 of the 58
// pixels as a gap.
constexpr int rowPitch = 58;
constexpr int mappingPanelWidth = 230;
// The fixed mapping layout reads parameters up to index 10, so it is built only for a module with
// exactly this many.
constexpr int mappingParamCount = 11;

// One row of the mapping layout; a label width of 0 means no label.
struct MappingCell {
  uint8_t index;
  juce::Rectangle<int> control, label;
  juce::Justification justification;
  float fontSize;
};

const juce::Justification leftCentred = juce::Justification::centredLeft;
const juce::Justification rightCentred = juce::Justification::centredRight;

// Covers parameters 3 to 10; the source and destination controls are placed in
// buildAndLayoutMappingContents. Where the label rectangle is empty, as for 3 and 10, the
// justification and font size go unused.
const MappingCell mappingCells[] = {
    {3, {196, 44, 24, 24}, {}, leftCentred, 10.0f},
    {4, {8, 68, 24, 24}, {32, 68, 24, 24}, leftCentred, 10.0f},
    {5, {56, 68, 24, 24}, {80, 68, 24, 24}, leftCentred, 10.0f},
    {6, {104, 68, 24, 24}, {128, 68, 32, 24}, leftCentred, 10.0f},
    {7, {160, 68, 24, 24}, {184, 68, 36, 24}, leftCentred, 10.0f},
    {8, {8, 92, 24, 24}, {32, 92, 36, 24}, leftCentred, 10.0f},
    {9, {100, 92, 98, 24}, {72, 92, 24, 24}, rightCentred, 10.0f},
    {10, {198, 92, 24, 24}, {}, leftCentred, 10.0f},
};

// Truncation of x * 25 toward zero taken as a byte, as the indicator's level steps compare.
uint8_t levelStep(float x) {
  // The step through int matters, since converting a negative float straight to an unsigned type
  // is undefined. For x = -0.5, -12.5 is cut to -12 and wraps to 244.
  return static_cast<uint8_t>(static_cast<int>(x * 25.0f));
}

} // namespace

QELModuleComponent::QELModuleComponent(QELEditor& editor, metapatch_module_coords_t coords)
    : editor_(editor), titlebar_(*this), coords_(coords), typed_(metapatch_section[coords.section].typed != 0) {
  setOpaque(true);
  // Leaves a bare title bar of 20 pixels; the controls come with the first whole-module update, as
  // needsRebuild_ starts out true.
  clearContents();
  addAndMakeVisible(titlebar_);
}

QELModuleComponent::~QELModuleComponent() = default;

// The container is not owned. While it is null, background mouse events are dropped, no borders or
// dimming are painted and no reorder drag can start.
void QELModuleComponent::setContainer(QELModuleComponentContainer* container) {
  container_ = container;
}

// Null when the editor has no current patch, so callers test the result before they use the slot.
const metapatch_module_t* QELModuleComponent::module() const {
  const patch_t* patch = editor_.currentPatch();
  return patch != nullptr ? metapatch_module(patch->data, coords_) : nullptr;
}

// Needs a current patch, as the pointer is dereferenced at once. The bytes are indexed by
// parameter number; byte 0 holds the module type in typed sections and the source in mapping
// slots.
uint8_t* QELModuleComponent::slotBytes() const {
  return metapatch_module_param(editor_.currentPatch()->data, coords_);
}

// Null both for an index outside the 32 entries and for a parameter that has no control at
// present.
QELParamComponent* QELModuleComponent::controlAt(int index) const {
  return index >= 0 && index < static_cast<int>(controlByIndex_.size()) ? controlByIndex_[index] : nullptr;
}

bool QELModuleComponent::moduleDidUpdate(patch_update_module_t code, QELTextButton* shortcutButton) {
  // A code below patch_update_unchanged is a parameter number, and just that control gets its new
  // byte. Byte 0 is not compared with cachedKind_ on this path, so a new type or source needs a
  // whole-module code to cause a rebuild.
  if (code < patch_update_unchanged) {
    if (auto* control = controlAt(code))
      if (const uint8_t* value = patch_param(editor_.currentPatch()->data, {coords_.section, coords_.slot, code}))
        control->update(*value, code);
    return false;
  }
  const metapatch_module_t* m = module();
  if (m == nullptr)
    return false;
  // Capped at the 32 entries of controlByIndex_, which lets the loops below index the table
  // without a check.
  paramCount_ = static_cast<int>(std::min<uint64_t>(m->param_count, controlByIndex_.size()));
  const uint8_t* bytes = slotBytes();
  // Sections that are neither typed nor mappings never pass this test, so needsRebuild_ gives them
  // their single build and empty_ stays false.
  if ((typed_ || coords_.section == patch_section_mappings) && bytes[0] != cachedKind_) {
    cachedKind_ = bytes[0];
    empty_ = bytes[0] == 0;
  } else if (!needsRebuild_) {
    // Same kind as before: the controls stay and take fresh values, and false tells the caller
    // that the size has not changed.
    for (int i = 0; i < paramCount_; ++i)
      if (auto* control = controlByIndex_[i])
        control->update(bytes[i], i);
    return false;
  }
  needsRebuild_ = false;
  rebuildContents();
  // Has to follow the update of empty_, from which it derives dimming and the enabled state.
  updateTitlebar();
  updateShortcutButton(shortcutButton);
  repaint();
  return true;
}

void QELModuleComponent::clearContents() {
  // The table holds plain pointers to the controls deleted below, so it is emptied first.
  controlByIndex_.fill(nullptr);
  for (auto* c : controls_)
    removeChildComponent(c);
  for (auto* c : labels_)
    removeChildComponent(c);
  controls_.clear();
  labels_.clear();
  // Keeps the width, from which the generic layout computes its columns, and falls back to the
  // height of the title bar.
  setSize(getWidth(), titlebarHeight);
}

void QELModuleComponent::rebuildContents() {
  clearContents();
  if (coords_.section == patch_section_mappings)
    buildAndLayoutMappingContents();
  else
    buildAndLayoutGenericContents();
  // New controls know nothing of the patch yet. In an empty typed slot just index 0 has a control,
  // and the null entries are skipped.
  if (module() != nullptr) {
    const uint8_t* bytes = slotBytes();
    for (int i = 0; i < paramCount_; ++i)
      if (auto* control = controlByIndex_[i])
        control->update(bytes[i], i);
  }
  // focusDidChange returns early while the focus stays the same, so a type control created in an
  // already focused panel has to be told here.
  if (typed_)
    if (auto* typeControl = controlByIndex_[0])
      typeControl->moduleFocusDidChange(focused_);
}

void QELModuleComponent::buildAndLayoutGenericContents() {
  const metapatch_module_t* m = module();
  const int w = getWidth();
  // Four equal columns within the width less 8 pixels: a panel 228 pixels wide gets columns of 55.
  const int c = (w - 8) / 4;
  // A module's flag byte marks LFOs and envelopes, not collapsed panels: only an empty slot shows
  // its type selector alone.
  const int shown = m == nullptr ? 0 : (empty_ ? 1 : paramCount_);
  if (shown <= 0) {
    setSize(w, emptyPanelHeight);
    return;
  }
  int lowest = titlebarHeight;
  for (int i = 0; i < shown; ++i) {
    const metapatch_param_t& p = m->params[i];
    auto* control = makeGenericParamComponent(p, static_cast<uint8_t>(i));
    auto* label = makeGenericLabelComponent(p);
    // The position counts cells from left to right, four to a row. Position 6 is column 2 of row
    // 1, with the control at y = 58 + 20 = 78 and the label at y = 58 + 54 = 112.
    const int d = p.position;
    const int x = (d & 3) * c, row = d / 4;
    label->setBounds(x, rowPitch * row + 54, c, 12);
    addPassiveComponent(label);
    control->setBounds(x, rowPitch * row + titlebarHeight, c, 34);
    addParamComponent(control, static_cast<uint8_t>(i));
    lowest = std::max(lowest, rowPitch * row + titlebarHeight);
  }
  // The top of the lowest row plus 50 takes in its 46 pixels of control and label and a margin of
  // 4. A single row gives 20 + 50 = 70, the same as emptyPanelHeight.
  setSize(w, lowest + 50);
}

void QELModuleComponent::buildAndLayoutMappingContents() {
  namespace mapping = metapatch_mappings_mapping_param;
  // Only the width is fixed here. The height stays at the 20 pixels left by clearContents until
  // another call sets it.
  setSize(mappingPanelWidth, getHeight());
  const metapatch_module_t* m = module();
  if (m == nullptr || m->param_count != mappingParamCount)
    return;
  const auto addLabel = [this, m](uint8_t index, juce::Rectangle<int> bounds, juce::Justification j, float size) {
    auto* label = makeGenericLabelComponent(m->params[index]);
    label->setJustificationType(j);
    label->setFontSize(size);
    label->setBounds(bounds);
    addPassiveComponent(label);
  };
  auto* source = makeGenericParamComponent(m->params[mapping::source], mapping::source);
  source->setBounds(40, 20, 180, 24);
  addParamComponent(source, mapping::source);
  addLabel(mapping::source, {0, 27, 36, 10}, rightCentred, 12.0f);
  // A mapping without a source shows the source control and its label alone.
  if (empty_)
    return;
  const metapatch_param_coords_t destination{coords_.section, coords_.slot, mapping::destination_module};
  auto* selector = new QELParamDestinationSelector(editor_, destination, m->params[mapping::destination_module]);
  selector->setBounds(40, 44, 156, 24);
  addParamComponent(selector, mapping::destination_module);
  // One selector serves both destination parameters. The second table entry lets a change of
  // either byte reach it, while controls_ holds it once and so deletes it once.
  controlByIndex_[mapping::destination_param] = selector;
  addLabel(mapping::destination_module, {0, 51, 36, 10}, rightCentred, 12.0f);
  for (const auto& cell : mappingCells) {
    auto* control = makeGenericParamComponent(m->params[cell.index], cell.index);
    control->setBounds(cell.control);
    addParamComponent(control, cell.index);
    if (!cell.label.isEmpty())
      addLabel(cell.index, cell.label, cell.justification, cell.fontSize);
  }
}

QELParamComponent* QELModuleComponent::makeGenericParamComponent(const metapatch_param_t& param, uint8_t index) {
  const metapatch_param_coords_t c{coords_.section, coords_.slot, index};
  switch (QELParamControlKindFor(param)) {
  case QELParamControlKind::spinner:
    return new QELParamSpinner(editor_, c, param);
  case QELParamControlKind::knob:
    return new QELParamKnob(editor_, c, param);
  case QELParamControlKind::selector:
    return new QELParamSelector(editor_, c, param);
  case QELParamControlKind::checkbox:
    return new QELParamCheckbox(editor_, c, param);
  case QELParamControlKind::switchbox:
    return new QELParamSwitchbox(editor_, c, param);
  case QELParamControlKind::blank:
    break;
  }
  // A blank kind still gets a plain component, so its index has an entry in the table. As with the
  // other kinds, the caller takes ownership by passing it to addParamComponent.
  return new QELParamComponent(editor_, c, param);
}

QELLabelComponent* QELModuleComponent::makeGenericLabelComponent(const metapatch_param_t& param) {
  auto* label = new QELLabelComponent(editor_);
  label->setText(QELText(param.short_name));
  label->setHelp(QELText(param.name), QELText(param.description));
  return label;
}

// Ownership goes to controls_; the table merely points to the control.
void QELModuleComponent::addParamComponent(QELParamComponent* control, uint8_t index) {
  controls_.add(control);
  addAndMakeVisible(control);
  if (index < controlByIndex_.size())
    controlByIndex_[index] = control;
}

// Components added here are owned by labels_ and get neither parameter values nor feedback.
void QELModuleComponent::addPassiveComponent(juce::Component* component) {
  labels_.add(component);
  addAndMakeVisible(component);
}

void QELModuleComponent::focusDidChange(bool focused) {
  if (focused == focused_)
    return;
  focused_ = focused;
  titlebar_.monitorButton().setFocused(focused);
  titlebar_.activityIndicator().setFocused(focused);
  if (typed_)
    if (auto* typeControl = controlByIndex_[0])
      typeControl->moduleFocusDidChange(focused);
  // The title bar reads the panel's focused_ when it paints, so the whole panel is redrawn, title
  // bar included.
  repaint();
}

void QELModuleComponent::clearFeedback() {
  for (auto* c : controls_)
    c->clearFeedback();
}

void QELModuleComponent::updateFeedbackWithSnapshot(const patch_snapshot_t& snapshot) {
  for (auto* c : controls_)
    c->updateFeedbackWithSnapshot(snapshot);
  if (coords_.section != patch_section_mappings || snapshot.mapping_outputs == nullptr)
    return;
  const float raw = snapshot.mapping_outputs[coords_.slot];
  // An infinite or NaN output counts as silence; other values are limited to -1..1, which keeps
  // levelStep within -25..25.
  const float x = std::isfinite(raw) ? std::clamp(raw, -1.0f, 1.0f) : 0.0f;
  auto& indicator = titlebar_.activityIndicator();
  // The byte difference read as signed undoes the wrap of negative steps: from -0.5 (244) to 0.1
  // (2), 2 - 244 wraps to 14, the true distance from -12 to 2.
  const int step = static_cast<int8_t>(static_cast<uint8_t>(levelStep(x) - levelStep(indicator.level)));
  if (step < -1 || step > 1) {
    // The level is stored only when it is redrawn, so slow changes add up against the last drawn
    // value. From 0.5 (step 12), 0.54 (step 13) is passed over and 0.58 (step 14) is drawn.
    indicator.level = x;
    indicator.repaint();
  }
}

void QELModuleComponent::paint(juce::Graphics& g) {
  g.fillAll(findColour(backgroundColourId));
}

void QELModuleComponent::paintOverChildren(juce::Graphics& g) {
  if (container_ == nullptr)
    return;
  const auto b = getLocalBounds().toFloat();
  const bool horizontal = container_->isHorizontal();
  if (focused_) {
    g.setColour(findColour(accentColourId));
    g.drawRect(b, 2.0f);
  }
  if (horizontal) {
    // On the panel's last pixel column: a line on its right edge would be half clipped away.
    g.setColour(findColour(focused_ ? accentColourId : accentLightColourId));
    g.fillRect(b.getRight() - 1.0f, b.getY(), 1.0f, b.getHeight());
  }
  // A half-transparent layer of background fades the controls beneath. It comes before the
  // insertion line, which therefore stays at full strength.
  if (dimmed_) {
    g.setColour(findColour(backgroundColourId).withAlpha(0.5f));
    g.fillAll();
  }
  if (!dragOver_)
    return;
  g.setColour(findColour(textColourId));
  if (horizontal) {
    // The line is centred on the panel's edge, so about half of its 5 pixels falls inside the
    // panel.
    const float x = dropBefore_ ? b.getX() : b.getRight();
    g.drawLine(x, b.getY(), x, b.getBottom(), 5.0f);
  } else {
    const float y = dropBefore_ ? b.getY() : b.getBottom();
    g.drawLine(b.getX(), y, b.getRight(), y, 5.0f);
  }
}

void QELModuleComponent::resized() {
  titlebar_.setBounds(0, 0, getWidth(), std::min(titlebarHeight, getHeight()));
}

void QELModuleComponent::mouseDown(const juce::MouseEvent& event) {
  if (container_ != nullptr)
    container_->mouseDownFromModule(event);
}

void QELModuleComponent::mouseDrag(const juce::MouseEvent& event) {
  if (container_ != nullptr)
    container_->mouseDragFromModule(event);
}

void QELModuleComponent::mouseUp(const juce::MouseEvent& event) {
  if (container_ != nullptr)
    container_->mouseUpFromModule(event);
}

// Accepts another panel of the same section only, because a move transaction names one section and
// two slots within it.
bool QELModuleComponent::isInterestedInDragSource(const SourceDetails& details) {
  auto* source = dynamic_cast<QELModuleComponent*>(details.sourceComponent.get());
  return source != nullptr && source != this && source->coords_.section == coords_.section;
}

// The drag position is in panel coordinates, so the halves are the panel's own.
bool QELModuleComponent::computeDropBefore(juce::Point<int> p) const {
  // The callers check container_ first, as it is used here without a test. A point on the middle
  // counts as after: with a width of 230, x = 114 is before and x = 115 is after.
  if (container_->isHorizontal())
    return p.x < getWidth() / 2;
  return p.y < getHeight() / 2;
}

void QELModuleComponent::itemDragEnter(const SourceDetails& details) {
  if (container_ == nullptr)
    return;
  dragOver_ = true;
  dropBefore_ = computeDropBefore(details.localPosition);
  repaint();
}

void QELModuleComponent::itemDragMove(const SourceDetails& details) {
  if (container_ == nullptr)
    return;
  dragOver_ = true;
  const bool before = computeDropBefore(details.localPosition);
  // Repaints only when the pointer crosses the middle, not on each move.
  if (before != dropBefore_) {
    dropBefore_ = before;
    repaint();
  }
}

void QELModuleComponent::itemDragExit(const SourceDetails&) {
  dragOver_ = false;
  repaint();
}

void QELModuleComponent::itemDropped(const SourceDetails& details) {
  // Cleared ahead of the early returns, so the insertion line goes away even if the drop changes
  // nothing.
  dragOver_ = false;
  repaint();
  auto* source = dynamic_cast<QELModuleComponent*>(details.sourceComponent.get());
  if (source == nullptr || source->coords_.section != coords_.section)
    return;
  if (container_ != nullptr)
    dropBefore_ = computeDropBefore(details.localPosition);
  // First the insertion point, then one less if the source lies in front of it, since taking the
  // source out shifts the later slots down. Slot 1 dropped after slot 3 gives 4, then 3; slot 4
  // dropped before slot 2 gives 2; slot 1 dropped before slot 2 gives 1, its own place, and
  // nothing is pushed.
  int target = coords_.slot + (dropBefore_ ? 0 : 1);
  if (source->coords_.slot < target)
    --target;
  if (target == source->coords_.slot)
    return;
  // Panels keep their coordinates for life, so a move is a change to the patch and not to the
  // order of the components.
  editor_.pushTransaction(
      patch_transaction_move(coords_.section, source->coords_.slot, static_cast<uint8_t>(target)));
}
