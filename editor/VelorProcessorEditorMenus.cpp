// The toolbar's popup menus (voice mode, polyphony, tempo, monitor, MIDI mappings) and the menus of
// a value source: its MIDI controllers, the mappings that read it and a new mapping from it.

#include "editor/QELPopupMenus.h"
#include "editor/QELSafeAction.h"
#include "editor/QELText.h"
#include "editor/VelorProcessorEditor.h"
#include "editor/components/QELParamComponent.h"
#include "engine/voice/synth_dsp_module.h"
#include "patch/metapatch_types.h"

#include <span>

namespace {

using Editor = VelorProcessorEditor;

// Builds popup menus from the state as it is when they open, so ticks and labels show that moment.
// Most rows carry their own action; those that change the MIDI mapping go through setMappingField
// to editMIDIMapping, which takes an undo step, writes under the state lock and then notifies the
// processor. The monitor menu and the value source menu return numbers instead, which their
// callbacks decode. Menus and prompts can outlive what opened them, so the callbacks check a
// SafePointer first. The mappings button and the right click on a source share
// populateMenuWithMappingSettingsForValueSource.
constexpr uint8_t expressionSource = synth_dsp_vs_expression, bendSource = synth_dsp_vs_bend;
// The four controls are taken to have consecutive source numbers, so source - controlASource is an
// index from 0 to 3 into the mapping's controls.
constexpr uint8_t controlASource = synth_dsp_vs_ctrl1, lastControlSource = controlASource + 3;
constexpr int bendRangeRows = 97;     // 0..96 semitones
constexpr uint8_t lastListedCC = 119; // 120..127 are channel mode messages
constexpr size_t destinationModuleCount = std::size(metapatch.destination_slots);

// MPE pressure and slide targets, 0..5.
const char* const mpeTargetNames[] = {"None", "Expression", "Control A", "Control B", "Control C", "Control D"};

// A number outside the table reads as "None" instead of indexing past its end.
juce::String mpeTargetName(int32_t target) {
  return target >= 0 && target < static_cast<int32_t>(std::size(mpeTargetNames)) ? mpeTargetNames[target] : "None";
}

// Relies on the controller numbers lying below synth_mapping_aftertouch; whatever lies above it is
// shown as "None".
juce::String controllerLabel(uint8_t controller) {
  if (controller < synth_mapping_aftertouch)
    return "CC " + juce::String(controller);
  return controller == synth_mapping_aftertouch ? "Aftertouch" : "None";
}

// An item's action that writes `value` into a field of the state's MIDI mapping.
template <typename Field>
std::function<void()> setMappingField(Editor& editor, Field& field, Field value) {
  // The field is captured by reference and written only when the row is chosen, so it has to
  // outlive the menu; the callers pass fields of the processor's state. Both arguments deduce
  // Field, so the value needs the field's exact type, hence the cast in the bend range menu.
  return QELSafeAction<Editor>(editor, [&field, value](Editor& e) { e.editMIDIMapping([&] { field = value; }); });
}

juce::PopupMenu mpeTargetSubmenu(Editor& editor, int32_t& target) {
  juce::PopupMenu menu;
  // The row's index is the value stored, so reordering mpeTargetNames would change the meaning of
  // mappings already stored.
  for (int32_t t = 0; t < static_cast<int32_t>(std::size(mpeTargetNames)); ++t)
    menu.addItem(mpeTargetNames[t], true, target == t, setMappingField(editor, target, t));
  return menu;
}

// A disabled, ticked row that says an MPE dimension drives this source.
void addInformationRow(juce::PopupMenu& menu, const juce::String& text) {
  juce::PopupMenu::Item item(text);
  item.isEnabled = false;
  item.isTicked = true;
  menu.addItem(std::move(item));
}

} // namespace

// The result is ignored because the rows act by themselves. The callback only ends the button's
// hover state, whichever row was chosen, and does nothing if the button has gone.
void VelorProcessorEditor::showToolbarPopupMenu(juce::PopupMenu menu, QELToolbarButton& target) {
  QELShowPopupMenu(target, std::move(menu), juce::PopupMenu::Options().withTargetComponent(&target),
                   [safe = juce::Component::SafePointer<QELToolbarButton>(&target)](int) {
                     if (safe != nullptr)
                       safe->unhover();
                   });
}

// Has to come before the change it covers, so that the step holds the old state.
void VelorProcessorEditor::pushUndoStep() {
  processor->pushUndo();
  undoControlRefresh();
}

// The lock covers the write alone: the undo step is taken before it, and stateDidChange runs after
// it is released. `write` should therefore do no more than store its values.
void VelorProcessorEditor::editMIDIMapping(const std::function<void()>& write) {
  pushUndoStep();
  {
    const juce::ScopedLock lock(processor->getStateLock());
    write();
  }
  processor->stateDidChange();
}

// Voice mode, tempo, polyphony ------------------------------------------------------------------

void VelorProcessorEditor::onModeButtonClicked() {
  const bool polyphonic = processor->state.polyphonic, mpe = processor->state.mpe;
  const auto setPolyphonic = [this](bool on) {
    return QELSafeAction<Editor>(*this, [on](Editor& e) { e.processor->setPolyphonic(on); });
  };
  juce::PopupMenu menu;
  menu.addItem("Monophonic", true, !polyphonic, setPolyphonic(false));
  menu.addItem("Polyphonic", true, polyphonic, setPolyphonic(true));
  menu.addSeparator();
  // The action sets the opposite of the value seen when the menu opened, in keeping with the tick
  // the user saw, and does not toggle whatever holds at the time of the click.
  menu.addItem("MPE", true, mpe, QELSafeAction<Editor>(*this, [mpe](Editor& e) { e.processor->setMPE(!mpe); }));
  showToolbarPopupMenu(std::move(menu), button(modeButton));
}

void VelorProcessorEditor::onTempoButtonClicked() {
  const bool force = processor->state.forceInternalClock;
  juce::PopupMenu menu;
  menu.addItem("Set Internal Tempo (" + juce::String(processor->state.internalClockTempo) + " BPM)...",
               QELSafeAction<Editor>(*this, [](Editor& e) { e.showTempoPrompt(); }));
  menu.addItem("Always Use Internal Tempo", true, force, QELSafeAction<Editor>(*this, [force](Editor& e) {
                 e.processor->forceInternalClock(!force);
                 e.updateToolbar();
                 e.refreshCommandStates();
               }));
  showToolbarPopupMenu(std::move(menu), button(tempoButton));
}

void VelorProcessorEditor::showTempoPrompt() {
  auto* window = QELMakeNumberPrompt(*this, "Internal Tempo", "bpm", juce::String(processor->state.internalClockTempo),
                                     "Tempo (BPM)", 3);
  showModalAboveOverlay(window, [safe = juce::Component::SafePointer<Editor>(this)](QELAlertWindow& w, int result) {
    if (safe == nullptr || result == 0)
      return;
    // getIntValue() gives 0 for empty text or text without a leading number, so the test below
    // refuses those together with zero and negative values. The old tempo then stays.
    const int tempo = w.getTextEditorContents("bpm").getIntValue();
    if (tempo < 1) {
      safe->showModalAboveOverlay("Invalid Tempo", "The tempo must be a positive number.");
      return;
    }
    safe->processor->setInternalClockTempo(tempo);
    safe->updateToolbar();
    safe->refreshCommandStates();
  });
}

// `voices` is captured by value because the action runs after the caller's loop has ended. A
// polyphony that is not among the offered counts, such as 6, leaves every row unticked.
void VelorProcessorEditor::addPolyphonyItem(juce::PopupMenu& menu, uint8_t voices) {
  menu.addItem(juce::String(voices) + (voices > 1 ? " voices" : " voice"), true, processor->state.polyphony == voices,
               QELSafeAction<Editor>(*this, [voices](Editor& e) { e.processor->setPolyphony(voices); }));
}

void VelorProcessorEditor::onPolyphonyButtonClicked() {
  juce::PopupMenu menu;
  for (const uint8_t voices : {4, 8, 12, 16})
    addPolyphonyItem(menu, voices);
  showToolbarPopupMenu(std::move(menu), button(polyphonyButton));
}

// Monitor ---------------------------------------------------------------------------------------

void VelorProcessorEditor::onMonitorButtonClicked() {
  // While a point is selected, a click switches it off and opens no menu, so choosing another
  // point takes two clicks. A transient point does not count here.
  if (selectedMonitorPoint <= synth_dsp_monitor_reverb) {
    selectedMonitorPoint = synth_dsp_monitor_none;
    applyEffectiveMonitorPoint();
    return;
  }
  juce::PopupMenu menu;
  // Item numbers are the point plus one because JUCE reserves 0 for a dismissed menu: point 0
  // becomes item 1, and the callback subtracts the one again.
  for (int point = 0; point <= synth_dsp_monitor_reverb; ++point)
    menu.addItem(point + 1, QELMonitorPointName(static_cast<synth_dsp_monitor_point_t>(point)));
  auto& target = button(monitorButton);
  QELShowPopupMenu(target, std::move(menu), juce::PopupMenu::Options().withTargetComponent(&target),
                   [safe = juce::Component::SafePointer<Editor>(this)](int result) {
                     if (safe == nullptr)
                       return;
                     // Comes before the range check, so that a dismissed menu ends the hover state
                     // too.
                     safe->button(monitorButton).unhover();
                     if (result < 1 || result > synth_dsp_monitor_reverb + 1)
                       return;
                     safe->selectedMonitorPoint = static_cast<synth_dsp_monitor_point_t>(result - 1);
                     safe->applyEffectiveMonitorPoint();
                   });
}

// MIDI mappings ---------------------------------------------------------------------------------

juce::PopupMenu VelorProcessorEditor::mappingSubmenuForCC(uint8_t& controller) {
  juce::PopupMenu menu;
  // Ticked for any value from synth_mapping_none upwards, so larger stored numbers count as
  // unassigned too.
  menu.addItem("None", true, controller >= synth_mapping_none, setMappingField(*this, controller, synth_mapping_none));
  menu.addItem("Aftertouch", true, controller == synth_mapping_aftertouch,
               setMappingField(*this, controller, synth_mapping_aftertouch));
  for (uint8_t cc = 0; cc <= lastListedCC; ++cc)
    menu.addItem(controllerLabel(cc), true, controller == cc, setMappingField(*this, controller, cc));
  return menu;
}

juce::PopupMenu VelorProcessorEditor::mappingSubmenuForBendRange(uint8_t& range) {
  juce::PopupMenu menu;
  // A stored range above 96 ticks no row and stays as it is until one is chosen.
  for (int semitones = 0; semitones < bendRangeRows; ++semitones)
    menu.addItem(juce::String(semitones) + " st", true, range == semitones,
                 setMappingField(*this, range, static_cast<uint8_t>(semitones)));
  return menu;
}

// Appends the MIDI settings of one source and returns true; for a source that has none it returns
// false and leaves the menu untouched. The submenus keep references into the processor's mapping.
bool VelorProcessorEditor::populateMenuWithMappingSettingsForValueSource(juce::PopupMenu& menu, uint8_t source,
                                                                         bool headerWanted, juce::String headerText) {
  // Expression to the last control are taken as one unbroken run of numbers. Bend is excepted from
  // the upper limit only, so its number must not lie below expression's.
  if (source < expressionSource || (source > lastControlSource && source != bendSource))
    return false;
  if (headerWanted) {
    const juce::String name = QELValueSourceName(source);
    // An empty header text stands for the bare source name; otherwise each %N in it is replaced by
    // that name.
    menu.addSectionHeader(headerText.isEmpty() ? name : headerText.replace("%N", name));
  }
  synth_mapping_t& mapping = processor->state.midiMapping;
  if (source == bendSource) {
    menu.addSubMenu("Global range (" + juce::String(mapping.bend_range) + "st)",
                    mappingSubmenuForBendRange(mapping.bend_range));
    menu.addSubMenu("MPE range (" + juce::String(mapping.mpe_bend_range) + "st)",
                    mappingSubmenuForBendRange(mapping.mpe_bend_range));
    return true;
  }
  // The span lets the expression and control lists share one loop without copying, so each submenu
  // refers to the stored byte itself. The third control, controlASource + 2, reads controls[2].
  const std::span<uint8_t> controllers =
      source == expressionSource ? std::span<uint8_t>(mapping.expression) : std::span<uint8_t>(mapping.controls[source - controlASource]);
  for (size_t i = 0; i < controllers.size(); ++i)
    menu.addSubMenu(juce::String(static_cast<int>(i) + 1) + ". " + controllerLabel(controllers[i]), mappingSubmenuForCC(controllers[i]));
  // Compares an MPE target number directly with a source number, so the two numberings have to
  // agree for expression and the controls.
  if (mapping.mpe_pressure == source)
    addInformationRow(menu, "MPE Pressure");
  if (mapping.mpe_slide == source)
    addInformationRow(menu, "MPE Slide");
  return true;
}

void VelorProcessorEditor::onMappingsButtonClicked() {
  synth_mapping_t& mapping = processor->state.midiMapping;
  juce::PopupMenu menu;
  menu.addSubMenu("MPE Pressure (" + mpeTargetName(mapping.mpe_pressure) + ")",
                  mpeTargetSubmenu(*this, mapping.mpe_pressure));
  menu.addSubMenu("MPE Slide (" + mpeTargetName(mapping.mpe_slide) + ")", mpeTargetSubmenu(*this, mapping.mpe_slide));
  populateMenuWithMappingSettingsForValueSource(menu, bendSource, true, {});
  // Visits expression and the controls in number order, after bend. The empty header text gives
  // each section its source's name.
  for (uint8_t source = expressionSource; source <= lastControlSource; ++source)
    populateMenuWithMappingSettingsForValueSource(menu, source, true, {});
  showToolbarPopupMenu(std::move(menu), button(mappingsButton));
}

// A value source's own menu ---------------------------------------------------------------------

void VelorProcessorEditor::onRightClickFromObjectRepresentingValueSource(uint8_t source) {
  if (source >= metapatch_type_value_source.value_count)
    return;
  patch_t* patch = currentPatch();
  // Found when the menu opens and kept for the callback, so the new mapping goes into this slot.
  // With no slot free, the "Add mapping to..." row is left out.
  const auto freeSlot = static_cast<uint8_t>(metapatch_first_unassigned_mapping_slot(patch->data));
  juce::PopupMenu menu;
  if (freeSlot < patch_mapping_slot_count)
    menu.addSubMenu("Add mapping to...",
                    QELPopupMenuForDestinationParam(QELMenuNoCurrent, QELMenuNoCurrent, patch, QELMenuIdDestination));
  auto goTo = QELPopupMenuForMappingsImplyingValueSource(source, patch, QELMenuIdMappingsOfSource);
  if (goTo.getNumItems() > 0)
    menu.addSubMenu("Go to...", std::move(goTo));
  // Adds nothing for a source without MIDI settings, so the result can be ignored.
  populateMenuWithMappingSettingsForValueSource(menu, source, true, "MIDI Mapping for %N");
  QELShowPopupMenu(*this, std::move(menu), juce::PopupMenu::Options(),
                   [safe = juce::Component::SafePointer<Editor>(this), source, freeSlot](int result) {
                     if (safe == nullptr || result < 1)
                       return;
                     const auto r = static_cast<uint32_t>(result);
                     // Both submenus share one range of results, so flag bits tell a new
                     // destination from a jump to an existing mapping.
                     if ((r & QELMenuIdDestination) != 0) {
                       // The low byte is the target and the next one the module: low bits of
                       // 0x0305 mean module 3, target 5. Both are checked before a mapping is made
                       // from them.
                       const uint32_t module = (r >> 8) & 0xFF, target = r & 0xFF;
                       if (module < destinationModuleCount && target <= 128)
                         QELPushNewMapping(*safe, freeSlot, source, static_cast<uint8_t>(module),
                                           static_cast<uint8_t>(target));
                     } else if ((r & 0x400E0) == QELMenuIdMappingsOfSource) {
                       // The low five bits carry the mapping slot, 0 to 31: a result ending in
                       // 0x0B after the base opens slot 11.
                       safe->focusOnModule({patch_section_mappings, static_cast<uint8_t>(r & 0x1F)});
                     }
                   });
}
