#pragma once
// Tressel PLUK (ordinal 21): three plucked strings in turn, each a line filled with low-passed
// noise and averaged as it is read. Byte 4 sets the damping, byte 5 the pluck position (how much
// of the line the pluck refills); byte 6 plucks the next string at the level of the moment.

#include "engine/dsp/dsp_random_words.h"
#include "engine/osc/tressel/synth_dsp_osc_tressel.h"

#include <cstddef>
#include <cstdint>

struct dsp_braids_pluk {
  static constexpr uint32_t line_size = 1024;

  // Where a string stands: all of it but its line.
  struct string_cursor {
    uint32_t length = 0;
    uint32_t mask = 0;
    uint32_t shift = 0;
    uint32_t position = 0; // averaging position
    uint32_t fill = 0;     // samples of the pluck still to write
    uint32_t phase = 0;
    uint32_t pitch = 0;     // phase increment of the string's pitch
    uint32_t increment = 0; // phase step: the pitch's, less the drift of the averaging
    uint32_t limit = 0;
  };
  struct string : string_cursor {
    int16_t line[line_size + 1] = {}; // the last entry repeats entry 0 for the interpolated read
  };

  string strings[3];
  // A string comes to rest on a constant line, the mean of its pluck's noise, which the average
  // keeps for ever (and the loss's floor too, when it is small and negative). Once the sum has
  // held still for longer than any string's period (5543 samples at the lowest pitch), every
  // string rests: the output fades from that offset to exact zeros, and the next pluck gives back
  // the strings' own sum.
  static constexpr uint32_t rest_samples = 8192;
  int32_t previous_sum = 0;
  uint32_t still = 0;  // samples for which the sum has kept its value, up to rest_samples
  int32_t offset = 0;  // left out of the sum since the strings came to rest
  float level = 0.0f;
  uint8_t active = 0;      // the string that follows the pitch
  uint8_t next_string = 0; // the string the next pluck takes

  // `pluck` is the level of a pluck in this block or 0; damping and position 0..1.
  void process(float* out, size_t count, float pitch, float pluck, float damping, float position);

private:
  // Random words the block will take: one a sample while a pluck fills a line, and above half
  // damping one for each averaging step.
  size_t count_draws(size_t count, int32_t d) const;

  // One sample of a string: the pluck's noise while it fills the line, else the line averaged
  // ahead of the phase and read at it. `loss` and `chance` come from the damping word d.
  static int32_t step(string_cursor& s, int16_t* line, int32_t d, int32_t loss, uint32_t chance, float level,
                      dsp_random_words& random);
};

class synth_dsp_osc_tressel_pluk final : public synth_dsp_osc {
public:
  void process(synth_dsp_osc_process_param_t& param) override;
  bool uses_level_internally() const override { return true; }

  dsp_braids_pluk core;
  dsp_tressel_smoother damping;
  dsp_tressel_smoother position;
};
