// The modulator registry: one row per modulator kind.
// Each kind is the class synth_dsp_mod_<key>, named after its catalogue key (metapatch_mod::<key>),
// in engine/mod/<family>/synth_dsp_mod_<key>.h (+ .cpp). Helpers shared within a family have a
// file of their own there; rules and tables shared by all kinds are synth_dsp_mod_rules.* and
// synth_dsp_mod_tables.*.

#include "engine/mod/synth_dsp_mod_factory.h"

#include "engine/mod/chaos/synth_dsp_mod_cellular_automaton.h"
#include "engine/mod/chaos/synth_dsp_mod_chaotic_map.h"
#include "engine/mod/chaos/synth_dsp_mod_circle_map.h"
#include "engine/mod/chaos/synth_dsp_mod_logistic_map.h"
#include "engine/mod/chaos/synth_dsp_mod_tent_map.h"
#include "engine/mod/combine/synth_dsp_mod_calculate.h"
#include "engine/mod/combine/synth_dsp_mod_clamp.h"
#include "engine/mod/combine/synth_dsp_mod_fold.h"
#include "engine/mod/combine/synth_dsp_mod_lerp.h"
#include "engine/mod/combine/synth_dsp_mod_morph.h"
#include "engine/mod/combine/synth_dsp_mod_wrap.h"
#include "engine/mod/delay/synth_dsp_mod_delay.h"
#include "engine/mod/delay/synth_dsp_mod_gate_delay.h"
#include "engine/mod/delay/synth_dsp_mod_trigger_delay.h"
#include "engine/mod/envelope/synth_dsp_mod_env.h"
#include "engine/mod/envelope/synth_dsp_mod_env_simple.h"
#include "engine/mod/envelope/synth_dsp_mod_impulse.h"
#include "engine/mod/envelope/synth_dsp_mod_slow_env.h"
#include "engine/mod/envelope/synth_dsp_mod_time.h"
#include "engine/mod/follower/synth_dsp_mod_drum_trigger.h"
#include "engine/mod/follower/synth_dsp_mod_envelope_follower.h"
#include "engine/mod/follower/synth_dsp_mod_timbre_follower.h"
#include "engine/mod/hold/synth_dsp_mod_latch.h"
#include "engine/mod/hold/synth_dsp_mod_max.h"
#include "engine/mod/hold/synth_dsp_mod_min.h"
#include "engine/mod/lfo/synth_dsp_mod_lfo.h"
#include "engine/mod/lfo/synth_dsp_mod_lfo_simple.h"
#include "engine/mod/lfo/synth_dsp_mod_lfo_sync.h"
#include "engine/mod/lfo/synth_dsp_mod_slow_lfo.h"
#include "engine/mod/logic/synth_dsp_mod_compare.h"
#include "engine/mod/logic/synth_dsp_mod_gate2trig.h"
#include "engine/mod/logic/synth_dsp_mod_gate_combinator.h"
#include "engine/mod/logic/synth_dsp_mod_trigger_combinator.h"
#include "engine/mod/physics/synth_dsp_mod_bouncing_ball.h"
#include "engine/mod/physics/synth_dsp_mod_bouncing_balls.h"
#include "engine/mod/physics/synth_dsp_mod_spring_damper.h"
#include "engine/mod/sequencer/synth_dsp_mod_count.h"
#include "engine/mod/sequencer/synth_dsp_mod_euclidean_sequencer.h"
#include "engine/mod/sequencer/synth_dsp_mod_hexadecimal_sequencer.h"
#include "engine/mod/sequencer/synth_dsp_mod_lut16.h"
#include "engine/mod/sequencer/synth_dsp_mod_stepsequencer.h"
#include "engine/mod/shape/synth_dsp_mod_accumulate.h"
#include "engine/mod/shape/synth_dsp_mod_curve.h"
#include "engine/mod/shape/synth_dsp_mod_polarize.h"
#include "engine/mod/shape/synth_dsp_mod_quantize.h"
#include "engine/mod/shape/synth_dsp_mod_smooth.h"
#include "engine/mod/shape/synth_dsp_mod_xform.h"
#include "engine/voice/synth_dsp_registry.h"
#include "patch/metapatch_modules.h"

namespace {

// The lambda is called on the spot and its result is a constexpr object, so the whole table is
// worked out by the compiler. No start-up code fills it, which means that synth_dsp_make_mod does
// not depend on the order in which static objects are initialised. A row that cannot be evaluated
// at compile time stops the build.
constexpr synth_dsp_registry<synth_dsp_mod> registry = [] {
  namespace m = metapatch_mod;
  // Rows can be added only to this local; once returned, the registry is constant and can be read
  // without locking.
  synth_dsp_registry<synth_dsp_mod> r;
  // Each row ties a class to the ordinal that selects it. The two are written separately, so a row
  // that pairs a class with another kind's key still compiles; keep the class suffix and the key
  // identical. A new kind needs its header included above and one row here.
  r.add<synth_dsp_mod_lfo_simple>(m::lfo_simple);
  r.add<synth_dsp_mod_lfo>(m::lfo);
  r.add<synth_dsp_mod_slow_lfo>(m::slow_lfo);
  r.add<synth_dsp_mod_lfo_sync>(m::lfo_sync);
  r.add<synth_dsp_mod_env_simple>(m::env_simple);
  r.add<synth_dsp_mod_env>(m::env);
  r.add<synth_dsp_mod_slow_env>(m::slow_env);
  r.add<synth_dsp_mod_stepsequencer>(m::stepsequencer);
  r.add<synth_dsp_mod_euclidean_sequencer>(m::euclidean_sequencer);
  r.add<synth_dsp_mod_hexadecimal_sequencer>(m::hexadecimal_sequencer);
  // The three followers read audio blocks, unlike the shaping kinds xform and smooth below, which
  // take their input from the value sources.
  r.add<synth_dsp_mod_envelope_follower>(m::envelope_follower);
  r.add<synth_dsp_mod_timbre_follower>(m::timbre_follower);
  r.add<synth_dsp_mod_drum_trigger>(m::drum_trigger);
  r.add<synth_dsp_mod_xform>(m::xform);
  r.add<synth_dsp_mod_curve>(m::curve);
  r.add<synth_dsp_mod_quantize>(m::quantize);
  r.add<synth_dsp_mod_polarize>(m::polarize);
  r.add<synth_dsp_mod_smooth>(m::smooth);
  r.add<synth_dsp_mod_accumulate>(m::accumulate);
  // Rows are not grouped strictly by family folder: lut16 follows the shape kinds here, but its
  // header is in the sequencer folder.
  r.add<synth_dsp_mod_lut16>(m::lut16);
  r.add<synth_dsp_mod_bouncing_ball>(m::bouncing_ball);
  r.add<synth_dsp_mod_bouncing_balls>(m::bouncing_balls);
  r.add<synth_dsp_mod_spring_damper>(m::spring_damper);
  r.add<synth_dsp_mod_logistic_map>(m::logistic_map);
  r.add<synth_dsp_mod_tent_map>(m::tent_map);
  r.add<synth_dsp_mod_circle_map>(m::circle_map);
  r.add<synth_dsp_mod_chaotic_map>(m::chaotic_map);
  r.add<synth_dsp_mod_cellular_automaton>(m::cellular_automaton);
  // The gate and trigger kinds have near-identical names, so check both halves of a row when
  // editing these.
  r.add<synth_dsp_mod_gate_combinator>(m::gate_combinator);
  r.add<synth_dsp_mod_trigger_combinator>(m::trigger_combinator);
  r.add<synth_dsp_mod_gate2trig>(m::gate2trig);
  r.add<synth_dsp_mod_gate_delay>(m::gate_delay);
  r.add<synth_dsp_mod_trigger_delay>(m::trigger_delay);
  // Impulse and time come from the envelope folder, while count, between them, comes from the
  // sequencer folder.
  r.add<synth_dsp_mod_impulse>(m::impulse);
  r.add<synth_dsp_mod_count>(m::count);
  r.add<synth_dsp_mod_time>(m::time);
  r.add<synth_dsp_mod_delay>(m::delay);
  r.add<synth_dsp_mod_latch>(m::latch);
  // Min and max are in the hold folder with latch, not in the combine folder with clamp and wrap.
  r.add<synth_dsp_mod_min>(m::min);
  r.add<synth_dsp_mod_max>(m::max);
  r.add<synth_dsp_mod_compare>(m::compare);
  r.add<synth_dsp_mod_clamp>(m::clamp);
  r.add<synth_dsp_mod_wrap>(m::wrap);
  r.add<synth_dsp_mod_fold>(m::fold);
  r.add<synth_dsp_mod_lerp>(m::lerp);
  r.add<synth_dsp_mod_morph>(m::morph);
  r.add<synth_dsp_mod_calculate>(m::calculate);
  // The return value initialises the constant, so every row must stand above this line.
  return r;
}();

} // namespace

// No masking or range test happens at this point: the three arguments go to the registry unchanged
// and its result is returned as it is. That result can be null, so a caller must test it before
// use.
synth_dsp_mod* synth_dsp_make_mod(uint32_t type, uint8_t* obj, uint8_t* data) {
  return registry.make(type, obj, data);
}
