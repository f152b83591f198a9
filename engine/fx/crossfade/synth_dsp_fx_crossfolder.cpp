#include "engine/fx/crossfade/synth_dsp_fx_crossfolder.h"

#include "engine/fx/crossfade/synth_dsp_fx_crossfade_tables.h"
#include "patch/metapatch_modules.h"

float synth_dsp_fx_crossfolder::fold(float z) {
  // With the makeup gains up to 4.35 the index reaches about 12,200; beyond the table the
  // plateaus hold.
  z = dsp_clamp(z, -2048.0f, 2048.0f);
  const int32_t j = static_cast<int32_t>(z);
  const float f = z - static_cast<float>(j);
  const int16_t* t = synth_dsp_fx_crossfold + 2048;
  const float a = t[j];
  const float b = j < 2048 ? t[j + 1] : a;
  return (a + f * (b - a)) * (1.0f / 32767.0f);
}

void synth_dsp_fx_crossfolder::process(synth_dsp_fx_process_param_t& param) {
  namespace p = metapatch_fx_crossfolder_param;
  const uint8_t* record = param.record;
  auto value = [&](uint8_t key) { return synth_dsp_unipolar_byte(record[key], param.slots); };
  const float f = value(p::fold);
  const float target = f * f;
  stage.process(param, record[p::bus], value(p::gain), value(p::gain2), value(p::dry_wet), record[p::oversampling],
                [&](float s1, float s2) {
                  const float q = synth_dsp_fx_two_input_step(amount, target);
                  return fold((892.3747f * q + 17.847494f) * (0.25f * s1 * s2 + s1 + s2));
                });
}
