#include "engine/mod/sequencer/synth_dsp_mod_euclidean_sequencer.h"

#include "engine/mod/synth_dsp_mod_rules.h"
#include "patch/metapatch_modules.h"

void synth_dsp_mod_euclidean_sequencer::process(synth_dsp_mod_process_param_t& p) {
  namespace b = metapatch_mod_euclidean_sequencer_param;
  const synth_dsp_mod_slot s{p};
  if (s.trigger(b::reset_trigger)) {
    position = 0;
  } else if (!s.trigger(b::trigger)) {
    p.out = last_beat ? 1.0f : 0.0f;
    return;
  }
  // n steps (2..64), k beats and a rotation of r steps; the decoded bytes are finite and 0..127.
  const float x = s.value(b::steps);
  const int32_t n = x < 127.0f ? static_cast<int32_t>(0.484375f * x + 2.0f) : 64;
  const int32_t k = static_cast<int32_t>(s.unit(b::beats) * static_cast<float>(n));
  const int32_t r = static_cast<int32_t>(s.unit(b::rotation) * static_cast<float>(n));
  bool beat = true;
  if (k < n) {
    // Bresenham's spreading of k beats over n steps: a beat where k w mod n wraps around.
    const int32_t w = n + position + r;
    beat = (k * w) % n < (k * (w - 1)) % n;
  }
  if (beat)
    s.fire(b::trig_out);
  last_beat = beat;
  position = (position + 1) % n;
  p.out = beat ? 1.0f : 0.0f;
}
