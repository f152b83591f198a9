#pragma once
// Overdrive guitar (ordinal 28): a three-sine power chord with vibrato and a saw through a tuned
// comb, each driven, joined in the folding waveshaper, crossfaded toward two sine "feedback"
// tones, amplified, clipped, low-passed and fuzzed. Bytes 1..3 give the pitch, 4 the fuzz, 5 a
// darker tone with less fuzz, 6 the feedback (heard above about 26 %), 7 the second feedback
// tone's pitch. The level shapes loudness (cubic) and the comb's drive; it is applied inside.

#include "engine/dsp/dsp_drive_stage.h"
#include "engine/dsp/dsp_lfo.h"
#include "engine/fx/dsp_fx_slot.h"
#include "engine/fx/filter/dsp_filter_ladder.h"
#include "engine/osc/tressel/dsp_braids_fold.h"
#include "engine/voice/synth_dsp_module.h"

class synth_dsp_osc_electrofuse final : public synth_dsp_osc {
public:
  void process(synth_dsp_osc_process_param_t& param) override;
  bool uses_level_internally() const override { return true; }

  // A sine whose increment glides across the block; the phase stays in [0, 1) at any increment.
  struct feedback_tone {
    void process(float* out, size_t count, float increment);
    float previous_increment = 0.001f;
    float phase = 0.0f;
  };

  dsp_braids_saw_comb comb;
  dsp_braids_multiple<dsp_braids_multiple_shape::sine> chord;
  dsp_filter_ladder ladder;
  dsp_lfo vibrato;
  feedback_tone tone1;
  feedback_tone tone2;
  float previous_crossfade1 = 0.0f;
  float previous_crossfade2 = 0.0f;
  dsp_fx_slot fuzz_slot;
  float fuzz_drive = 0.0f;
  float fuzz_makeup = 0.0f;
  float previous_output_level = 0.0f;
  dsp_drive_stage drive1;
  dsp_drive_stage drive2;
  float sine_position = 0.0f;
  float comb_position = 0.0f;
  float cutoff = 0.0f;
  float wet = 0.0f;
  float output_level = 0.0f;
  float crossfade1 = 0.0f;
  float crossfade2 = 0.0f;
  float previous_amplifier = 0.0f;
  float amplifier = 0.0f;
};
