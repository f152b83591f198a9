/*
 * Holds what the parameter controls share: choosing a control kind, following patch updates, hover
 * and help, context menus, and sending edits to the editor. Changes in the patch come in through
 * patchDidUpdate, which drops those for other parameters and hands the current byte to the virtual
 * update. Edits go the other way, as set or reset transactions on the control's coordinates. The
 * hover flag links the mouse handlers to the frame colour. A free function at the end fills a
 * whole mapping slot through the same transactions.
 */
#include "editor/components/QELParamComponent.h"

#include "editor/QELColourScheme.h"
#include "editor/QELPopupMenus.h"
#include "editor/QELText.h"
#include "patch/metapatch_modules.h"

// The order of the tests matters: the null check guards the later reads, and only enumerated types
// get as far as the value count. An enumerated type with 2 values becomes a checkbox if its class
// is choice and a switchbox if not; one with 3 becomes a selector.
QELParamControlKind QELParamControlKindFor(const metapatch_param_t& param) {
  const metapatch_type_t* type = param.type;
  if (type == nullptr)
    return QELParamControlKind::blank;
  if (type->representation == metapatch_repr_range)
    return QELParamControlKind::spinner;
  if (type->representation != metapatch_repr_enumerated)
    return QELParamControlKind::knob;
  if (type->value_count != 2)
    return QELParamControlKind::selector;
  return type->type_class == metapatch_class_choice ? QELParamControlKind::checkbox : QELParamControlKind::switchbox;
}

QELParamComponent::QELParamComponent(QELEditor& editor, metapatch_param_coords_t coords, const metapatch_param_t& param)
    : editor_(editor), coords_(coords), param_(param) {
  // An opaque component must fill its whole bounds, so a subclass that overrides paint has to
  // cover the background itself.
  setOpaque(true);
}

void QELParamComponent::update(uint8_t, int) {}
void QELParamComponent::moduleFocusDidChange(bool) {}
void QELParamComponent::clearFeedback() {}
void QELParamComponent::updateFeedbackWithSnapshot(const patch_snapshot_t&) {}

void QELParamComponent::pushSetParamTransaction(uint8_t value) {
  editor_.pushTransaction(patch_transaction_set(coords_, value));
}

void QELParamComponent::pushResetParamTransaction() {
  editor_.pushTransaction(patch_transaction_reset(coords_));
}

void QELParamComponent::patchDidUpdate(const patch_update_t& update) {
  // The section is tested first because it indexes the table that gives the slot count. Both must
  // be in range before they form the flat index, where section 2, slot 3 reads entry 2 * 32 + 3 =
  // 67.
  if (coords_.section >= patch_section_count || coords_.slot >= metapatch_section[coords_.section].slot_count)
    return;
  const uint8_t code = update.code[metapatch.flat_index[coords_.section * 32 + coords_.slot]];
  // A code below patch_update_unchanged names the one parameter that changed, so others are
  // skipped. A code above it passes for every parameter of the slot.
  if (code == patch_update_unchanged || (code < patch_update_unchanged && code != coords_.param))
    return;
  if (const uint8_t* value = patch_param(editor_.currentPatch()->data, coords_))
    this->update(*value, coords_.param);
}

void QELParamComponent::paint(juce::Graphics& g) {
  g.fillAll(findColour(backgroundColourId));
}

void QELParamComponent::mouseEnter(const juce::MouseEvent&) {
  if (!isEnabled())
    return;
  hover_ = true;
  editor_.showHelp(paramName(), paramDescription());
}

void QELParamComponent::mouseExit(const juce::MouseEvent&) {
  endHover();
}

void QELParamComponent::endHover() {
  if (!isEnabled())
    return;
  hover_ = false;
  editor_.hideHelp();
}

juce::String QELParamComponent::paramName() const {
  return QELText(param_.name);
}

juce::String QELParamComponent::paramDescription() const {
  return QELText(param_.description);
}

juce::Colour QELParamComponent::frameColour(bool pressed) const {
  if (pressed)
    return findColour(accentColourId);
  if (hover_)
    return findColour(accentShadeAltColourId);
  return findColour(accentShadeColourId).interpolatedWith(findColour(backgroundColourId), 0.67f);
}

void QELParamComponent::showContextMenu(const juce::MouseEvent& event, juce::PopupMenu menu,
                                        std::function<void(int)> onResult) {
  // The call is virtual, so a subclass's own exit handling runs too, before the menu appears.
  mouseExit(event);
  QELShowPopupMenu(*this, std::move(menu), juce::PopupMenu::Options().withTargetComponent(this),
                   [onResult = std::move(onResult)](int result) {
                     if (result > 0)
                       onResult(result);
                   });
}

void QELParamComponent::showResetMenu(const juce::MouseEvent& event) {
  juce::PopupMenu menu;
  menu.addItem(1, "Reset");
  showContextMenu(event, std::move(menu), [this](int result) {
    if (result == 1)
      pushResetParamTransaction();
  });
}

bool QELParamComponent::trackHoverWhilePressed(const juce::MouseEvent& event) {
  const bool inside = getLocalBounds().contains(event.getPosition());
  if (inside == hover_)
    return false;
  hover_ = inside;
  return true;
}

uint8_t QELPushNewMapping(QELEditor& editor, uint8_t slot, uint8_t source, uint8_t destinationModule,
                          uint8_t destinationParam) {
  namespace mapping = metapatch_mappings_mapping_param;
  const metapatch_module_t& module = metapatch_section_mappings_module[0];
  uint8_t* data = editor.currentPatch()->data;
  // The range test comes first so that an invalid slot is never looked up. A nonzero source byte
  // marks a slot as taken.
  if (slot >= patch_mapping_slot_count || *patch_param(data, {patch_section_mappings, slot, mapping::source}) != 0)
    slot = static_cast<uint8_t>(metapatch_first_unassigned_mapping_slot(data));
  // This catches a failed search as well as a module whose parameter count would not match the
  // values array filled below. Nothing has been pushed yet, so the patch stays as it was.
  if (slot >= patch_mapping_slot_count || module.param_count != patch_mapping_slot_size)
    return patch_mapping_slot_count;
  uint8_t values[patch_mapping_slot_size];
  for (uint8_t p = 0; p < patch_mapping_slot_size; ++p)
    values[p] = module.params[p].default_value;
  values[mapping::source] = source;
  values[mapping::destination_module] = destinationModule;
  values[mapping::destination_param] = destinationParam;
  values[mapping::amount] = 127;
  editor.pushTransaction(
      patch_transaction_set({patch_section_mappings, slot, mapping::source}, values[mapping::source]));
  editor.setTransactionCoalescence(true);
  for (uint8_t p = mapping::source + 1; p < patch_mapping_slot_size; ++p)
    editor.pushTransaction(patch_transaction_set({patch_section_mappings, slot, p}, values[p]));
  // Coalescence is switched off again so that the next edit does not join this undo step.
  editor.setTransactionCoalescence(false);
  return slot;
}
