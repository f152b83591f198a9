#include "engine/mod/lfo/synth_dsp_mod_lfo.h"

#include "engine/mod/lfo/synth_dsp_mod_shaped_lfo.h"
#include "patch/metapatch_modules.h"

synth_dsp_mod_lfo::synth_dsp_mod_lfo() {
  fade.segments[0] = {0.0f, 0.0f, 0.5f};
  fade.count = 1;
  fade.end_level = 1.0f;
  fade.hard_restart = true;
}

void synth_dsp_mod_lfo::process(synth_dsp_mod_process_param_t& p) {
  namespace b = metapatch_mod_lfo_param;
  const synth_dsp_mod_slot s{p};
  lfo.rate = s.unit(b::rate);
  const bool trigger = s.trigger(b::trigger);
  const float w =
      synth_dsp_mod_shaped_lfo_step(lfo, s, {b::shape, b::variation, b::phase, b::trig_out}, nullptr, trigger);

  // Fade time and direction: positive fades in from 0, negative fades out from 1; the segment
  // takes 2 ms at the centre and 8 s at either end.
  const float t = s.bipolar(b::fade);
  if (t >= 0.0f) {
    fade.segments[0].level = 0.0f;
    fade.segments[0].rate = t;
    fade.end_level = 1.0f;
  } else {
    fade.segments[0].level = 1.0f;
    fade.segments[0].rate = -t;
    fade.end_level = 0.0f;
  }
  p.out = w * fade.process(false, trigger, nullptr);
}
