#pragma once
// Pitched comb in 16-bit integers on a ring of 8192 samples: delay from a table of periods over
// the top octave, shifted down an octave at a time; feedback as a Q15 factor.

#include <cstddef>
#include <cstdint>

inline constexpr size_t dsp_comb_filter_feedback_curve_size = 65;
inline constexpr size_t dsp_comb_filter_feedback_shape_size = 257;
inline constexpr size_t dsp_comb_filter_delay_size = 97;

extern const float dsp_comb_filter_feedback_curve[dsp_comb_filter_feedback_curve_size];
extern const int16_t dsp_comb_filter_feedback_shape[dsp_comb_filter_feedback_shape_size];
extern const int32_t dsp_comb_filter_delay[dsp_comb_filter_delay_size];

class dsp_comb_filter {
public:
  static constexpr size_t length = 8192;
  static constexpr size_t buffer_bytes = length * sizeof(int16_t);

  // Q15 feedback of a position 0..1 on the feedback curve: from -32766 through 0 to 32728.
  static int16_t feedback_q15(float position);
  // Delay in 16.16 samples of a pitch in semitones: the period of that note, 8192 samples at most.
  static int32_t delay_16_16(float pitch);

  // The input, quantised to 16 bits (values beyond +-1 wrap around), plus twice the comb's
  // output, halved. In place allowed.
  void process(int16_t* line, const float* in, float* out, size_t count, float pitch);

  uint32_t write_index = 0;
  int16_t feedback = 0; // Q15
};
