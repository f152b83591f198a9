// The processor object, its host interface, the state operations with their publication to the
// audio thread, and the timer that takes the audio thread's changes into the state.

#include "processor/VelorProcessor.h"

#include "engine/osc/exciter/dsp_exciter.h"
#include "processor/VelorRandomPool.h"
#include "processor/VelorSettings.h"
#include "processor/VelorStateXML.h"
#include "processor/VelorTuning.h"

#include <algorithm>
#include <cstring>
#include <iterator>

// The order of the steps matters. The state gets its defaults before it is first published, the
// views are taken before the engine callbacks are installed, and the timer starts last, when
// everything its callback uses is set up. The engine is bound to the mapping inside audioView, the
// audio thread's own copy, not to the one in the state.
VelorProcessor::VelorProcessor()
    : juce::AudioProcessor(BusesProperties()
                               .withOutput("Output", juce::AudioChannelSet::stereo(), true)
                               .withInput("Input", juce::AudioChannelSet::stereo(), true)),
      synth(audioView.midiMapping) {
  VelorRandomPoolInstall();
  initSettings();
  dsp_compressed_data_use(false);
  VelorStateResetToDefault(state);
  lastSaveTime = juce::Time::currentTimeMillis();
  publishState(true);
  takeStateViews();
  installEngineCallbacks();
  hostParameterChanged = [this](metapatch_param_coords_t coords) { onHostParameterChanged(coords); };
  createHostParameters();
  hostHeardCurrentPatch();
  keyboardState.addListener(this);
  startTimer(timerIntervalMs);
}

VelorProcessor::~VelorProcessor() {
  {
    // A host may destroy the processor on its own thread while the framework's message thread
    // runs this timer: with the message thread held still, no callback runs or starts after
    // stopTimer.
    const juce::MessageManagerLock messageThreadStill;
    stopTimer();
    cancelPendingUpdate();
  }
  keyboardState.removeListener(this);
  if (mtsClientHandle != nullptr) {
    dropMTSClient();
    tuningChanged.sendChangeMessage();
  }
}

void VelorProcessor::initSettings() {
  juce::PropertiesFile::Options options;
  options.applicationName = "VelorV";
  options.filenameSuffix = ".xml";
  options.folderName = VelorSettingsFolder().getFullPathName();
  options.osxLibrarySubFolder = "Application Support/Velor V";
  settings.setStorageParameters(options);
}

// The callbacks capture this and only forward to the processor's handlers, so the engine needs no
// knowledge of the state or its lock.
void VelorProcessor::installEngineCallbacks() {
  synth.program_change_callback = [this](uint64_t program) { onProgramChange(program); };
  synth.tuning_bulk_dump_callback = [this](uint64_t program, const char* name, const uint8_t* data) {
    onTuningBulkDump(program, name, data);
  };
  synth.tuning_single_note_callback = [this](uint64_t program, const uint8_t* data, uint64_t length) {
    onTuningSingleNote(program, data, length);
  };
  synth.mono_poly_callback = [this](bool polyphonic) { onMonoPoly(polyphonic); };
  synth.mpe_callback = [this](bool on) { onMPE(on); };
}

// Host interface -------------------------------------------------------------------------------

const juce::String VelorProcessor::getName() const { return "Velor V"; }
double VelorProcessor::getTailLengthSeconds() const { return 0.0; }
bool VelorProcessor::acceptsMidi() const { return true; }
bool VelorProcessor::producesMidi() const { return false; }
bool VelorProcessor::supportsMPE() const { return true; }
bool VelorProcessor::isMidiEffect() const { return false; }
// Defined with the editor, which also holds the plug-in's entry point so that linking a
// deliverable brings the editor in; a program built without the editor has none.
[[gnu::weak]] juce::AudioProcessorEditor* VelorCreateProcessorEditor(VelorProcessor* processor);

juce::AudioProcessorEditor* VelorProcessor::createEditor() {
  // The address of a weak function that was not linked in is null, so this test has to come before
  // the call.
  return &VelorCreateProcessorEditor != nullptr ? VelorCreateProcessorEditor(this) : nullptr;
}
bool VelorProcessor::hasEditor() const { return &VelorCreateProcessorEditor != nullptr; }
int VelorProcessor::getNumPrograms() { return programCount; }
int VelorProcessor::getCurrentProgram() { return currentProgram.load(std::memory_order_relaxed); }

// A host may send its program number right after restoring a state, which would replace the
// restored patch. Calls are therefore ignored until the engine has rendered programChangeGuardMs
// more blocks after setStateInformation. The guard counts rendered blocks, not wall time, so it
// does not run out while no audio is processed.
void VelorProcessor::setCurrentProgram(int index) {
  const juce::ScopedLock lock(stateLock);
  if (index < 0 || index >= programCount || static_cast<uint64_t>(index) == state.bankIndex)
    return;
  if (engineBlocksRendered.load(std::memory_order_relaxed) < programGuardEnd)
    return;
  // setPatchIndex takes stateLock again through perform; the lock is re-entrant, so the same
  // thread does not block itself.
  setPatchIndex(static_cast<uint64_t>(index));
}

const juce::String VelorProcessor::getProgramName(int index) {
  if (index < 0 || index >= programCount)
    return {};
  const juce::ScopedLock lock(stateLock);
  // The selected slot is read from currentPatch, since its edits reach the bank only when they are
  // committed. The name's length is bounded because a name that fills its field may have no
  // terminating zero.
  const patch_t& patch = static_cast<uint64_t>(index) == state.bankIndex ? state.currentPatch : state.bank[index];
  return juce::String::fromUTF8(patch.name, static_cast<int>(strnlen(patch.name, patch_name_size)));
}

void VelorProcessor::changeProgramName(int index, const juce::String& name) {
  // A negative index would turn into a huge unsigned number in the cast.
  if (index >= 0)
    setPatchName(static_cast<uint64_t>(index), name);
}

// Only the main output decides; the input may have any layout.
bool VelorProcessor::isBusesLayoutSupported(const BusesLayout& layouts) const {
  const juce::AudioChannelSet output = layouts.getMainOutputChannelSet();
  return output == juce::AudioChannelSet::mono() || output == juce::AudioChannelSet::stereo();
}

void VelorProcessor::getStateInformation(juce::MemoryBlock& destination) {
  {
    const juce::ScopedLock lock(stateLock);
    // Changes still queued by the audio thread belong in the saved state, so they are applied
    // before it is written.
    takeInPendingChanges();
    // The host handed over its changes as it began to save: no late copy is still to come.
    std::fill(std::begin(lateCopyExpected), std::end(lateCopyExpected), false);
    // internalClock counts the seconds between saves; the first save counts from construction.
    state.internalClock += static_cast<double>(juce::Time::currentTimeMillis() - lastSaveTime) * 0.001;
    lastSaveTime = juce::Time::currentTimeMillis();
    VelorStateWriteBinary(state, destination);
  }
  // The host's own program change a moment ago (it hands over its program parameter as it saves)
  // has replaced the patch it is saving.
  tellHostOfReplacedPatchBeforeReturning();
  const juce::ScopedLock lock(stateLock);
  std::fill(std::begin(toldSinceStateCall), std::end(toldSinceStateCall), false);
}

void VelorProcessor::setStateInformation(const void* data, int size) {
  {
    const juce::ScopedLock lock(stateLock);
    // Queued changes were made to the old state. Applying them now empties the queue, so that none
    // of them lands on the restored state at the next timer tick.
    takeInPendingChanges();
    // The broadcasts below refresh the editor as a whole.
    std::fill(std::begin(forwardPending), std::end(forwardPending), false);
    programGuardEnd = engineBlocksRendered.load(std::memory_order_relaxed) + programChangeGuardMs;
    // A negative size is read as 0 bytes instead of wrapping to a huge size_t.
    VelorStateReadBinary(data, static_cast<size_t>(std::max(size, 0)), state);
    // Shows every parameter its restored byte: no host change made before is still marked.
    publishState(true);
    // A host reads every value back after giving the plug-in its state.
    hostHeardCurrentPatch();
    expectLateCopies();

    // A restored state that wants the client always gets a new registration, even when a handle
    // exists; one that does not want it gives up the handle it has.
    if (state.mtsESPClient) {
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

  // These go out after the lock is released and without regard to what differs, since a restore
  // may have touched any part of the state.
  currentPatchChanged.sendChangeMessage();
  bankChanged.sendChangeMessage();
  tuningChanged.sendChangeMessage();
  clockChanged.sendChangeMessage();
  voiceModeChanged.sendChangeMessage();
  undoStateChanged.sendChangeMessage();
}

// Undo ring and state operations ---------------------------------------------------------------

template <typename Operation>
bool VelorProcessor::perform(Operation&& operation) {
  // Shared path of the state operations: lock, bring the state up to date, run the operation, then
  // let act publish and broadcast. The queued changes go in first, so that the operation and the
  // undo step it records start from what the audio thread is already playing.
  const juce::ScopedLock lock(stateLock);
  takeInPendingChanges();
  const VelorStateOutcome outcome = operation();
  act(outcome);
  return outcome.result;
}

void VelorProcessor::pushUndo() {
  const juce::ScopedLock lock(stateLock);
  // Records the state as it stands. Unlike perform, this takes in no queued changes and publishes
  // nothing.
  undoRing.push(state);
}

void VelorProcessor::undo() {
  perform([&] { return VelorStateUndo(state, undoRing); });
}

void VelorProcessor::redo() {
  perform([&] { return VelorStateRedo(state, undoRing); });
}

void VelorProcessor::setPolyphony(uint8_t voices) {
  perform([&] { return VelorStateSetPolyphony(state, undoRing, voices); });
}

void VelorProcessor::forceInternalClock(bool force) {
  perform([&] { return VelorStateForceInternalClock(state, undoRing, force); });
}

void VelorProcessor::setInternalClockTempo(int tempo) {
  perform([&] { return VelorStateSetInternalClockTempo(state, undoRing, tempo); });
}

void VelorProcessor::setPolyphonic(bool on) {
  perform([&] { return VelorStateSetPolyphonic(state, undoRing, on); });
}

void VelorProcessor::setMPE(bool on) {
  perform([&] { return VelorStateSetMPE(state, undoRing, on); });
}

void VelorProcessor::setGlobalTuningIndex(uint64_t index) {
  perform([&] { return VelorStateSetGlobalTuningIndex(state, undoRing, index); });
}

void VelorProcessor::commitCurrentPatch() {
  // Gets no undo ring, so committing adds no undo step; the same holds for setPatchName.
  perform([&] { return VelorStateCommitCurrentPatch(state); });
}

void VelorProcessor::resetCurrentPatch(const patch_t& patch) {
  perform([&] { return VelorStateResetCurrentPatch(state, undoRing, patch); });
}

void VelorProcessor::resetBank(const patch_t* patches) {
  perform([&] { return VelorStateResetBank(state, undoRing, patches); });
}

void VelorProcessor::resetBank() {
  perform([&] { return VelorStateResetBank(state, undoRing); });
}

void VelorProcessor::resetBankToFactory() {
  perform([&] { return VelorStateResetBankToFactory(state, undoRing); });
}

void VelorProcessor::setPatchIndex(uint64_t index) {
  perform([&] { return VelorStateSetPatchIndex(state, undoRing, index); });
}

bool VelorProcessor::setPatchName(uint64_t index, const juce::String& name) {
  return perform([&] { return VelorStateSetPatchName(state, index, name.toStdString()); });
}

bool VelorProcessor::bankMovePatch(uint64_t from, uint64_t to) {
  return perform([&] { return VelorStateBankMovePatch(state, undoRing, from, to); });
}

void VelorProcessor::act(const VelorStateOutcome& outcome) {
  // A refused operation ends here, with no publication, broadcast or cleared override.
  if (!outcome.result)
    return;
  if (outcome.clearPolyOverride)
    polyOverride.store(noOverride, std::memory_order_relaxed);
  if (outcome.clearMpeOverride)
    mpeOverride.store(noOverride, std::memory_order_relaxed);
  // The soft reset is asked for before the new patch is published, so the voices fade out on
  // the patch they were playing.
  if (outcome.softReset)
    softResetRequested.store(true, std::memory_order_release);
  // The broadcasts are scanned before anything is sent because publishState must know whether the
  // bank view needs copying too. Sending after publication means listeners react to a state the
  // audio thread can already take.
  bool bankChange = false;
  for (uint8_t i = 0; i < outcome.broadcastCount; ++i) {
    bankChange = bankChange || outcome.broadcasts[i] == VelorBroadcast::bankChanged;
    replacementUntold = replacementUntold || outcome.broadcasts[i] == VelorBroadcast::currentPatchChanged;
  }
  publishState(bankChange);
  for (uint8_t i = 0; i < outcome.broadcastCount; ++i)
    send(outcome.broadcasts[i]);
}

void VelorProcessor::send(VelorBroadcast broadcast) {
  switch (broadcast) {
  case VelorBroadcast::currentPatchChanged:
    currentPatchChanged.sendChangeMessage();
    break;
  case VelorBroadcast::bankChanged:
    bankChanged.sendChangeMessage();
    break;
  case VelorBroadcast::voiceModeChanged:
    voiceModeChanged.sendChangeMessage();
    break;
  case VelorBroadcast::tuningChanged:
    tuningChanged.sendChangeMessage();
    break;
  case VelorBroadcast::clockChanged:
    clockChanged.sendChangeMessage();
    break;
  case VelorBroadcast::undoStateChanged:
    undoStateChanged.sendChangeMessage();
    break;
  }
}

// Publication ----------------------------------------------------------------------------------

void VelorProcessor::stateDidChange() {
  // Publishes the state after an edit made outside perform. Passing false leaves the bank view as
  // it was, so this sends the current patch, tunings and switches but no changed bank slot.
  const juce::ScopedLock lock(stateLock);
  publishState(false);
}

void VelorProcessor::currentPatchReplaced() {
  const juce::ScopedLock lock(stateLock);
  publishState(false);
  replacementUntold = true;
}

// `hostChangeDropped`: the audio thread has played a host change that the state does not take, so
// it needs a view even of a state as it was.
void VelorProcessor::publishState(bool bankChange, bool hostChangeDropped) {
  VelorEngineView& view = engineViews.writeBuffer();
  VelorEngineViewFromState(state, audioChangesApplied, view);
  // An unchanged state is not sent again. The comparison covers padding bytes too, so a difference
  // there can cause one publication too many but never a missed one. The applied-change count is
  // part of the view, so a new count alone is enough to publish.
  if (bankChange || hostChangeDropped || std::memcmp(&view, &lastPublishedView, sizeof(view)) != 0) {
    lastPublishedView = view;
    engineViews.publish();
  }
  if (bankChange) {
    // The bank view holds all 200 patches, so it is copied only when the bank changed.
    VelorBankViewFromState(state, bankViews.writeBuffer());
    bankViews.publish();
  }
  selectActiveTuning();
  // The atomic copy lets getCurrentProgram answer without the lock. It is clamped to the last
  // slot: with 200 patches, a bankIndex of 250 is reported as 199.
  currentProgram.store(static_cast<int>(std::min<uint64_t>(state.bankIndex, VelorBankSize - 1)),
                       std::memory_order_relaxed);
  // The constructor publishes before createHostParameters has run, so entries can still be null
  // here.
  for (QELAudioParameter* parameter : hostParameters)
    if (parameter != nullptr)
      parameter->showPatchByte(state.currentPatch.data[parameter->getByteOffset()]);
}

void VelorProcessor::selectActiveTuning() {
  // The name is a pointer into the state, not a copy, so it shows a renamed slot at once. It is
  // null when the active index lies outside the slots.
  activeTuningIndex = VelorStateActiveTuningIndex(state);
  activeTuningName = activeTuningIndex < VelorTuningSlotCount ? state.tunings[activeTuningIndex].name : nullptr;
}

void VelorProcessor::timerCallback() { handleAudioThreadChanges(); }

void VelorProcessor::handleAudioThreadChanges() {
  // The state takes in the changes before the flags below are turned into broadcasts, so listeners
  // that read it find the new values.
  takeInAndForwardHostChanges();
  tellHostOfReplacedPatch();

  if (keyboardResetPending.exchange(false, std::memory_order_acquire))
    keyboardState.reset();
  // The exchange reads and clears the flags in one step, so a flag set meanwhile is kept for the
  // next tick. Several tuning changes between two ticks give one broadcast here.
  const uint32_t pending = pendingBroadcasts.exchange(0, std::memory_order_acquire);
  if ((pending & pendingVoiceMode) != 0)
    voiceModeChanged.sendChangeMessage();
  if ((pending & pendingTuning) != 0)
    tuningChanged.sendChangeMessage();
  if ((pending & pendingClock) != 0)
    clockChanged.sendChangeMessage();
}

// With the state lock held, on any thread but the audio thread: the audio thread's queued changes
// and the host's parameter changes into the state, in the order they were made.
void VelorProcessor::takeInPendingChanges() {
  // The ready records can wrap around the end of the ring, hence two blocks: 5 records from index
  // 14 of a ring of 16 are 14 and 15, then 0 to 2. The read scope ends with this function, so the
  // audio thread cannot reuse a slot while it is being applied.
  const auto ready = audioChangeFifo.read(audioChangeFifo.getNumReady());
  audioChangesQueued.load(std::memory_order_acquire); // the records' order, for the sanitizer
  for (int i = 0; i < ready.blockSize1; ++i)
    applyAudioChange(audioChanges[ready.startIndex1 + i]);
  for (int i = 0; i < ready.blockSize2; ++i)
    applyAudioChange(audioChanges[ready.startIndex2 + i]);
  // The count moves on only after the records are in the state, and the release store makes those
  // writes visible to a thread that acquires it. A separate load and store is enough while only
  // holders of the state lock write it.
  audioChangesTaken.store(audioChangesTaken.load(std::memory_order_relaxed) + static_cast<uint64_t>(ready.blockSize1 + ready.blockSize2),
                          std::memory_order_release);
  // Host changes come after the queue: those made before a program change travel inside its
  // record, and the ones left over belong on the patch it selected.
  takeHostParameterChanges();
}

void VelorProcessor::applyAudioChange(const VelorAudioChange_t& change) {
  VelorUndoRecord_t before{};
  switch (change.kind) {
  case VelorAudioChange_t::programChange:
    // The rows go into the outgoing patch before the index changes, otherwise they would land on
    // the new one. With hostChangedRows = 5 (binary 101), rows 0 and 2 are written. hostHeardBytes
    // takes the same bytes, since these values came from the host.
    for (size_t row = 0; row < QELHostParameterCount; ++row) {
      if ((change.hostChangedRows >> row & 1) == 0)
        continue;
      state.currentPatch.data[hostParameters[row]->getByteOffset()] = change.hostBytes[row];
      hostHeardBytes[row] = change.hostBytes[row];
    }
    // The audio thread's variant hands back the earlier values in a small record, and an undo step
    // is made from it only when the change took effect.
    if (VelorStateSetPatchIndexOnAudioThread(state, change.program, before).result)
      undoRing.pushBefore(state, before);
    replacementUntold = true;
    currentPatchChanged.sendChangeMessage();
    break;
  case VelorAudioChange_t::tuningBulkDump:
    if (VelorStateLoadTuningDumpOnAudioThread(state, change.program, change.name, change.data, before).result)
      undoRing.pushBefore(state, before);
    tuningChanged.sendChangeMessage();
    break;
  case VelorAudioChange_t::tuningSingleNote:
    // The slot number comes from a MIDI message, so it is checked before it indexes the array. No
    // undo step is pushed for single notes.
    if (change.program < VelorTuningSlotCount)
      tuning_table_apply_mts_dump_data(state.tunings[change.program].table, change.data);
    tuningChanged.sendChangeMessage();
    break;
  }
  // Counts each record, even one that changed nothing. The audio thread skips views whose count is
  // behind its own changes, so a record left uncounted would make it reject every later view.
  ++audioChangesApplied;
  publishState(false);
}

// Accessors ------------------------------------------------------------------------------------

VelorTuning_t& VelorProcessor::tuning(uint64_t index) {
  // An index out of range falls back to slot 0, so the reference is always valid. It points
  // straight into the state: an edit made through it reaches the audio thread only with the next
  // publication.
  return state.tunings[index < VelorTuningSlotCount ? index : 0];
}

// Same fallback to slot 0. An edit here needs a publication with bankChange set before the audio
// thread's bank copy shows it.
patch_t& VelorProcessor::bankPatch(uint64_t index) { return state.bank[index < VelorBankSize ? index : 0]; }

bool VelorProcessor::isCurrentClockTempoSetByHost() const {
  // Forcing the internal clock wins even while the host supplies a position.
  return hostPositionAvailable.load(std::memory_order_relaxed) && !state.forceInternalClock;
}

const patch_snapshot_values_t& VelorProcessor::voiceSnapshot() {
  // Switches to the newest snapshot, if there is one. The returned reference is into the read
  // buffer, so its contents can change with the next call.
  snapshots.acquire();
  return snapshots.readBuffer();
}

// The framework's factory: one processor per plug-in instance.
