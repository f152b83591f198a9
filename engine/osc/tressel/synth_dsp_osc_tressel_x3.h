#pragma once
// Tressel X3 (ordinal 45): three oscillators of one shape (byte 6: square, saw, triangle, sine) at
// the note and two offsets in semitones (bytes 4 and 5, rounded), spread apart by byte 7; or, with
// byte 6 = 4, three sines at unrounded offsets multiplied together.

#include "engine/osc/tressel/dsp_braids_fold.h"
#include "engine/osc/tressel/synth_dsp_osc_tressel.h"

class synth_dsp_osc_tressel_x3 final : public synth_dsp_osc {
public:
  void process(synth_dsp_osc_process_param_t& param) override;

  dsp_braids_multiple<dsp_braids_multiple_shape::square> square;
  dsp_braids_multiple<dsp_braids_multiple_shape::saw> saw;
  dsp_braids_multiple<dsp_braids_multiple_shape::triangle> triangle;
  dsp_braids_multiple<dsp_braids_multiple_shape::sine> sine;
  dsp_braids_ring ring;
  dsp_tressel_smoother pitch2;
  dsp_tressel_smoother pitch3;
  dsp_tressel_smoother detune;
};
