#pragma once
// Value shaping: range mapping with a curve and glide (xform), curve, quantisation, polarity
// change, smoothing and accumulation of variations with an overflow behaviour.

#include "engine/mod/synth_dsp_mod_rules.h"
#include "engine/voice/synth_dsp_module.h"

// Curve of amount w (0..1, 0.5 the identity) over m (0..1): the exponential pair for type 0 (and
// any type but 1), the sigmoid pair for type 1. Below 0.5 the amount blends from the first curve
// of the pair (steep at the start, or flat in the middle) to the line, above 0.5 from the line to
// the second (steep at the end, or steep in the middle).
float synth_dsp_mod_curve_value(float m, float w, uint8_t type);

class synth_dsp_mod_xform : public synth_dsp_mod {
public:
  void process(synth_dsp_mod_process_param_t& p) override;

  synth_dsp_mod_linear_glide glide;
};

class synth_dsp_mod_curve : public synth_dsp_mod {
public:
  void process(synth_dsp_mod_process_param_t& p) override;
};

class synth_dsp_mod_quantize : public synth_dsp_mod {
public:
  void process(synth_dsp_mod_process_param_t& p) override;
};

class synth_dsp_mod_polarize : public synth_dsp_mod {
public:
  void process(synth_dsp_mod_process_param_t& p) override;
};

class synth_dsp_mod_smooth : public synth_dsp_mod {
public:
  void process(synth_dsp_mod_process_param_t& p) override;

  synth_dsp_mod_linear_glide glide;
  float exponential = 0.0f;
};

class synth_dsp_mod_accumulate : public synth_dsp_mod {
public:
  static constexpr uint8_t overflow_saturate = 0;
  static constexpr uint8_t overflow_reset = 1;
  static constexpr uint8_t overflow_wrap = 2;
  static constexpr uint8_t overflow_fold = 3;

  void process(synth_dsp_mod_process_param_t& p) override;

  float lowpassed = 0.0f; // the input's slow part; what departs from it accumulates
  float accumulator = 0.0f;
  bool descending = false; // folding back down after an overflow
};
