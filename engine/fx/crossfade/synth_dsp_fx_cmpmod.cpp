/*
 * Combines the two driven buses by comparison: each block, process reads the record and hands
 * compare to the shared stage, which calls it per sample with a smoothed operator amount.
 */
#include "engine/fx/crossfade/synth_dsp_fx_cmpmod.h"

#include "patch/metapatch_modules.h"

float synth_dsp_fx_cmpmod::compare(float s1, float s2, float q) {
  const float a1 = s1 < 0.0f ? -s1 : s1;
  const float a2 = s2 < 0.0f ? -s2 : s2;
  const float e[4] = {s1 < s2 ? s1 : s2, a1 > a2 ? a1 : a2, a1 < a2 ? a2 : -a1, a1 > 0.05f ? a1 : a2};
  // The factor stays below 3 so that j is at most 2 and e[j + 1] exists; q = 0.5 gives p = 1.4975,
  // about halfway from e[1] to e[2].
  const float p = 2.995f * dsp_clamp(q, 0.0f, 1.0f);
  const size_t j = static_cast<size_t>(p);
  return e[j] + (p - static_cast<float>(j)) * (e[j + 1] - e[j]);
}

void synth_dsp_fx_cmpmod::process(synth_dsp_fx_process_param_t& param) {
  namespace p = metapatch_fx_cmpmod_param;
  const uint8_t* record = param.record;
  auto value = [&](uint8_t key) { return synth_dsp_unipolar_byte(record[key], param.slots); };
  const float target = value(p::comparison_operator);
  stage.process(param, record[p::bus], value(p::gain), value(p::gain2), value(p::dry_wet), record[p::oversampling],
                [&](float s1, float s2) { return compare(s1, s2, synth_dsp_fx_two_input_step(amount, target)); });
}
