/*
 * Crossfades a plain mix of the two driven buses with the XOR of their positive parts, sample by
 * sample inside the shared stage.
 */
#include "engine/fx/crossfade/synth_dsp_fx_xormod.h"

#include "patch/metapatch_modules.h"

void synth_dsp_fx_xormod::process(synth_dsp_fx_process_param_t& param) {
  namespace p = metapatch_fx_xormod_param;
  const uint8_t* record = param.record;
  auto value = [&](uint8_t key) { return synth_dsp_unipolar_byte(record[key], param.slots); };
  const float bits = value(p::bits);
  const float target = (4.0f * bits - 3.0f) * bits; // negative below 3/4, as designed
  stage.process(param, record[p::bus], value(p::gain), value(p::gain2), value(p::dry_wet), record[p::oversampling],
                [&](float s1, float s2) {
                  const float q = synth_dsp_fx_two_input_step(amount, target);
                  const float mix = 0.7f * (s1 + s2);
                  // Clamping at 0 keeps both words in 0..32767, so the XOR does too: 1.0 and 0.5
                  // give 32767 ^ 16383 = 16384, about 0.5.
                  const int32_t a = static_cast<int32_t>(32767.0f * dsp_clamp(s1, 0.0f, 1.0f));
                  const int32_t b = static_cast<int32_t>(32767.0f * dsp_clamp(s2, 0.0f, 1.0f));
                  // A negative q pushes the result away from the XOR, beyond the plain mix.
                  return mix + (static_cast<float>(a ^ b) / 32767.0f - mix) * q;
                });
}
