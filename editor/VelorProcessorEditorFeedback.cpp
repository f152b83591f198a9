// Live feedback: a timer copies the engine's snapshot of its feedback voice and hands the copy to
// the meters, the scopes, the signal-flow diagram and the visible view.

#include "editor/VelorProcessorEditor.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

// The value source each meter shows, in the editor's meter order (D, C, B, A, V, PB).
constexpr uint8_t meterSources[] = {5, 4, 3, 2, 1, 7};

template <size_t N>
void zeroNonFinite(float (&values)[N]) {
  for (auto& value : values)
    if (!std::isfinite(value))
      value = 0.0f;
}

} // namespace

void VelorProcessorEditor::updateFeedbackSpeed() {
  const int speed = settings()->getIntValue("FeedbackSpeed", 0);
  const bool wasRunning = snapshotTimer.isTimerRunning();
  snapshotTimer.stopTimer();
  if (speed >= 2) {
    // Switching feedback off leaves every display at rest once.
    if (wasRunning)
      clearFeedback();
    return;
  }
  snapshotTimer.startTimer(speed == 0 ? realTimeFeedbackMs : slowFeedbackMs);
}

void VelorProcessorEditor::setFeedbackSpeed(int speed) {
  settings()->setValue("FeedbackSpeed", speed);
  refreshCommandStates();
  updateFeedbackSpeed();
}

void VelorProcessorEditor::setFeedbackFreezesWhenInactive(bool freeze) {
  settings()->setValue("FeedbackFreezeWhenInactive", freeze);
  refreshCommandStates();
}

// Frozen while the editor is hidden or another application has the foreground.
bool VelorProcessorEditor::feedbackFrozen() {
  if (!settings()->getBoolValue("FeedbackFreezeWhenInactive", false))
    return false;
  return !isShowing() || !juce::Process::isForegroundProcess();
}

void VelorProcessorEditor::snapshotTimerDidTick() {
  if (feedbackFrozen())
    return;
  feedSnapshot(processor->voiceSnapshot());
}

void VelorProcessorEditor::feedSnapshot(const patch_snapshot_values_t& values) {
  const juce::ScopedNoDenormals noDenormals;
  snapshotValues = values;
  zeroNonFinite(snapshotValues.mapping_outputs);
  zeroNonFinite(snapshotValues.meters);
  zeroNonFinite(snapshotValues.value_sources);

  std::copy(std::begin(snapshotValues.target_offset), std::end(snapshotValues.target_offset),
            std::begin(snapshot.target_offset));
  std::copy(std::begin(snapshotValues.target_value), std::end(snapshotValues.target_value),
            std::begin(snapshot.target_value));
  snapshot.mapping_outputs = snapshotValues.mapping_outputs;
  snapshot.meters = snapshotValues.meters;
  std::copy(std::begin(snapshotValues.value_sources), std::end(snapshotValues.value_sources),
            std::begin(snapshot.value_sources));
  std::copy(std::begin(snapshotValues.lane_time), std::end(snapshotValues.lane_time), std::begin(snapshot.lane_time));
  std::copy(std::begin(snapshotValues.gate_lanes), std::end(snapshotValues.gate_lanes),
            std::begin(snapshot.gate_lanes));
  snapshot.time = snapshotValues.time;

  static_assert(std::size(meterSources) == meterCount);
  for (int i = 0; i < meterCount; ++i)
    meters[i]->setValue(snapshot.value_sources[meterSources[i]]);
  focusScope.updateFeedbackWithSnapshot(snapshot);
  expressionScope.updateFeedbackWithSnapshot(snapshot);
  signalFlow.updateFeedbackWithSnapshot(snapshot);
  visibleView().updateFeedbackWithSnapshot(snapshot);
}

void VelorProcessorEditor::clearFeedback() {
  for (auto* meter : meters)
    meter->setValue(0.0f);
  focusScope.clearFeedback();
  expressionScope.clearFeedback();
  signalFlow.clearFeedback();
  visibleView().clearFeedback();
}
