// The processor's side of the host parameters and of the MTS-ESP connection.

#include "processor/VelorProcessor.h"

#include <algorithm>
#include <chrono>
#include <cmath>

void VelorProcessor::createHostParameters() {
  for (size_t row = 0; row < QELHostParameterCount; ++row) {
    std::unique_ptr<QELAudioParameter> parameter =
        QELNewAudioParameter(QELHostParameterTable[row], state.currentPatch.data, hostParameterChanged);
    if (parameter == nullptr)
      continue;
    hostParameters[row] = parameter.get();
    addParameter(parameter.release());
  }
}

QELAudioParameter* VelorProcessor::hostParameter(size_t row) const {
  return row < QELHostParameterCount ? hostParameters[row] : nullptr;
}

// Called by a parameter after a host change, on the host's thread. On the message thread the
// change goes to the state and the editor at once; from any other thread the timer takes it.
void VelorProcessor::onHostParameterChanged(metapatch_param_coords_t coords) {
  if (QELHostParameterRow(coords) >= 0 && juce::MessageManager::existsAndIsCurrentThread())
    takeInAndForwardHostChanges();
}

void VelorProcessor::takeInAndForwardHostChanges() {
  bool forward[QELHostParameterCount]{};
  {
    const juce::ScopedLock lock(stateLock);
    takeInPendingChanges();
    std::copy(std::begin(forwardPending), std::end(forwardPending), forward);
    std::fill(std::begin(forwardPending), std::end(forwardPending), false);
  }
  forwardHostParameterChanges(forward);
}

// With the state lock held: host changes into the current patch; their rows wait in
// `forwardPending` for the message thread to tell the editor.
void VelorProcessor::takeHostParameterChanges() {
  uint32_t tokens[QELHostParameterCount]{};
  bool taken[QELHostParameterCount]{};
  bool any = false;
  bool dropped = false;
  for (size_t row = 0; row < QELHostParameterCount; ++row) {
    uint8_t byte = 0;
    if (hostParameters[row] == nullptr || !hostParameters[row]->takeHostChange(byte, tokens[row]))
      continue;
    const size_t offset = hostParameters[row]->getByteOffset();
    if (isLateCopy(row, byte)) {
      // The patch keeps its byte, and the host, which now holds the copy, is told it again.
      if (hostParameters[row]->clearMark(tokens[row]))
        hostParameters[row]->showPatchByte(state.currentPatch.data[offset]);
      hostHeardBytes[row] = byte;
      replacementUntold = dropped = true;
      continue;
    }
    state.currentPatch.data[offset] = byte;
    hostHeardBytes[row] = byte;
    taken[row] = forwardPending[row] = any = true;
  }
  if (!any && !dropped)
    return;
  // Published before the marks are cleared: the audio thread keeps playing the marked bytes
  // until a view that holds them exists.
  publishState(false, dropped);
  for (size_t row = 0; row < QELHostParameterCount; ++row)
    if (taken[row])
      hostParameters[row]->clearMark(tokens[row]);
}

// Without the lock: the editor hears of each host change, and does not report it back.
void VelorProcessor::forwardHostParameterChanges(const bool (&forward)[QELHostParameterCount]) {
  for (size_t row = 0; row < QELHostParameterCount; ++row) {
    if (!forward[row] || !parameterChangedByHost)
      continue;
    hostChangeEcho[row] = true;
    parameterChangedByHost(QELHostParameterTable[row]);
    hostChangeEcho[row] = false;
  }
}

// State lock held: the host reads the current patch's bytes (after a restore, or at construction).
void VelorProcessor::hostHeardCurrentPatch() {
  for (size_t row = 0; row < QELHostParameterCount; ++row)
    if (hostParameters[row] != nullptr)
      hostHeardBytes[row] = state.currentPatch.data[hostParameters[row]->getByteOffset()];
  replacementUntold = false;
}

// State lock held: the row's byte goes to the host.
void VelorProcessor::hostIsTold(size_t row, uint8_t byte) {
  hostHeardBytes[row] = byte;
  toldBytes[row] = byte;
  toldSinceStateCall[row] = true;
}

// State lock held, after a restore. The framework's VST3 host keeps a value that the plug-in tells
// it from a thread not the host's own to hand it back to the plug-in with its next changes. A
// value told while the host was on its way to a restore (after it had handed over its changes,
// such as the program change the restore then replaces) comes back after the restore and would
// undo it. So when the restore comes from a thread other than the message thread, the one that
// tells, a host change of a row to the byte told it since the host's previous save or restore
// (unless that is the restored byte) is taken for that late copy: once, until the host's next save
// or restore, within a second.
void VelorProcessor::expectLateCopies() {
  const bool fromAnotherThread = !juce::MessageManager::existsAndIsCurrentThread();
  for (size_t row = 0; row < QELHostParameterCount; ++row) {
    lateCopyExpected[row] = fromAnotherThread && toldSinceStateCall[row] && hostParameters[row] != nullptr &&
                            toldBytes[row] != state.currentPatch.data[hostParameters[row]->getByteOffset()];
    toldSinceStateCall[row] = false;
  }
  lateCopyGuardEnd = juce::Time::getMillisecondCounter() + lateCopyGuardMs;
}

// State lock held: a host change of the row to the byte is the late copy expected after a restore.
bool VelorProcessor::isLateCopy(size_t row, uint8_t byte) {
  if (!lateCopyExpected[row] || byte != toldBytes[row])
    return false;
  lateCopyExpected[row] = false;
  return static_cast<int32_t>(lateCopyGuardEnd - juce::Time::getMillisecondCounter()) > 0;
}

// The timer, on the message thread: after a replacement of the current patch that no host change
// caused, each parameter whose value the host has not heard sends it without a change gesture.
// The framework's VST3 wrapper then sets its controller's value and calls the host's performEdit,
// which updates the host's controls and automation lanes; without a gesture the host takes it for
// the plug-in's own change, not for the user's edit to record. (A restart of the parameter values
// alone would not do: the host would read the controller's stale values.) Never from inside a
// host parameter delivery, during which the wrapper drops these messages.
void VelorProcessor::tellHostOfReplacedPatch() {
  bool tell[QELHostParameterCount]{};
  {
    const juce::ScopedLock lock(stateLock);
    if (!replacementUntold)
      return;
    replacementUntold = false;
    replacementBeingTold = true;
    for (size_t row = 0; row < QELHostParameterCount; ++row) {
      uint8_t byte = 0;
      uint32_t token = 0;
      // A host change not yet taken in is newer than the replacement, and the host's own.
      if (hostParameters[row] == nullptr || hostParameters[row]->takeHostChange(byte, token) ||
          byte == hostHeardBytes[row])
        continue;
      hostIsTold(row, byte);
      tell[row] = true;
    }
  }
  for (size_t row = 0; row < QELHostParameterCount; ++row)
    if (tell[row])
      hostParameters[row]->sendValueChangedMessageToListeners(hostParameters[row]->getValue());
  const juce::ScopedLock lock(stateLock);
  replacementBeingTold = false;
}

// From a host call, before it returns: the host hears a replacement still untold, or being told.
// Only the message thread tells it (the framework's wrapper hands a value to the host at once only
// from there); from any other thread the call has the message thread tell it, and waits until it
// has.
void VelorProcessor::tellHostOfReplacedPatchBeforeReturning() {
  {
    const juce::ScopedLock lock(stateLock);
    if (!replacementUntold && !replacementBeingTold)
      return;
  }
  const juce::MessageManager* messageManager = juce::MessageManager::getInstanceWithoutCreating();
  if (messageManager == nullptr || messageManager->isThisTheMessageThread()) {
    tellHostOfReplacedPatch();
    return;
  }
  std::unique_lock<std::mutex> lock(hostToldMutex);
  const uint64_t request = ++tellsRequested;
  triggerAsyncUpdate();
  hostTold.wait_for(lock, std::chrono::milliseconds(hostTellWaitMs), [&] { return tellsAnswered >= request; });
}

// The message thread, asked by a host call: every request made before the tell is answered by it.
void VelorProcessor::handleAsyncUpdate() {
  uint64_t requested = 0;
  {
    const std::lock_guard<std::mutex> lock(hostToldMutex);
    requested = tellsRequested;
  }
  tellHostOfReplacedPatch();
  {
    const std::lock_guard<std::mutex> lock(hostToldMutex);
    tellsAnswered = requested;
  }
  hostTold.notify_all();
}

void VelorProcessor::onCurrentPatchUpdate(const patch_update_t& update) {
  bool report[QELHostParameterCount]{};
  {
    const juce::ScopedLock lock(stateLock);
    publishState(false);
    for (size_t row = 0; row < QELHostParameterCount; ++row) {
      const metapatch_param_coords_t coords = QELHostParameterTable[row];
      const uint8_t code = update.code[metapatch.flat_index[coords.section * 32 + coords.slot]];
      if (hostParameters[row] == nullptr || hostChangeEcho[row] ||
          (code <= patch_update_unchanged && code != coords.param))
        continue;
      hostIsTold(row, hostParameters[row]->getByte());
      report[row] = true;
    }
  }
  for (size_t row = 0; row < QELHostParameterCount; ++row) {
    if (!report[row])
      continue;
    QELAudioParameter* parameter = hostParameters[row];
    if (!gestureOpen[row])
      parameter->beginChangeGesture();
    parameter->sendValueChangedMessageToListeners(parameter->getValue());
    if (!gestureOpen[row])
      parameter->endChangeGesture();
  }
}

void VelorProcessor::beginContinuousGesture(metapatch_param_coords_t coords) {
  const int row = QELHostParameterRow(coords);
  if (row < 0 || hostParameters[row] == nullptr)
    return;
  hostParameters[row]->beginChangeGesture();
  gestureOpen[row] = true;
}

void VelorProcessor::updateContinuousGesture(metapatch_param_coords_t coords, uint8_t) {
  const int row = QELHostParameterRow(coords);
  if (row < 0 || hostParameters[row] == nullptr)
    return;
  {
    const juce::ScopedLock lock(stateLock);
    publishState(false);
    hostIsTold(static_cast<size_t>(row), hostParameters[row]->getByte());
  }
  hostParameters[row]->sendValueChangedMessageToListeners(hostParameters[row]->getValue());
}

void VelorProcessor::endContinuousGesture(metapatch_param_coords_t coords) {
  const int row = QELHostParameterRow(coords);
  if (row < 0 || hostParameters[row] == nullptr)
    return;
  hostParameters[row]->endChangeGesture();
  gestureOpen[row] = false;
}

// MTS-ESP --------------------------------------------------------------------------------------

// The engine's reference goes before the handle, so the engine never asks a released client.
void VelorProcessor::dropMTSClient() {
  synth.set_external_tuner(nullptr);
  mtsClient.store(nullptr, std::memory_order_release);
  MTS_DeregisterClient(mtsClientHandle);
  mtsClientHandle = nullptr;
}

void VelorProcessor::registerMTSClient() {
  mtsClientHandle = MTS_RegisterClient();
  mtsClient.store(mtsClientHandle, std::memory_order_release);
  synth.set_external_tuner(this);
}

bool VelorProcessor::isMTSESPConnected() const {
  const MTSClient* client = mtsClient.load(std::memory_order_acquire);
  return client != nullptr && MTS_HasMaster(client);
}

bool VelorProcessor::isMTSESPEnabled() const { return mtsClient.load(std::memory_order_acquire) != nullptr; }

void VelorProcessor::setMTSESPEnabled(bool on) {
  const juce::ScopedLock lock(stateLock);
  state.mtsESPClient = on;
  if (on) {
    if (mtsClientHandle != nullptr) {
      dropMTSClient();
      tuningChanged.sendChangeMessage();
    }
    registerMTSClient();
    tuningChanged.sendChangeMessage();
  } else if (mtsClientHandle != nullptr) {
    dropMTSClient();
    tuningChanged.sendChangeMessage();
  }
}

int VelorProcessor::VelorExternalTunerDetuned(uint8_t note) const {
  const MTSClient* client = mtsClient.load(std::memory_order_acquire);
  if (client == nullptr)
    return 0;
  const float cents = static_cast<float>(MTS_RetuningInSemitones(client, static_cast<char>(note), 0)) * 100.0f;
  if (!std::isfinite(cents))
    return 0;
  return static_cast<int>(std::clamp(cents, -100000.0f, 100000.0f));
}
