#pragma once
// The plug-in processor: one per plug-in instance and one in the standalone program. It owns the
// persistent state with its undo ring, the voice engine, the rate adapter, the settings file, the
// keyboard state and the 34 host parameters, answers the host, and offers the editor its
// operations and change broadcasters.
//
// Threads. The message thread owns `state` and the undo ring: the editor reads and writes them
// there, and so do the host's program, state and parameter calls. The audio thread (processBlock
// and the engine callbacks inside it) never touches them: it plays its own copies, published to
// it after every change (VelorEngineView.h), and hands the changes that MIDI makes back through
// lock-free queues; a timer on the message thread applies them to the state, pushes their undo
// steps, forwards host parameter changes to the editor and sends the broadcasts the audio thread
// asked for. Nothing reached from processBlock allocates, locks or waits.
//
// Every state operation, save and restore first takes in what the timer has not taken in yet, as
// the timer would: a save then holds every change already heard, and an operation comes after
// every change made before it, so that the timer never writes an older change over its result
// (a restore wins over every host change and MIDI change made before it).
//
// An editor that writes `state` directly (master volume, MIDI mapping, view flags, transactions on
// the current patch) holds getStateLock() while it writes and calls stateDidChange() afterwards
// so that the engine hears it at once; the timer would otherwise pick the change up within one
// tick.
//
// The host hears of every value of its parameters that changed without its doing: the editor's
// edits with change gestures when the editor reports them, and a replacement of the whole current
// patch (program change, undo, bank operation, paste...) from the timer, without gestures. A save
// returns only once the host has heard a replacement it holds: a host reads its parameters right
// after saving and takes them for the saved values. After a restore, a value told the host before
// it that the host hands back late is not taken for a change of the host's (expectLateCopies).
//
// The host's calls do not always arrive on the framework's message thread: on Linux the framework
// services its messages (and this processor's timer) on a thread of its own until an editor
// attaches to the host's run loop, while the host calls from its own thread. Every operation on
// `state` and the undo ring therefore holds the state lock, which only these non-audio threads
// take; callbacks to the editor and to the host run outside it.

#include "engine/poly/synth_poly.h"
#include "patch/patch_transaction.h"
#include "processor/QELAudioParameter.h"
#include "processor/VelorBlockRenderer.h"
#include "processor/VelorEngineView.h"
#include "processor/VelorMTSClient.h"
#include "processor/VelorState.h"
#include "processor/VelorStateOperations.h"
#include "processor/VelorTripleBuffer.h"
#include "processor/VelorUndo.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>

class VelorProcessor : public juce::AudioProcessor,
                       public VelorExternalTuner,
                       private VelorEngineSeam,
                       private juce::MidiKeyboardState::Listener,
                       private juce::Timer,
                       private juce::AsyncUpdater {
public:
  static constexpr int programCount = static_cast<int>(VelorBankSize);
  // Host program changes within this much audio after a state restore are the host replaying its
  // program parameter, not the user's choice. Counted in audio rendered, not in wall-clock time,
  // so that an offline render, much faster than real time, keeps the same program changes as
  // real-time playback.
  static constexpr uint64_t programChangeGuardMs = 1000;
  static constexpr int timerIntervalMs = 10;
  // How long a host call waits at most for the message thread to tell the host of a replaced patch
  // (a message thread held up that long is left to tell it later).
  static constexpr int hostTellWaitMs = 1000;
  // How long after a restore a host change can be the host's late copy of a value told it before.
  static constexpr uint32_t lateCopyGuardMs = 1000;
  static constexpr uint64_t noTuningSlot = VelorTuningSlotCount;
  static constexpr uint8_t noOverride = 2;

  VelorProcessor();
  ~VelorProcessor() override;

  // The framework's operations.
  const juce::String getName() const override;
  void prepareToPlay(double sampleRate, int maximumBlockSize) override;
  void releaseResources() override;
  void processBlock(juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
  using juce::AudioProcessor::processBlock;
  double getTailLengthSeconds() const override;
  bool acceptsMidi() const override;
  bool producesMidi() const override;
  bool supportsMPE() const override;
  bool isMidiEffect() const override;
  juce::AudioProcessorEditor* createEditor() override;
  bool hasEditor() const override;
  int getNumPrograms() override;
  int getCurrentProgram() override;
  void setCurrentProgram(int index) override;
  const juce::String getProgramName(int index) override;
  void changeProgramName(int index, const juce::String& name) override;
  void getStateInformation(juce::MemoryBlock& destination) override;
  void setStateInformation(const void* data, int size) override;
  bool isBusesLayoutSupported(const BusesLayout& layouts) const override;

  // Notifications, delivered on the message thread.
  std::function<void(metapatch_param_coords_t)> parameterChangedByHost;
  juce::ChangeBroadcaster currentPatchChanged;
  juce::ChangeBroadcaster bankChanged;
  juce::ChangeBroadcaster voiceModeChanged;
  juce::ChangeBroadcaster tuningChanged;
  juce::ChangeBroadcaster clockChanged;
  juce::ChangeBroadcaster undoStateChanged;
  juce::ChangeBroadcaster prepared;

private:
  VelorUndoRing undoRing;

public:
  // Message thread.
  VelorState_t state;
  juce::ApplicationProperties settings;

  // Undo ring and state operations (message thread).
  void pushUndo();
  void undo();
  void redo();
  uint64_t getUndoCount() const { return undoRing.getUndoCount(); }
  uint64_t getUndoTop() const { return undoRing.getUndoTop(); }
  void setPolyphony(uint8_t voices);
  void forceInternalClock(bool force);
  void setInternalClockTempo(int tempo);
  void setPolyphonic(bool polyphonic);
  void setMPE(bool mpe);
  void setGlobalTuningIndex(uint64_t index);
  void commitCurrentPatch();
  void resetCurrentPatch(const patch_t& patch);
  void resetBank(const patch_t* patches);
  void resetBank();
  void resetBankToFactory();
  void setPatchIndex(uint64_t index);
  bool setPatchName(uint64_t index, const juce::String& name);
  bool bankMovePatch(uint64_t from, uint64_t to);

  // After the editor wrote `state` directly: publishes it to the engine.
  void stateDidChange();
  // After the editor replaced the whole current patch (paste, random patch): publishes it, and the
  // host hears the new values as it does after a program change, not as an edit of the user's.
  void currentPatchReplaced();
  // Held by every thread but the audio thread while it reads or writes `state` (recursive).
  const juce::CriticalSection& getStateLock() const { return stateLock; }
  // Applies what the audio thread and the host changed: the timer calls it every tick.
  void handleAudioThreadChanges();

  // Editor-facing accessors (message thread).
  VelorTuning_t& tuning(uint64_t index);
  patch_t& bankPatch(uint64_t index);
  bool isCurrentClockTempoSetByHost() const;
  // The engine's live-feedback snapshot of the last host block.
  const patch_snapshot_values_t& voiceSnapshot();
  // Name and slot of the active tuning as the state selects it; null and 8 for none.
  const char* activeTuningName = nullptr;
  uint64_t activeTuningIndex = noTuningSlot;

  // Host parameters as the editor reports its own edits and gestures (message thread).
  void onCurrentPatchUpdate(const patch_update_t& update);
  void beginContinuousGesture(metapatch_param_coords_t coords);
  void updateContinuousGesture(metapatch_param_coords_t coords, uint8_t value);
  void endContinuousGesture(metapatch_param_coords_t coords);
  QELAudioParameter* hostParameter(size_t row) const;

  // MTS-ESP (message thread), and the engine's question (audio thread).
  bool isMTSESPConnected() const;
  bool isMTSESPEnabled() const;
  void setMTSESPEnabled(bool on);
  int VelorExternalTunerDetuned(uint8_t note) const override;

private:
  // The audio thread's copies; the engine reads them in place.
  VelorEngineView audioView{};

public:
  // Written by MIDI on the audio thread, read anywhere: 0 off/mono, 1 on/poly, 2 no override.
  std::atomic<uint8_t> mpeOverride{noOverride};
  std::atomic<uint8_t> polyOverride{noOverride};
  // Settled by the last host block: the tempo the engine runs at, and the clock source (0 not
  // yet known, 1 internal, 2 MIDI clock, 3 host).
  std::atomic<int16_t> currentTempo{120};
  std::atomic<uint8_t> clockSource{0};

  synth_poly synth;
  juce::MidiKeyboardState keyboardState;

private:
  enum PendingBroadcast : uint32_t {
    pendingVoiceMode = 1u << 0,
    pendingTuning = 1u << 1,
    pendingClock = 1u << 2,
  };
  static constexpr int audioChangeCapacity = 64;
  static constexpr int keyboardEventCapacity = 256;

  // Construction.
  void initSettings();
  void installEngineCallbacks();
  void createHostParameters();

  // State operations and their publication (state lock held).
  template <typename Operation>
  bool perform(Operation&& operation);
  void takeInPendingChanges();
  void publishState(bool bankChanged, bool hostChangeDropped = false);
  void act(const VelorStateOutcome& outcome);
  void send(VelorBroadcast broadcast);
  void selectActiveTuning();
  void applyAudioChange(const VelorAudioChange_t& change);
  void dropMTSClient();
  void registerMTSClient();
  void timerCallback() override;

  // Host parameters.
  void onHostParameterChanged(metapatch_param_coords_t coords);
  void takeInAndForwardHostChanges();
  void takeHostParameterChanges();
  void forwardHostParameterChanges(const bool (&forward)[QELHostParameterCount]);
  void hostHeardCurrentPatch();
  void hostIsTold(size_t row, uint8_t byte);
  void expectLateCopies();
  bool isLateCopy(size_t row, uint8_t byte);
  void tellHostOfReplacedPatch();
  void tellHostOfReplacedPatchBeforeReturning();
  void handleAsyncUpdate() override;

  // Audio thread.
  void takeStateViews();
  VelorBlockClock settleClock();
  void selectAudioTuning();
  void applyEngineSettings();
  void handKeyboardEvents();
  void engineMidi(const uint8_t* bytes, size_t size, uint32_t timeMs) override;
  void engineBlock(uint32_t nowMs, double timeMs, const double* clockTicks, const float* inLeft, const float* inRight,
                   float* outLeft, float* outRight) override;
  bool queueAudioChange(const VelorAudioChange_t& change);
  void onProgramChange(uint64_t program);
  void onTuningBulkDump(uint64_t program, const char* name, const uint8_t* data);
  void onTuningSingleNote(uint64_t program, const uint8_t* data, uint64_t length);
  void onMonoPoly(bool polyphonic);
  void onMPE(bool on);

  // On-screen keyboard notes (message thread) into the audio thread's queue.
  void handleNoteOn(juce::MidiKeyboardState*, int channel, int note, float velocity) override;
  void handleNoteOff(juce::MidiKeyboardState*, int channel, int note, float velocity) override;
  void queueKeyboardEvent(uint8_t status, int channel, int note, float velocity);

  juce::CriticalSection stateLock;
  std::atomic<int> currentProgram{0}; // bankIndex as last published, for any thread

  // The state as published to the audio thread.
  VelorTripleBuffer<VelorEngineView> engineViews;
  VelorTripleBuffer<VelorBankView> bankViews;
  VelorEngineView lastPublishedView{};
  uint64_t audioChangesApplied = 0; // message thread
  // Records queued by the audio thread and taken by the message thread, each count written after
  // the records it counts and read by the other side before it touches the records. The framework's
  // FIFO already orders records and indices, but in framework code the thread sanitizer does not
  // see; these counts show it the same order.
  std::atomic<uint64_t> audioChangesQueued{0};
  std::atomic<uint64_t> audioChangesTaken{0};
  std::atomic<bool> softResetRequested{false};

  // Audio thread to message thread.
  juce::AbstractFifo audioChangeFifo{audioChangeCapacity};
  VelorAudioChange_t audioChanges[audioChangeCapacity]{};
  std::atomic<uint32_t> pendingBroadcasts{0};
  std::atomic<bool> keyboardResetPending{false};
  VelorTripleBuffer<patch_snapshot_values_t> snapshots;

  // Message thread to audio thread: on-screen keyboard events of three bytes.
  juce::AbstractFifo keyboardFifo{keyboardEventCapacity};
  uint8_t keyboardEvents[keyboardEventCapacity][3]{};

  VelorBlockRenderer renderer;

  QELAudioParameter* hostParameters[QELHostParameterCount]{};
  bool forwardPending[QELHostParameterCount]{}; // host changes taken in, not yet told the editor
  // State lock held: the byte the host last set or heard for each row, whether a replacement of the
  // current patch (program change, undo, bank reset...) is still to be told, and whether the
  // message thread is telling one.
  uint8_t hostHeardBytes[QELHostParameterCount]{};
  bool replacementUntold = false;
  bool replacementBeingTold = false;
  // State lock held: the byte last told the host for each row and whether it was told since the
  // host's last save or restore; after a restore, the rows whose told byte may still come back as
  // the host's late copy (expectLateCopies), until lateCopyGuardEnd (millisecond counter).
  uint8_t toldBytes[QELHostParameterCount]{};
  bool toldSinceStateCall[QELHostParameterCount]{};
  bool lateCopyExpected[QELHostParameterCount]{};
  uint32_t lateCopyGuardEnd = 0;
  bool hostChangeEcho[QELHostParameterCount]{};
  bool gestureOpen[QELHostParameterCount]{};
  QELParameterChangeCallback hostParameterChanged;
  // Host calls asking the message thread to tell the host of a replaced patch, and the requests it
  // has answered, counted under the mutex.
  std::mutex hostToldMutex;
  std::condition_variable hostTold;
  uint64_t tellsRequested = 0;
  uint64_t tellsAnswered = 0;

  int64_t lastSaveTime = 0;
  std::atomic<const MTSClient*> mtsClient{nullptr};
  MTSClient* mtsClientHandle = nullptr; // the same client, owned by the message thread
  // Audio rendered since construction, in engine blocks of 1 ms (audio thread), and the count at
  // which the program-change guard of the last state restore ends (state lock).
  std::atomic<uint64_t> engineBlocksRendered{0};
  uint64_t programGuardEnd = 0;
  bool hostPlaying = false;
  std::atomic<bool> hostPositionAvailable{false};
};
