// The one funnel of patch edits: transactions applied to the live patch at once, their change codes
// merged and fanned out at most 30 ms later; and the small operations components use while editing.

#include "editor/VelorProcessorEditor.h"

#include "patch/metapatch_cost.h"

#include <algorithm>
#include <cmath>

// Edits change the patch bytes under the state lock and leave their change codes in pendingUpdate;
// the timer tick takes those codes and hands them to propagateUpdate, which refreshes the labels,
// scopes, diagram and visible view. An update can also move the module focus, and focusing leaves
// the simple view. Gestures go straight to the processor, and the view flags are written under the
// same lock without touching pendingUpdate.
patch_t* VelorProcessorEditor::currentPatch() {
  return &processor->state.currentPatch;
}

int VelorProcessorEditor::currentPatchNumber() const {
  return static_cast<int>(processor->state.bankIndex);
}

void VelorProcessorEditor::pushTransaction(patch_transaction_t transaction) {
  // The undo step is pushed before the bytes change. While coalescence is on, a run of
  // transactions pushes none.
  if (!transactionCoalescence) {
    processor->pushUndo();
    undoControlRefresh();
  }
  // Not restarted: the first change of a burst reaches the views within 30 ms however long it lasts.
  if (!transactionTimer.isTimerRunning())
    transactionTimer.startTimer(transactionDelayMs);
  patch_update_t update;
  {
    const juce::ScopedLock lock(processor->getStateLock());
    patch_transaction_process(processor->state.currentPatch.data, &transaction, 1, update);
  }
  // The engine plays the new bytes from its next block.
  processor->stateDidChange();
  // Codes pile up until the tick: edits at 0, 10 and 20 ms share one fan-out at about 30 ms.
  patch_update_merge(pendingUpdate, update);
}

void VelorProcessorEditor::setTransactionCoalescence(bool on) {
  transactionCoalescence = on;
}

void VelorProcessorEditor::transactionTimerDidTick() {
  transactionTimer.stopTimer();
  // The batch is copied and cleared before the fan-out, so a transaction pushed during it starts a
  // new batch and, the timer being stopped, a new delay.
  const patch_update_t update = pendingUpdate;
  pendingUpdate = patch_update_t();
  propagateUpdate(update);
  undoControlRefresh();
}

void VelorProcessorEditor::propagateUpdate(const patch_update_t& update, bool reportToHost) {
  const uint8_t general = update.code[0];
  if (general == patch_update_whole_slot || general == 1) {
    setColourSchemeColor(processor->state.currentPatch.data[1]);
    bankList.update();
  }
  if (general == patch_update_whole_slot || general == 6)
    updateTuningName();
  if (general == patch_update_whole_slot || general == 7)
    updateSynthModeName();

  // Only a single replaced slot moves the focus; with two or more, no one module stands out and
  // the focus stays.
  int wholeSlots = 0;
  int lastWholeSlot = 0;
  for (int i = 0; i < patch_flat_slot_count; ++i)
    if (update.code[i] == patch_update_whole_slot) {
      ++wholeSlots;
      lastWholeSlot = i;
    }
  if (wholeSlots == 1) {
    const auto ref = metapatch.flat_slots[lastWholeSlot];
    // This precedes the fan-out because it may switch to the advanced view, and visibleView()
    // below must be asked after that.
    focusOnModule({ref.section, ref.slot});
  }

  focusScope.patchDidUpdate(update);
  expressionScope.patchDidUpdate(update);
  signalFlow.patchDidUpdate(update);
  visibleView().patchDidUpdate(update);
  const float load = metapatch_cpu_load(processor->state.currentPatch.data);
  // Casting an out-of-range float to an integer is undefined, so 70000 becomes 65535, -1 becomes
  // 0, and NaN or infinity becomes 0.
  cpuLoad.setCPULoad(static_cast<uint16_t>(std::isfinite(load) ? std::clamp(load, 0.0f, 65535.0f) : 0.0f));
  if (reportToHost)
    processor->onCurrentPatchUpdate(update);
  else
    processor->stateDidChange();
}

void VelorProcessorEditor::focusOnModule(metapatch_module_coords_t coords) {
  focusedModule = coords;
  propagateFocus();
}

void VelorProcessorEditor::propagateFocus() {
  if (!processor->state.inAdvancedView) {
    setAdvancedView(true);
    onViewChanged();
  }
  focusScope.moduleDidFocus(focusedModule);
  expressionScope.moduleDidFocus(focusedModule);
  signalFlow.moduleDidFocus(focusedModule);
  advancedView.moduleDidFocus(focusedModule);
  refreshCommandStates();
}

void VelorProcessorEditor::beginContinuousGesture(metapatch_param_coords_t coords) {
  processor->beginContinuousGesture(coords);
}

void VelorProcessorEditor::updateContinuousGesture(metapatch_param_coords_t coords, unsigned char value) {
  processor->updateContinuousGesture(coords, value);
}

void VelorProcessorEditor::endContinuousGesture(metapatch_param_coords_t coords) {
  processor->endContinuousGesture(coords);
}

void VelorProcessorEditor::setTransientMonitorPoint(synth_dsp_monitor_point_t point) {
  transientMonitorPoint = point;
  applyEffectiveMonitorPoint();
}

// The view flags are the editor's own: no undo step, no broadcast, nothing the engine plays.
void VelorProcessorEditor::setSimpleMatrixIsAlternate(bool alternate) {
  const juce::ScopedLock lock(processor->getStateLock());
  processor->state.simpleMatrixIsAlternate = alternate;
}

// Writes the flag alone; propagateFocus calls onViewChanged afterwards to make the switch take
// effect.
void VelorProcessorEditor::setAdvancedView(bool advanced) {
  const juce::ScopedLock lock(processor->getStateLock());
  processor->state.inAdvancedView = advanced;
}

bool VelorProcessorEditor::simpleMatrixIsAlternate() const {
  return processor->state.simpleMatrixIsAlternate;
}

