#pragma once
// Per-note detune from outside the engine (a tuning master followed by the processor). The
// renderer asks once per block for every voice it renders, on the audio thread, so an
// implementation must answer without allocating, locking or waiting.

#include <cstdint>

class VelorExternalTuner {
public:
  // Retuning of MIDI note `note` (0..127) in cents; 0 when there is nothing to follow.
  virtual int VelorExternalTunerDetuned(uint8_t note) const = 0;

protected:
  // The engine only borrows a tuner; it never destroys one through this interface.
  ~VelorExternalTuner() = default;
};
