// The toolbar's buttons and their state, and the editor's reactions to the processor's broadcasts.

#include "editor/QELFontaudio.h"
#include "editor/VelorProcessorEditor.h"

namespace {

// Zero doubles as the "no glyph" test in buildToolbar, so a row must not use it as a real
// character code.
constexpr juce::juce_wchar noIcon = 0;

// buildToolbar tries icon first, then aboveText. If both are absent, the button gets the fontaudio
// plug, as the MIDI Mappings row does. The strings are literals, so the pointers stay valid for
// the whole run.
struct toolbar_button_row {
  juce::juce_wchar icon; // a FontAwesome glyph, or noIcon for text buttons and the fontaudio glyph
  const char* aboveText; // text buttons only
  int width;
  const char* helpTitle;
  const char* help;
  bool firesOnPress;
};

// In the order of the editor's ToolbarButtonId.
constexpr toolbar_button_row toolbarRows[] = {
    {0xF0D8, nullptr, 32, "Previous Patch", "Select the previous patch in the bank", false},
    {0xF0D7, nullptr, 32, "Next Patch", "Select the next patch in the bank", false},
    {0xF0C7, nullptr, 96, "Save Patch", "Save the currently edited patch back into the bank", false},
    {noIcon, "VIEW", 64, "View", "Switch between matrix and editor views", false},
    {0xF0E2, nullptr, 32, "Undo", "Undo the last change", false},
    {0xF01E, nullptr, 32, "Redo", "Redo the last undo", false},
    {0xF0C5, nullptr, 32, "Copy Patch", "Copy the currently edited patch into the clipboard", false},
    {0xF0EA, nullptr, 32, "Paste Patch", "Paste the contents of the clipboard into the currently edited patch", false},
    {0xF15B, nullptr, 32, "Reset Patch", "Reset the patch to its initial state", false},
    {0xF074, nullptr, 32, "Randomize Patch", "Reset the patch to a random state", false},
    {noIcon, "MODE", 48, "Mode", "Switch between mono, poly, and MPE MIDI input modes", false},
    {noIcon, "POLYPHONY", 64, "Polyphony", "Adjust the maximum number of voices", true},
    {noIcon, "TUNING", 64, "Tuning", "Setup the available tunings", true},
    {noIcon, "TEMPO", 64, "Tempo", "Adjust the internal tempo", true},
    {noIcon, "MONITOR", 64, "Monitor", "Monitor parts of the audio signal", true},
    {noIcon, nullptr, 32, "MIDI Mappings", "Adjust the MIDI mappings", true},
    {0xF028, nullptr, 32, "Audio/MIDI Settings", "Setup audio and MIDI devices", false},
    {0xF059, nullptr, 32, "Manual", "Show the user manual", false},
};

} // namespace

// Creates one button per id by indexing toolbarRows with it. The table therefore needs at least
// toolbarButtonCount rows in id order: a row out of place would give a button another one's icon
// and help, and a missing row would be read past the end.
void VelorProcessorEditor::buildToolbar() {
  toolbar.setChildrenFromLeft(true);
  toolbar.setLargeText(true);

  masterVolumeKnob.setSize(32, 32);
  masterVolumeKnob.setDefaultValue(VelorStateDefault().masterVolume);
  masterVolumeKnob.setValue(processor->state.masterVolume);
  masterVolumeKnob.setHelp("Master Volume", "Adjust the output volume");
  // Attached after the initial setValue, so loading the stored volume cannot reach
  // onMasterVolumeChange and push an undo step.
  masterVolumeKnob.onValueChange = [this](uint8_t value, bool first) { onMasterVolumeChange(value, first); };
  toolbar.addAndMakeVisible(masterVolumeKnob);

  for (int id = 0; id < toolbarButtonCount; ++id) {
    const auto& row = toolbarRows[id];
    auto* b = toolbarButtons.add(new QELToolbarButton(*this));
    b->setSize(row.width, 32);
    b->setHelp(row.helpTitle, row.help);
    b->firesOnPress = row.firesOnPress;
    // View has noIcon and the text "VIEW", so it takes the second branch. Undo has a glyph and
    // takes the first.
    if (row.icon != noIcon)
      b->setIcon(row.icon);
    else if (row.aboveText != nullptr)
      b->setAboveText(row.aboveText);
    else
      b->setIcon(fontaudio::midiPlug);
    // Outside the standalone build the settings button is still created but not shown. It has to
    // exist, because configureToolbarButtons assigns a handler to every id.
    if (id != settingsButton || standalone)
      toolbar.addAndMakeVisible(b);
  }
  // Must follow the loop, since the handlers are attached to buttons created there.
  configureToolbarButtons();
}

void VelorProcessorEditor::configureToolbarButtons() {
  button(previousPatchButton).onClick = [this] {
    // The handler checks the range itself instead of relying on the enabled state from
    // updateUndoEnables. At index 0 nothing happens, and at 1 patch 0 is selected.
    if (processor->state.bankIndex >= 1)
      bankSelectPatch(static_cast<int>(processor->state.bankIndex) - 1);
  };
  button(nextPatchButton).onClick = [this] {
    // Indices run from 0 to 199: 198 still moves on to 199, while 199 stays put.
    if (processor->state.bankIndex <= 198)
      bankSelectPatch(static_cast<int>(processor->state.bankIndex) + 1);
  };
  button(viewButton).onClick = [this] {
    setAdvancedView(!processor->state.inAdvancedView);
    onViewChanged();
  };
  button(undoButton).onClick = [this] {
    // The undo runs before the refresh, because the refresh reads the undo count that this call
    // changes.
    processor->undo();
    undoControlRefresh();
  };
  button(redoButton).onClick = [this] {
    processor->redo();
    undoControlRefresh();
  };
  button(savePatchButton).onClick = [this] { save(); };
  button(copyPatchButton).onClick = [this] { copyCurrentPatchToClipboard(); };
  button(pastePatchButton).onClick = [this] { pasteToCurrentPatch(); };
  button(resetPatchButton).onClick = [this] { processor->resetCurrentPatch(patch_default()); };
  button(randomizePatchButton).onClick = [this] { randomizeCurrentPatch(); };
  button(modeButton).onClick = [this] { onModeButtonClicked(); };
  button(polyphonyButton).onClick = [this] { onPolyphonyButtonClicked(); };
  button(tuningButton).onClick = [this] { onTuningButtonClicked(); };
  button(tempoButton).onClick = [this] { onTempoButtonClicked(); };
  button(monitorButton).onClick = [this] { onMonitorButtonClicked(); };
  button(mappingsButton).onClick = [this] { onMappingsButtonClicked(); };
  button(settingsButton).onClick = [this] {
    button(settingsButton).unhover();
    openSettings();
  };
  button(manualButton).onClick = [this] { showManual(); };
}

// Only the change flagged as first pushes an undo step, and it does so before the new value is
// written. If a drag goes from 100 through 90 to 80 with the flag set on 90 alone, there is one
// step, taken while the state still holds 100.
void VelorProcessorEditor::onMasterVolumeChange(uint8_t value, bool first) {
  if (first) {
    processor->pushUndo();
    undoControlRefresh();
  }
  {
    // The inner block limits the lock to the write, so it is released before stateDidChange and
    // the refresh run.
    const juce::ScopedLock lock(processor->getStateLock());
    processor->state.masterVolume = value;
  }
  processor->stateDidChange();
  undoControlRefresh();
}

// Redo is possible while the count lies below the top. Count 3 with top 5 enables both buttons, 5
// with 5 enables undo alone, and 0 with 5 enables redo alone.
void VelorProcessorEditor::updateUndoEnables() {
  const auto undoCount = processor->getUndoCount();
  button(undoButton).setEnabled(undoCount > 0);
  button(redoButton).setEnabled(undoCount < processor->getUndoTop());
  button(previousPatchButton).setEnabled(processor->state.bankIndex > 0);
  button(nextPatchButton).setEnabled(processor->state.bankIndex < 199);
}

void VelorProcessorEditor::undoControlRefresh() {
  refreshCommandStates();
  updateUndoEnables();
}

// Each of these reads the current processor state and keeps nothing pending, so the whole set can
// be rerun after any change.
void VelorProcessorEditor::updateToolbar() {
  updateUndoEnables();
  updateTuningName();
  updateSynthModeName();
  updateTempoText();
  updateMonitorPointName();
  updatePolyphonyText();
}

// With MTS-ESP enabled the text is fixed and the active state shows mtsConnected. Otherwise the
// button shows the active slot's name or, failing that, its number.
void VelorProcessorEditor::updateTuningName() {
  auto& tuning = button(tuningButton);
  if (processor->isMTSESPEnabled()) {
    tuning.setActive(mtsConnected);
    tuning.setText("MTS-ESP");
    // Starting a running JUCE timer resets its countdown, so without this test frequent toolbar
    // updates could keep postponing the poll.
    if (!mtsPollTimer.isTimerRunning())
      mtsPollTimer.startTimer(mtsPollMs);
    return;
  }
  tuning.setActive(false);
  // A null or empty name falls through to the index: 0 gives "TUN1", 7 gives "TUN8", and anything
  // above 7 gives "None".
  const char* name = processor->activeTuningName;
  if (name != nullptr && name[0] != '\0')
    tuning.setText(juce::String::fromUTF8(name));
  else if (processor->activeTuningIndex > 7)
    tuning.setText("None");
  else
    tuning.setText("TUN" + juce::String(static_cast<int>(processor->activeTuningIndex) + 1));
}

// Once MTS-ESP is disabled, the timer stops itself on the next tick and connected stays false. If
// the flag was true it is cleared here, and updateTuningName then takes its slot branch, which
// leaves the timer stopped.
void VelorProcessorEditor::mtsPollTimerDidTick() {
  bool connected = false;
  if (processor->isMTSESPEnabled())
    connected = processor->isMTSESPConnected();
  else
    mtsPollTimer.stopTimer();
  // The button is redrawn only when the connection changes, not on every tick.
  if (connected != mtsConnected) {
    mtsConnected = connected;
    updateTuningName();
  }
}

void VelorProcessorEditor::updateSynthModeName() {
  auto& mode = button(modeButton);
  const uint8_t voiceMode = processor->state.currentPatch.data[7];
  const uint8_t polyOverride = processor->polyOverride.load(std::memory_order_relaxed);
  // The patch's own voice mode wins over both the override and the global setting: 1 shows POLY, 2
  // shows MONO, and both mark the button active.
  if (voiceMode == 1 || voiceMode == 2) {
    mode.setText(voiceMode == 1 ? "POLY" : "MONO");
    mode.setActive(true);
  } else {
    // An override of 0 means mono and 1 means poly; larger values mean none is set. The button is
    // active only if the override changes the outcome: override 0 over a polyphonic state shows an
    // active MONO, while override 1 over the same state shows a plain POLY.
    const bool overridden = polyOverride <= 1;
    const bool polyphonic = overridden ? polyOverride == 1 : processor->state.polyphonic;
    mode.setText(polyphonic ? "POLY" : "MONO");
    mode.setActive(overridden && polyphonic != processor->state.polyphonic);
  }
  const uint8_t mpeOverride = processor->mpeOverride.load(std::memory_order_relaxed);
  // Uses the same convention as polyOverride: 0 or 1 decides, and a larger value falls back to the
  // stored setting.
  const bool mpe = mpeOverride <= 1 ? mpeOverride == 1 : processor->state.mpe;
  mode.setAboveText(mpe ? "MPE" : "MODE");
}

void VelorProcessorEditor::updateTempoText() {
  auto& tempo = button(tempoButton);
  // Relaxed loads suffice because the values are only displayed and no other data is read on the
  // strength of them.
  switch (processor->clockSource.load(std::memory_order_relaxed)) {
  case 1:
  case 3:
    tempo.setText(juce::String(processor->currentTempo.load(std::memory_order_relaxed)) + " BPM");
    break;
  case 2:
    tempo.setText("EXT");
    break;
  default:
    tempo.setText({});
    break;
  }
  tempo.setUnlit(processor->isCurrentClockTempoSetByHost());
}

void VelorProcessorEditor::updatePolyphonyText() {
  button(polyphonyButton).setText(juce::String(static_cast<int>(processor->state.polyphony)));
}

// Broadcasts ---------------------------------------------------------------------------------

void VelorProcessorEditor::scheduleFullRefresh() {
  // The coming refresh covers the whole slot, so a partial update still waiting is dropped along
  // with its transaction timer.
  pendingUpdate = patch_update_t();
  transactionTimer.stopTimer();
  transactionCoalescence = false;
  // Each call restarts the countdown, so a burst of patch changes ends in a single refresh after
  // the last one.
  refreshTimer.startTimer(refreshDelayMs);
}

// The source's address tells which part of the processor changed. Patch and bank changes are
// deferred through timers, while the cheaper label updates run at once.
void VelorProcessorEditor::changeListenerCallback(juce::ChangeBroadcaster* source) {
  if (source == &processor->currentPatchChanged) {
    scheduleFullRefresh();
  } else if (source == &processor->bankChanged) {
    bankTimer.startTimer(bankDelayMs);
  } else if (source == &processor->voiceModeChanged || source == &processor->tuningChanged) {
    updateToolbar();
    refreshCommandStates();
  } else if (source == &processor->clockChanged) {
    updateTempoText();
  } else if (source == &processor->undoStateChanged) {
    // The volume is part of the undoable state, so an undo or redo may have changed it behind the
    // knob.
    masterVolumeKnob.setValue(processor->state.masterVolume);
    undoControlRefresh();
  }
}

void VelorProcessorEditor::refreshTimerDidTick() {
  // JUCE timers repeat until stopped, so this makes the refresh run once per request.
  refreshTimer.stopTimer();
  propagateUpdate(patch_update_t(patch_update_whole_slot), false);
  bankList.update();
  refreshCommandStates();
  updateToolbar();
  clearFeedback();
}

void VelorProcessorEditor::bankTimerDidTick() {
  bankTimer.stopTimer();
  bankList.update();
  // Scrolling comes after the update, so that it works on the refreshed list.
  bankList.scrollToSelectionVisible();
  refreshCommandStates();
  updateToolbar();
}

void VelorProcessorEditor::showHelp(const juce::String& title, const juce::String& help) {
  statusBar.showHelp(title, help);
}

void VelorProcessorEditor::hideHelp() {
  statusBar.hideHelp();
}
