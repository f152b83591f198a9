/*
 * Multiplies the two driven buses, directly or through a diode model; each branch gives the shared
 * stage its own curve and boost law.
 */
#include "engine/fx/crossfade/synth_dsp_fx_ringmod.h"

#include "patch/metapatch_modules.h"

void synth_dsp_fx_ringmod::process(synth_dsp_fx_process_param_t& param) {
  namespace p = metapatch_fx_ringmod_param;
  const uint8_t* record = param.record;
  auto value = [&](uint8_t key) { return synth_dsp_unipolar_byte(record[key], param.slots); };
  const float boost = value(p::boost);
  const auto input = [&](auto&& combine) {
    stage.process(param, record[p::bus], value(p::gain), value(p::gain2), value(p::dry_wet), record[p::oversampling],
                  combine);
  };
  if (record[p::analog]) {
    // 0 at boost 0 and 1/2, 1 at full; the lowest value, -0.125 at 1/4, still leaves a gain of 24
    // x -0.125 + 4 = 1.
    const float target = (2.0f * boost - 1.0f) * boost;
    input([&](float s1, float s2) {
      const float q = synth_dsp_fx_two_input_step(amount, target);
      // diode is odd, so with s2 = 0 the two terms cancel.
      return dsp_soft_clip_limited((24.0f * q + 4.0f) * (diode(2.0f * s1 + s2) + diode(s2 - 2.0f * s1)));
    });
  } else {
    const float target = (3.0f * boost - 2.0f) * boost;
    input([&](float s1, float s2) {
      const float y = (8.0f * synth_dsp_fx_two_input_step(amount, target) + 1.0f) * 4.0f * s1 * s2;
      // y / (|y| + 1) keeps the output within +-1.
      return y / ((y < 0.0f ? -y : y) + 1.0f);
    });
  }
}
