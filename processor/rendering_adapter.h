#pragma once
// Rate conversion between the host and the engine's 48000 Hz: the host's input converted into two
// rings that engine blocks take 48 frames from, and each engine block's output converted back to
// the host rate and read out frame by frame.
//
// `setup` runs on the message thread; everything else on the audio thread, without allocating.

#include "processor/samplerate_converter.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// A float ring that keeps one place empty: held = write - read (mod capacity).
class rendering_ring {
public:
  void setup(uint64_t capacity);
  uint64_t held() const;
  uint64_t room() const;
  // Pushes up to `count` samples (as many as there is room for); returns how many.
  uint64_t push(const float* samples, uint64_t count);
  // Pops up to `count` samples into `out`; returns how many.
  uint64_t pop(float* out, uint64_t count);

private:
  std::vector<float> storage;
  uint64_t capacity = 0;
  uint32_t writeIndex = 0;
  uint32_t readIndex = 0;
};

class rendering_adapter {
public:
  static constexpr float engineRate = 48000.0f;
  static constexpr uint64_t engineBlock = 48;

  // Converters for host blocks of up to maxBlock frames; rings of ten blocks of headroom. The
  // next output frame asked for starts an engine block.
  void setup(float hostRate, uint64_t maxBlock);
  uint64_t getMaxBlock() const { return maxBlock; }

  // Converts a host block of input (at most maxBlock frames) into the rings; what does not fit
  // is dropped.
  void pushInput(const float* left, const float* right, uint64_t frames);

  // True when the next output frame needs a new engine block.
  bool needsEngineBlock() const { return outputReadIndex >= outputCount; }
  // Frames the last engine block produced at the host rate.
  uint64_t getOutputCount() const { return outputCount; }

  // The input of the next engine block: 48 frames from the rings when they hold that many,
  // otherwise silence (and the rings keep their samples).
  void takeEngineInput(float* left, float* right);
  float* engineOutputLeft() { return engineOutL; }
  float* engineOutputRight() { return engineOutR; }
  // Converts the engine block now in engineOutputLeft/Right to the host rate.
  void convertEngineOutput();

  // The next host output frame; 0 when the last engine block produced none left to read.
  void readOutputFrame(float& left, float& right);

private:
  samplerate_converter inputConverter;
  samplerate_converter outputConverter;
  rendering_ring inputRingL;
  rendering_ring inputRingR;
  float engineOutL[engineBlock]{};
  float engineOutR[engineBlock]{};
  uint64_t outputReadIndex = 0;
  uint64_t outputCount = 0;
  uint64_t maxBlock = 0;
};
