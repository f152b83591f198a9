#pragma once
// One host block of audio and MIDI through the engine's fixed blocks: the host's input into the
// rate adapter, an engine block each time the host output runs dry, the host's MIDI handed to the
// engine with millisecond time stamps, the start-up fade, and the MIDI carried to the next block.
//
// prepare and release run on the message thread while no block is processed; everything else on
// the audio thread, without allocating, locking or waiting. A block before prepare is silent; a
// block longer than the prepared maximum is processed in pieces of the maximum.

#include "processor/rendering_adapter.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <cstddef>
#include <cstdint>

// The engine as the block loop drives it (the processor's voice manager; tests record the calls).
class VelorEngineSeam {
public:
  // Raw MIDI bytes with their engine time in ms.
  virtual void engineMidi(const uint8_t* bytes, size_t size, uint32_t timeMs) = 0;
  // One engine block of 48 frames. `clockTicks`: the host position in 24ths of a quarter note at
  // the block's start, null when the host does not drive the clock.
  virtual void engineBlock(uint32_t nowMs, double timeMs, const double* clockTicks, const float* inLeft,
                           const float* inRight, float* outLeft, float* outRight) = 0;

protected:
  ~VelorEngineSeam() = default;
};

// The host's musical position for one block.
struct VelorBlockClock {
  bool hostDrivesClock = false; // the host plays and the internal clock is not forced
  double beatRate = 0.0;        // quarter notes per millisecond
  double startPosition = 0.0;   // quarter notes at the block's first sample
};

class VelorBlockRenderer {
public:
  // The first 250 ms after prepare are silent, the next 250 ms fade in (gain rising as a square).
  static constexpr double fadeStartMs = 250.0;
  static constexpr double fadeLengthMs = 250.0;
  // Bytes of host MIDI that can wait for the next block; events beyond are dropped.
  static constexpr size_t carriedCapacity = 65536;

  VelorBlockRenderer();

  void prepare(double sampleRate, int maximumBlockSize);
  void release();
  bool isPrepared() const { return prepared; }

  // Hands the MIDI carried from the previous block to the engine at this block's start time.
  void handCarriedMidi(VelorEngineSeam& engine);
  // Hands one more message to the engine at this block's start time.
  void handMidiNow(VelorEngineSeam& engine, const uint8_t* bytes, size_t size);

  // Renders `numSamples` frames. `inputs`/`outputs`: the main buses' channels (missing or null
  // channels read silence or are rendered into scratch). Every event of `midi` is either handed
  // to the engine or carried to the next block; `midi` is left empty.
  void process(const float* const* inputs, int numInputs, float* const* outputs, int numOutputs, int numSamples,
               juce::MidiBuffer& midi, VelorEngineSeam& engine, const VelorBlockClock& clock);

  double getEngineTimeMs() const { return engineTimeMs; }
  float getFadeGain() const { return fadeGain; }
  float getHostSampleRate() const { return hostSampleRate; }

private:
  struct CarriedEvent {
    uint32_t offset;
    uint32_t size;
  };

  void renderSpan(const float* inL, const float* inR, float* outL, float* outR, int start, int count,
                  juce::MidiBufferIterator& next, juce::MidiBufferIterator end, VelorEngineSeam& engine,
                  const VelorBlockClock& clock);
  void applyFade(float* left, float* right, int count);
  void carry(juce::MidiBufferIterator next, juce::MidiBufferIterator end);
  uint32_t timeStamp(double ms) const;

  rendering_adapter renderingAdapter;
  juce::AudioBuffer<float> scratchBuffer;
  bool scratchClear = false;
  bool prepared = false;
  float hostSampleRate = 1.0f;
  double engineTimeMs = 0.0;
  float fadeGain = 0.0f;

  // carriedMidi: the events not yet handed, in order, with their bytes in one fixed arena.
  juce::HeapBlock<uint8_t> carriedBytes;
  juce::HeapBlock<CarriedEvent> carriedEvents;
  size_t carriedCount = 0;
  size_t carriedUsed = 0;
};
