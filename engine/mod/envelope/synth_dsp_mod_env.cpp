/*
 * Each block loads the current parameter values into five envelope segments, advances the envelope
 * once and writes the result to p.out. A segment's level is where it starts and the next segment's
 * level is where it heads, so the last one falls from sustain to end_level. Derived kinds reuse
 * run with their own speed factors.
 */
#include "engine/mod/envelope/synth_dsp_mod_env.h"

#include "engine/mod/envelope/synth_dsp_mod_segment_shape.h"
#include "engine/mod/synth_dsp_mod_rules.h"
#include "patch/metapatch_modules.h"

namespace {

constexpr float linear = synth_dsp_mod_segment_linear;
constexpr uint64_t sustain_segment = 4;

} // namespace

synth_dsp_mod_env::synth_dsp_mod_env() {
  envelope.segments[0] = {0.0f, 0.0f, linear};
  envelope.segments[1] = {0.0f, 0.0f, linear};
  envelope.segments[2] = {1.0f, 0.0f, linear};
  envelope.segments[3] = {1.0f, 0.0f, linear};
  envelope.segments[4] = {0.0f, 0.0f, linear};
  envelope.count = 5;
  envelope.end_level = 0.0f;
  envelope.sustain_index = sustain_segment;
}

void synth_dsp_mod_env::process(synth_dsp_mod_process_param_t& p) { run(p, nullptr); }

void synth_dsp_mod_env::run(synth_dsp_mod_process_param_t& p, const float* rate_multipliers) {
  namespace b = metapatch_mod_env_param;
  const synth_dsp_mod_slot s{p};
  // Delay, attack, hold, decay, then sustain and release; the delay segment stays linear.
  dsp_envelope_segment_t* seg = envelope.segments;
  const float shape = s.unit(b::shape);
  seg[0] = {0.0f, s.unit(b::delay), linear};
  seg[1] = {0.0f, s.unit(b::attack), shape};
  // Hold and decay both start at 1, so the output stays flat here whatever the shape.
  seg[2] = {1.0f, s.unit(b::hold), shape};
  seg[3] = {1.0f, s.unit(b::decay), shape};
  seg[4] = {s.unit(b::sustain), s.unit(b::release), shape};
  envelope.hard_restart = s.raw(b::hard_reset) == 1;
  p.out = envelope.process(s.gate(b::gate), s.trigger(b::retrig), rate_multipliers);

  // The sustain stage begins after the decay, or at once when the gate closes earlier.
  if (envelope.segment != last_segment) {
    // Remembering the index makes the trigger fire on entry to segment 4, not on every block spent
    // there.
    last_segment = static_cast<uint32_t>(envelope.segment);
    if (envelope.segment == sustain_segment)
      s.fire(b::trig_out);
  }
}
