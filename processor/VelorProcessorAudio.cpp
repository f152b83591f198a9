// The processor on the audio thread: preparation, one host block, the engine behind the block
// loop, and the engine's callbacks for MIDI messages that change the state.

#include "processor/VelorProcessor.h"

#include "processor/VelorTuning.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Byte offsets into the patch. The audio thread reads the patch through them as raw bytes, so they
// must follow any change of the patch layout.
constexpr size_t patchTuningByte = 6;
constexpr size_t patchPolyphonyModeByte = 7;
constexpr uint8_t polyphonyModePolyphonic = 1;
constexpr uint8_t polyphonyModeMonophonic = 2;
constexpr float masterVolumeScale = 0.003921569f; // 1/255
constexpr double msPerMinute = 60000.0;

// Zero is left out because clockSource starts there as not yet known: the first host block
// therefore differs from it and asks for a clock broadcast.
constexpr uint8_t clockInternal = 1;
constexpr uint8_t clockMidi = 2;
constexpr uint8_t clockHost = 3;

// The framework's application start-up code sets this function pointer, so it stays null when a
// host loads the plug-in.
bool isStandalone() { return juce::JUCEApplicationBase::createInstance != nullptr; }

int clampedTempo(int bpm) { return std::clamp<int>(bpm, VelorTempoMin, VelorTempoMax); }

} // namespace

void VelorProcessor::prepareToPlay(double sampleRate, int maximumBlockSize) {
  juce::ScopedNoDenormals noDenormals;
  // Forgets the transport, so that a first block with a stopped host is not taken for a stop.
  hostPlaying = false;
  synth.reset();
  prepared.sendChangeMessage();
  renderer.prepare(sampleRate, maximumBlockSize);
  // The output limiter is on in the standalone program only.
  synth.set_limiter(isStandalone());
}

void VelorProcessor::releaseResources() { renderer.release(); }

// The order matters. The views come first because the clock, tuning and settings are read from
// audioView. Carried MIDI and keyboard events come before the tuning and settings because a
// program change among them replaces the patch bytes that both steps read.
void VelorProcessor::processBlock(juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) {
  juce::ScopedNoDenormals noDenormals;
  takeStateViews();
  const VelorBlockClock clock = settleClock();

  renderer.handCarriedMidi(*this);
  handKeyboardEvents();
  selectAudioTuning();
  applyEngineSettings();

  const auto input = getBusBuffer(buffer, true, 0);
  auto output = getBusBuffer(buffer, false, 0);
  renderer.process(input.getArrayOfReadPointers(), input.getNumChannels(), output.getArrayOfWritePointers(),
                   output.getNumChannels(), buffer.getNumSamples(), midi, *this, clock);

  // The snapshot is copied only after the whole block is rendered, so the editor sees the values
  // at its end.
  patch_snapshot_copy(*synth.snapshot(), snapshots.writeBuffer());
  snapshots.publish();
}

// The newest state the message thread published, and the host's parameter changes on top.
void VelorProcessor::takeStateViews() {
  // For example, with 3 changes queued here, a view that counts only 2 as applied is skipped and
  // audioView stays as it is; the view published after the third is taken in is accepted.
  if (engineViews.acquire()) {
    const VelorEngineView& view = engineViews.readBuffer();
    // A view published before the message thread took in this thread's own changes would undo
    // them; a later one follows.
    if (view.audioChangesApplied == audioChangesQueued.load(std::memory_order_relaxed))
      audioView = view;
  }
  bankViews.acquire();
  if (softResetRequested.exchange(false, std::memory_order_acquire))
    synth.needs_reset();
  // The marks stay set here, so a host change is laid over audioView again in each block until the
  // message thread has published a view that holds it and cleared the mark.
  for (QELAudioParameter* parameter : hostParameters) {
    uint8_t byte = 0;
    uint32_t token = 0;
    if (parameter != nullptr && parameter->takeHostChange(byte, token))
      audioView.patch[parameter->getByteOffset()] = byte;
  }
}

// Clock source and tempo from the host's position, when it gives one.
VelorBlockClock VelorProcessor::settleClock() {
  // MIDI clock or the internal clock stands unless the host gives a position, is playing or
  // recording, and the internal clock is not forced.
  uint8_t source = synth.is_using_external_clock() ? clockMidi : clockInternal;
  int tempo = clampedTempo(audioView.internalClockTempo);
  VelorBlockClock clock;
  bool answered = false;
  if (juce::AudioPlayHead* playHead = getPlayHead()) {
    if (const auto position = playHead->getPosition()) {
      answered = true;
      const bool playing = position->getIsPlaying();
      // Only the step from playing to stopped silences the voices, so notes played while the host
      // stands still keep sounding. The on-screen keyboard is left to the message thread through a
      // flag.
      if (hostPlaying && !playing) {
        synth.all_sound_off();
        keyboardResetPending.store(true, std::memory_order_release);
      }
      hostPlaying = playing;
      if (!audioView.forceInternalClock) {
        // Tempos below 5 or above 500 BPM (and nonsense such as 0.5 or NaN) are clamped.
        const double bpm = position->getBpm().orFallback(120.0);
        // Zero, negative and NaN tempos fail this test and leave the internal tempo in place. The
        // upper bound keeps an infinite or huge value convertible to int before it is clamped.
        if (bpm > 0.0)
          tempo = clampedTempo(static_cast<int>(std::min(bpm, 1.0e6)));
        // Beats per millisecond: 120 BPM gives 120 / 60000 = 0.002.
        clock.beatRate = tempo / msPerMinute;
        if (playing || position->getIsRecording()) {
          source = clockHost;
          const double start = position->getPpqPosition().orFallback(0.0);
          clock.startPosition = std::isfinite(start) ? start : 0.0;
          clock.hostDrivesClock = true;
        }
      }
    }
  }

  // Compared before the stores below overwrite the previous block's values.
  const bool changed = clockSource.load(std::memory_order_relaxed) != source ||
                       hostPositionAvailable.load(std::memory_order_relaxed) != answered ||
                       currentTempo.load(std::memory_order_relaxed) != tempo;
  clockSource.store(source, std::memory_order_relaxed);
  hostPositionAvailable.store(answered, std::memory_order_relaxed);
  if (changed)
    pendingBroadcasts.fetch_or(pendingClock, std::memory_order_release);
  // The engine runs this block at the tempo settled by the previous one.
  synth.set_tempo(static_cast<uint32_t>(clampedTempo(currentTempo.load(std::memory_order_relaxed))));
  // Stored after set_tempo has read the old value: if the host goes from 120 to 140 BPM in this
  // block, the engine is set to 140 in the next one.
  currentTempo.store(static_cast<int16_t>(tempo), std::memory_order_relaxed);
  return clock;
}

// Patch byte 0 follows the global choice and 1 to VelorTuningSlotCount name a slot counted from
// one, so byte 3 selects slot 2. Larger bytes, or a global index of noTuningSlot, fall back to
// equal temperament. The engine gets a pointer into audioView, so a later tuning dump changes the
// table it already reads.
void VelorProcessor::selectAudioTuning() {
  const uint8_t choice = audioView.patch[patchTuningByte];
  uint64_t slot = noTuningSlot;
  if (choice == 0)
    slot = audioView.globalTuningIndex;
  else if (choice <= VelorTuningSlotCount)
    slot = choice - 1u;
  synth.set_tuning(slot < VelorTuningSlotCount ? &audioView.tunings[slot] : &tuning_table_equal);
}

// The voice mode has three levels: the patch's own mode wins over the MIDI override, which wins
// over the state. With polyOverride at 0 and a patch mode of 1 the engine plays polyphonically;
// any patch mode other than 1 or 2 leaves the choice to the other two. MPE has no patch level
// here.
void VelorProcessor::applyEngineSettings() {
  const uint8_t polyphonicOverride = polyOverride.load(std::memory_order_relaxed);
  bool polyphonic = polyphonicOverride < noOverride ? polyphonicOverride == 1 : audioView.polyphonic;
  const uint8_t mode = audioView.patch[patchPolyphonyModeByte];
  if (mode == polyphonyModePolyphonic)
    polyphonic = true;
  else if (mode == polyphonyModeMonophonic)
    polyphonic = false;
  const uint8_t mpeState = mpeOverride.load(std::memory_order_relaxed);
  synth.set_polyphonic(polyphonic);
  synth.set_mpe(mpeState < noOverride ? mpeState == 1 : audioView.mpe);
  synth.set_master(static_cast<float>(audioView.masterVolume) * masterVolumeScale);
  synth.set_polyphony(std::clamp<uint64_t>(audioView.polyphony, VelorPolyphonyMin, VelorPolyphonyMax));
}

// Engine behind the block loop -----------------------------------------------------------------

void VelorProcessor::engineMidi(const uint8_t* bytes, size_t size, uint32_t timeMs) {
  synth.process_midi(bytes, size, timeMs);
}

void VelorProcessor::engineBlock(uint32_t nowMs, double timeMs, const double* clockTicks, const float* inLeft,
                                 const float* inRight, float* outLeft, float* outRight) {
  synth.process(audioView.patch, nowMs, timeMs, clockTicks, 0, inLeft, inRight, outLeft, outRight);
  // A separate load and store is enough because the audio thread is the only writer. At 1 ms a
  // block, 1000 counts make up the program-change guard.
  engineBlocksRendered.store(engineBlocksRendered.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
}

// MIDI that changes the state ------------------------------------------------------------------

bool VelorProcessor::queueAudioChange(const VelorAudioChange_t& change) {
  // The scope hands the slot to the reader when it is destroyed, after the record and the count
  // have been written. A single record never wraps, so checking the first block is enough.
  const auto scope = audioChangeFifo.write(1);
  if (scope.blockSize1 < 1)
    return false;
  audioChangesTaken.load(std::memory_order_acquire); // the slot's order, for the sanitizer
  audioChanges[scope.startIndex1] = change;
  // takeStateViews compares this count with the one in each view, so from here on views that lack
  // this change are refused.
  audioChangesQueued.store(audioChangesQueued.load(std::memory_order_relaxed) + 1, std::memory_order_release);
  return true;
}

// Rows index hostBytes directly, so adding parameters beyond its size must stop the build.
static_assert(QELHostParameterCount <= sizeof(VelorAudioChange_t::hostBytes));

// A queue that is full means the message thread has not run for many blocks; the message is
// then dropped as a whole, so the engine and the state never disagree. Host changes the audio
// thread is playing go with the program change, into the patch it replaces.
void VelorProcessor::onProgramChange(uint64_t program) {
  // Space is checked before anything changes, since the marks and the patch are altered ahead of
  // the queueing. Only this thread fills the queue, so the space cannot shrink in between.
  if (program >= VelorBankSize || audioChangeFifo.getFreeSpace() < 1)
    return;
  VelorAudioChange_t change{};
  change.kind = VelorAudioChange_t::programChange;
  change.program = static_cast<uint8_t>(program);
  for (size_t row = 0; row < QELHostParameterCount; ++row) {
    uint8_t byte = 0;
    uint32_t token = 0;
    QELAudioParameter* parameter = hostParameters[row];
    // A row is recorded only if its mark could be cleared. Clearing it also keeps takeStateViews
    // from laying the old patch's byte over the new program in the next block. Rows 0 and 5 give
    // the mask 1 + 32 = 33.
    if (parameter != nullptr && parameter->takeHostChange(byte, token) && parameter->clearMark(token)) {
      change.hostChangedRows |= uint64_t{1} << row;
      change.hostBytes[row] = byte;
    }
  }
  // The new program plays at once from the audio thread's bank copy, without waiting for the
  // message thread to apply the queued record to the state.
  std::memcpy(audioView.patch, bankViews.readBuffer().patches[program], patch_param_bytes);
  synth.needs_reset();
  queueAudioChange(change);
}

void VelorProcessor::onTuningBulkDump(uint64_t program, const char* name, const uint8_t* data) {
  if (program >= VelorTuningSlotCount || audioChangeFifo.getFreeSpace() < 1)
    return;
  VelorAudioChange_t change{};
  change.kind = VelorAudioChange_t::tuningBulkDump;
  change.program = static_cast<uint8_t>(program);
  // The record starts zeroed, so a shorter name is followed by zeros.
  for (size_t i = 0; i < VelorTuningNameSize && name[i] != 0; ++i)
    change.name[i] = name[i];
  // Copies the full size of the record's table, so the caller must supply at least that many
  // bytes.
  std::memcpy(change.data, data, sizeof(change.data));
  tuning_table_apply_mts_dump_data(audioView.tunings[program], change.data);
  queueAudioChange(change);
}

void VelorProcessor::onTuningSingleNote(uint64_t program, const uint8_t* data, uint64_t length) {
  if (program >= VelorTuningSlotCount || audioChangeFifo.getFreeSpace() < 1)
    return;
  VelorAudioChange_t change{};
  change.kind = VelorAudioChange_t::tuningSingleNote;
  change.program = static_cast<uint8_t>(program);
  // Turned into the bulk dump's layout, so that the same routine applies both kinds and the record
  // does not depend on the message's own bytes.
  VelorSingleNoteChangesAsDumpData(data, length, change.data);
  tuning_table_apply_mts_dump_data(audioView.tunings[program], change.data);
  queueAudioChange(change);
}

void VelorProcessor::onMonoPoly(bool polyphonic) {
  // Takes effect when applyEngineSettings next runs, and still yields to a patch that fixes its
  // own mode.
  polyOverride.store(polyphonic ? 1 : 0, std::memory_order_relaxed);
  pendingBroadcasts.fetch_or(pendingVoiceMode, std::memory_order_release);
}

void VelorProcessor::onMPE(bool on) {
  mpeOverride.store(on ? 1 : 0, std::memory_order_relaxed);
  pendingBroadcasts.fetch_or(pendingVoiceMode, std::memory_order_release);
}

// On-screen keyboard ---------------------------------------------------------------------------

void VelorProcessor::handleNoteOn(juce::MidiKeyboardState*, int channel, int note, float velocity) {
  queueKeyboardEvent(0x90, channel, note, velocity);
}

void VelorProcessor::handleNoteOff(juce::MidiKeyboardState*, int channel, int note, float velocity) {
  queueKeyboardEvent(0x80, channel, note, velocity);
}

// Called with the keyboard state's lock held, so callers on several threads take turns.
void VelorProcessor::queueKeyboardEvent(uint8_t status, int channel, int note, float velocity) {
  const auto scope = keyboardFifo.write(1);
  if (scope.blockSize1 < 1)
    return;
  // A velocity that is not finite counts as 0, which also keeps lround away from values it cannot
  // convert.
  const float scaled = std::isfinite(velocity) ? std::clamp(velocity, 0.0f, 1.0f) * 127.0f : 0.0f;
  uint8_t* event = keyboardEvents[scope.startIndex1];
  // Channels 1 to 16 become the low four bits: a note-on for channel 3 is 0x90 | 2 = 0x92.
  event[0] = static_cast<uint8_t>(status | (std::clamp(channel, 1, 16) - 1));
  event[1] = static_cast<uint8_t>(std::clamp(note, 0, 127));
  // A MIDI note-on with velocity 0 means note-off, so a note-on gets at least 1: a velocity of
  // 0.001 scales to 0.127, rounds to 0 and is raised to 1.
  event[2] = status == 0x90 ? static_cast<uint8_t>(std::clamp(std::lround(scaled), 1L, 127L)) : 0;
}

void VelorProcessor::handKeyboardEvents() {
  // Events that wrap round the end of the ring come as two stretches, played in order: 10 events
  // starting at index 250 are 6 from 250 to 255, then 4 from 0 to 3.
  const auto scope = keyboardFifo.read(keyboardFifo.getNumReady());
  for (int i = 0; i < scope.blockSize1; ++i)
    renderer.handMidiNow(*this, keyboardEvents[scope.startIndex1 + i], 3);
  for (int i = 0; i < scope.blockSize2; ++i)
    renderer.handMidiNow(*this, keyboardEvents[scope.startIndex2 + i], 3);
}
