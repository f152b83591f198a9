// The tuning menu (the MTS-ESP client and the eight slots), each slot's menu (global slot, file
// import, the built-in catalogue) and the slot writer that all of them end in.

#include "editor/QELSafeAction.h"
#include "editor/QELText.h"
#include "editor/VelorProcessorEditor.h"
#include "processor/VelorTuningCatalogue.h"
#include "processor/VelorTuningImport.h"

namespace {

using Editor = VelorProcessorEditor;

} // namespace

// The menu is rebuilt on each click, so its names, ticks and connection line show the state at
// that moment.
void VelorProcessorEditor::onTuningButtonClicked() {
  showToolbarPopupMenu(tuningsSubMenu(), button(tuningButton));
}

juce::PopupMenu VelorProcessorEditor::tuningsSubMenu() {
  juce::PopupMenu menu;
  const bool mts = processor->isMTSESPEnabled();
  // The action captures the value the menu was drawn with and sets its opposite, so choosing the
  // ticked item turns the client off even if the setting changed while the menu was open.
  menu.addItem("MTS-ESP Client", true, mts,
               QELSafeAction<Editor>(*this, [mts](Editor& e) { e.processor->setMTSESPEnabled(!mts); }));
  if (mts) {
    // While a master tunes the engine, no slot plays: none is offered for editing.
    if (mtsConnected)
      menu.addItem("(connected)", false, false, nullptr);
    return menu;
  }
  menu.addSeparator();
  // Labels count from 1 while slots count from 0: slot 2 named "Just" reads "TUN3 Just", with "
  // (global)" added if it is the global one. The tick follows activeTuningIndex instead, so the
  // two marks can sit on different slots.
  for (uint64_t slot = 0; slot < VelorTuningSlotCount; ++slot) {
    juce::String text = "TUN" + juce::String(static_cast<int>(slot) + 1);
    const juce::String name = QELTextFromBuffer(processor->tuning(slot).name, VelorTuningNameSize);
    if (name.isNotEmpty())
      text << " " << name;
    if (slot == processor->state.globalTuningIndex)
      text << " (global)";
    menu.addSubMenu(text, specificTuningSubMenu(slot), true, nullptr, slot == processor->activeTuningIndex);
  }
  return menu;
}

// The actions run after this method has returned, so each one carries its own copy of the slot
// number.
juce::PopupMenu VelorProcessorEditor::specificTuningSubMenu(uint64_t slot) {
  juce::PopupMenu menu;
  // Disabled for the slot that is already global, where choosing it would change nothing.
  menu.addItem("Set As Global Tuning", slot != processor->state.globalTuningIndex, false,
               QELSafeAction<Editor>(*this, [slot](Editor& e) { e.processor->setGlobalTuningIndex(slot); }));
  menu.addSeparator();
  menu.addItem("Import SCL/KBM/both/SYX...", QELSafeAction<Editor>(*this, [slot](Editor& e) { e.importTuning(slot); }));
  menu.addSeparator();
  // The catalogue is constant data: its entries outlive every menu.
  const auto addEntry = [&](const VelorTuningCatalogueEntry& entry) {
    // addEntry captures by reference, which is fine while the menu is being built. The inner
    // action outlives this call and therefore copies slot.
    menu.addItem(juce::String::fromUTF8(entry.menuText), QELSafeAction<Editor>(*this, [slot, &entry](Editor& e) {
                   e.setTuning(slot, juce::String::fromUTF8(entry.name), entry.definition);
                 }));
  };
  addEntry(VelorTuningCatalogueNone);
  menu.addItem(VelorTuningReferencePrompt::menuText,
               QELSafeAction<Editor>(*this, [slot](Editor& e) { e.showReferenceFrequencyPrompt(slot); }));
  for (const VelorTuningCatalogueSection& section : VelorTuningCatalogueSections()) {
    menu.addSectionHeader(section.header);
    for (const VelorTuningCatalogueEntry& entry : section.entries)
      addEntry(entry);
  }
  return menu;
}

// Catalogue entries, imports and the reference prompt all store through here. The undo step is
// pushed before the write so that it holds the old tuning.
void VelorProcessorEditor::setTuning(uint64_t slot, const juce::String& name, tuning_definition_t definition) {
  pushUndoStep();
  {
    // Name and definition are written under one lock, so code holding the same lock cannot see the
    // new name with the old table. The block ends the lock before the change is published.
    const juce::ScopedLock lock(processor->getStateLock());
    VelorTuningSlotWrite(processor->tuning(slot), name.toStdString(), definition);
  }
  // The engine plays its own copy of the active slot: publish the new table and name.
  processor->stateDidChange();
  // Runs after stateDidChange, because the tuning button reads the processor's active name.
  updateToolbar();
  refreshCommandStates();
}

// Only a store outcome reaches setTuning, so an alert or an empty outcome leaves the slot and the
// undo history untouched.
void VelorProcessorEditor::applyTuningOutcome(uint64_t slot, const VelorTuningOutcome& outcome) {
  switch (outcome.kind) {
  case VelorTuningOutcome::store:
    // The byte count is passed explicitly, so the conversion does not depend on a terminating
    // zero.
    setTuning(slot, juce::String::fromUTF8(outcome.name.data(), static_cast<int>(outcome.name.size())),
              outcome.definition);
    break;
  case VelorTuningOutcome::alert:
    showModalAboveOverlay(outcome.alertTitle, outcome.alertMessage);
    break;
  case VelorTuningOutcome::nothing:
    break;
  }
}

void VelorProcessorEditor::showReferenceFrequencyPrompt(uint64_t slot) {
  using Prompt = VelorTuningReferencePrompt;
  auto* window = QELMakeNumberPrompt(*this, Prompt::title, Prompt::fieldName, Prompt::initialText, Prompt::fieldLabel,
                                     Prompt::maxLength);
  // The answer arrives later, when the editor may already be gone; the SafePointer then reads as
  // null. A result of 0 also ends here, without parsing the text or changing the slot.
  showModalAboveOverlay(window, [safe = juce::Component::SafePointer<Editor>(this), slot](QELAlertWindow& w,
                                                                                           int result) {
    if (safe == nullptr || result == 0)
      return;
    safe->applyTuningOutcome(slot,
                             VelorTuningFromReferenceAnswer(w.getTextEditorContents(Prompt::fieldName).toStdString()));
  });
}

void VelorProcessorEditor::importTuning(uint64_t slot) {
  // Multiple selection lets a scale file and its keyboard map be chosen together and imported as
  // one tuning.
  constexpr int flags = juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles |
                        juce::FileBrowserComponent::canSelectMultipleItems;
  showFileChooser({"Import tuning (SCL/KBM/both/SYX)", {}, "*.scl;*.kbm;*.syx", flags},
                  [safe = juce::Component::SafePointer<Editor>(this), slot](const juce::Array<juce::File>& files) {
                    // A name typed over several chosen ones comes back once for each of them.
                    juce::Array<juce::File> chosen;
                    for (const auto& file : files)
                      chosen.addIfNotAlreadyThere(file);
                    // The editor is checked only now, just before use, since it may have closed
                    // while the chooser was open.
                    if (safe != nullptr)
                      safe->applyTuningOutcome(slot, VelorTuningImportChosenFiles(chosen));
                  });
}
