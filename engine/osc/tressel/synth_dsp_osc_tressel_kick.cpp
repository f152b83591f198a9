#include "engine/osc/tressel/synth_dsp_osc_tressel_kick.h"

#include "engine/osc/synth_dsp_osc_trigger.h"
#include "patch/metapatch_modules.h"

namespace b = metapatch_osc_tressel_kick_param;
namespace svf = dsp_braids_svf16;

void dsp_braids_kick::trigger(float level) {
  const float l = dsp_clamp(level, 0.0f, 1.0f);
  pulse[0].trigger(static_cast<int32_t>(275251.19f * l));
  pulse[1].trigger(static_cast<int32_t>(-13763.399f * l));
  pulse[2].trigger(0);
  drive = 34;
}

void dsp_braids_kick::process(float* out, size_t count, float pitch) {
  const int32_t p = dsp_braids_pitch(pitch);
  // Damping index 127 at decay 0, 239 at one half, 255 at 1: x^3 / 2 keeps bits 17..30.
  const uint32_t x = 65535u - 2u * static_cast<uint32_t>(decay);
  const uint32_t v = ((((x * x) >> 16) * x) >> 1) & 0x7FFE0000u;
  const int32_t damping = svf::damp_from_phase(0u - v - (1u << 24));
  if (rest.step(dsp_braids_pulses_rest(pulse, 3), ring_down_scale / static_cast<uint32_t>(damping) / count)) {
    filter = {};
    y = 0;
  }
  const int32_t t = (tone * tone) >> 15;
  const int32_t h = ((t * t) >> 16) * 3 + 128;
  // The filter's frequency at the pitch, and lifted while pulse 2 runs.
  const int32_t cutoff = svf::cutoff_from_phase(svf::phase_of(p));
  const int32_t lifted = svf::cutoff_from_phase(svf::phase_of(p + 2176));
  for (size_t k = 0; k < count; ++k) {
    // A held step of 16384 up to and including the sample in which pulse 1 fires.
    const int32_t pending = pulse[1].counter != 0 ? 16384 : 0;
    const int32_t e = pending + pulse[0].step() + pulse[1].step();
    pulse[2].step();
    // Loud ringing raises the filter's frequency and damping.
    const int32_t l = filter.lp > 4096 ? filter.lp : 2048;
    const int32_t f = (pulse[2].counter > 0 ? lifted : cutoff) + (((l >> 4) * drive) >> 9);
    filter.step(e, f, damping + ((l - 2048) >> 3));
    y = dsp_clamp16(y + dsp_braids_mul_shift((e >> 4) - y + filter.bp, h, 15));
    out[k] = static_cast<float>(y) * dsp_braids_sample_scale;
  }
  rest.fade(out, count);
}

void synth_dsp_osc_tressel_kick::process(synth_dsp_osc_process_param_t& param) {
  core.decay = tressel_word(decay, param, b::decay);
  core.tone = tressel_word(tone, param, b::tone);
  if (synth_dsp_osc_triggered(param, param.record[b::trigger]))
    core.trigger(param.level);
  core.process(param.out, synth_dsp_block_size, synth_dsp_osc_pitch(param));
}
