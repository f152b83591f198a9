// The effect registry (one row per effect kind) and the pitch functions effects share.

#include "engine/fx/synth_dsp_fx_factory.h"

#include "engine/fx/granular/synth_dsp_fx_granular_processor.h"
#include "engine/fx/resonator/synth_dsp_fx_modal_resonator.h"
#include "engine/fx/resonator/synth_dsp_fx_snare_drum.h"
#include "engine/fx/resonator/synth_dsp_fx_string_resonator.h"
#include "engine/fx/reverb/synth_dsp_fx_reverb.h"
#include "engine/osc/synth_dsp_osc_factory.h"
#include "engine/voice/synth_dsp_registry.h"
#include "patch/metapatch_modules.h"

namespace {

constexpr synth_dsp_registry<synth_dsp_fx> registry = [] {
  namespace f = metapatch_fx;
  synth_dsp_registry<synth_dsp_fx> r;
  r.add<synth_dsp_fx_modal_resonator>(f::modal_resonator);
  r.add<synth_dsp_fx_string_resonator>(f::string_resonator);
  r.add<synth_dsp_fx_snare_drum>(f::snare_drum);
  r.add<synth_dsp_fx_reverb>(f::reverb);
  r.add<synth_dsp_fx_granular_processor>(f::granular_processor);
  return r;
}();

} // namespace

synth_dsp_fx* synth_dsp_make_fx(uint32_t type, uint8_t* obj, uint8_t* data) {
  return registry.make(type, obj, data);
}

float synth_dsp_fx_pitch(uint8_t source, uint8_t semitone, uint8_t fine, const synth_dsp_fx_process_param_t& param) {
  const float n = param.note_sources[source < synth_dsp_note_source_count ? source : synth_dsp_note_fixed];
  const float p = n + (synth_dsp_param_value(semitone, param.slots) - 64.0f) + synth_dsp_bipolar_byte(fine, param.slots);
  if (!(p > 1.0f))
    return 1.0f;
  return p < 127.0f ? p : 127.0f;
}

float synth_dsp_fx_cutoff(uint8_t cutoff, uint8_t keyfollow, const synth_dsp_fx_process_param_t& param) {
  const float played = param.note_sources[synth_dsp_note_pitch];
  const float c = synth_dsp_unipolar_byte(cutoff, param.slots);
  const float k = synth_dsp_bipolar_byte(keyfollow, param.slots);
  float x = c + k * (played - param.keyfollow_reference) / 128.0f;
  if (!(x > 0.0f))
    x = 0.0f;
  if (x > 1.0f)
    x = 1.0f;
  const float m = 127.0f * x;
  const size_t n = static_cast<size_t>(m);
  const size_t f = static_cast<size_t>(256.0f * (m - static_cast<float>(n)));
  return 3.0f * dsp_osc_lut_note_increment[n] * dsp_osc_lut_semitone_fraction[f < 255 ? f : 255];
}
