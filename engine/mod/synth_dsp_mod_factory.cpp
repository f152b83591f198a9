// The modulator factory: builds a modulator in place in a slot's instance area.

#include "engine/mod/synth_dsp_mod_factory.h"

#include "engine/mod/synth_dsp_mod_cellular_automaton.h"
#include "engine/mod/synth_dsp_mod_chaos.h"
#include "engine/mod/synth_dsp_mod_combine.h"
#include "engine/mod/synth_dsp_mod_envelope.h"
#include "engine/mod/synth_dsp_mod_follower.h"
#include "engine/mod/synth_dsp_mod_lfo.h"
#include "engine/mod/synth_dsp_mod_logic.h"
#include "engine/mod/synth_dsp_mod_physics.h"
#include "engine/mod/synth_dsp_mod_react.h"
#include "engine/mod/synth_dsp_mod_sequencer.h"
#include "engine/mod/synth_dsp_mod_shape.h"
#include "patch/metapatch_modules.h"

#include <new>

namespace {

// Constructs T in memory the caller owns, so nothing is allocated and the returned pointer must
// not be passed to delete. Whatever the area held before is overwritten without its destructor
// being run.
template <class T>
synth_dsp_mod* build(uint8_t* obj, uint8_t* data) {
  // Placement new does not check the room at obj, so a class that outgrew the area would write
  // past it. The test runs at compile time for each class named in the switch below.
  static_assert(synth_dsp_mod_fits<T>, "modulator larger than its slot's instance area");
  // The new object starts from its member initialisers, not from what the slot held before. A
  // fresh smooth, for example, has its glide and its exponential state at 0 and approaches its
  // input from there unless a reset trigger fires.
  synth_dsp_mod* mod = new (obj) T();
  // Setup must follow construction: run earlier, it would act on an object that does not exist
  // yet, and the initialisers would overwrite what it stored.
  mod->setup(data);
  return mod;
}

} // namespace

// Each case instantiates build for one class, so the choice of type happens here and later calls
// go through the base pointer. A new kind needs its own case, or it falls to the default and gives
// null.
synth_dsp_mod* synth_dsp_make_mod(uint32_t type, uint8_t* obj, uint8_t* data) {
  namespace m = metapatch_mod;
  // Only the low 8 bits select the kind: 0x105 selects the same case as 5, and 0x100 the same as
  // 0.
  switch (type & 0xFF) {
  case m::lfo_simple:
    return build<synth_dsp_mod_lfo_simple>(obj, data);
  case m::lfo:
    return build<synth_dsp_mod_lfo>(obj, data);
  case m::slow_lfo:
    return build<synth_dsp_mod_slow_lfo>(obj, data);
  case m::lfo_sync:
    return build<synth_dsp_mod_lfo_sync>(obj, data);
  case m::env_simple:
    return build<synth_dsp_mod_env_simple>(obj, data);
  case m::env:
    return build<synth_dsp_mod_env>(obj, data);
  case m::slow_env:
    return build<synth_dsp_mod_slow_env>(obj, data);
  // The class here is named synth_dsp_mod_sequencer, without the "step" of its key.
  case m::stepsequencer:
    return build<synth_dsp_mod_sequencer>(obj, data);
  case m::euclidean_sequencer:
    return build<synth_dsp_mod_euclidean_sequencer>(obj, data);
  case m::hexadecimal_sequencer:
    return build<synth_dsp_mod_hexadecimal_sequencer>(obj, data);
  case m::envelope_follower:
    return build<synth_dsp_mod_envelope_follower>(obj, data);
  case m::timbre_follower:
    return build<synth_dsp_mod_timbre_follower>(obj, data);
  case m::drum_trigger:
    return build<synth_dsp_mod_drum_trigger>(obj, data);
  case m::xform:
    return build<synth_dsp_mod_xform>(obj, data);
  case m::curve:
    return build<synth_dsp_mod_curve>(obj, data);
  case m::quantize:
    return build<synth_dsp_mod_quantize>(obj, data);
  case m::polarize:
    return build<synth_dsp_mod_polarize>(obj, data);
  case m::smooth:
    return build<synth_dsp_mod_smooth>(obj, data);
  case m::accumulate:
    return build<synth_dsp_mod_accumulate>(obj, data);
  case m::lut16:
    return build<synth_dsp_mod_lut16>(obj, data);
  case m::bouncing_ball:
    return build<synth_dsp_mod_bouncing_ball>(obj, data);
  case m::bouncing_balls:
    return build<synth_dsp_mod_bouncing_balls>(obj, data);
  case m::spring_damper:
    return build<synth_dsp_mod_spring_damper>(obj, data);
  case m::logistic_map:
    return build<synth_dsp_mod_logistic_map>(obj, data);
  case m::tent_map:
    return build<synth_dsp_mod_tent_map>(obj, data);
  case m::circle_map:
    return build<synth_dsp_mod_circle_map>(obj, data);
  case m::chaotic_map:
    return build<synth_dsp_mod_chaotic_map>(obj, data);
  case m::cellular_automaton:
    return build<synth_dsp_mod_cellular_automaton>(obj, data);
  case m::gate_combinator:
    return build<synth_dsp_mod_gate_combinator>(obj, data);
  case m::trigger_combinator:
    return build<synth_dsp_mod_trigger_combinator>(obj, data);
  case m::gate2trig:
    return build<synth_dsp_mod_gate2trig>(obj, data);
  case m::gate_delay:
    return build<synth_dsp_mod_gate_delay>(obj, data);
  case m::trigger_delay:
    return build<synth_dsp_mod_trigger_delay>(obj, data);
  case m::impulse:
    return build<synth_dsp_mod_impulse>(obj, data);
  case m::count:
    return build<synth_dsp_mod_count>(obj, data);
  case m::time:
    return build<synth_dsp_mod_time>(obj, data);
  case m::delay:
    return build<synth_dsp_mod_delay>(obj, data);
  case m::latch:
    return build<synth_dsp_mod_latch>(obj, data);
  case m::min:
    return build<synth_dsp_mod_min>(obj, data);
  case m::max:
    return build<synth_dsp_mod_max>(obj, data);
  case m::compare:
    return build<synth_dsp_mod_compare>(obj, data);
  case m::clamp:
    return build<synth_dsp_mod_clamp>(obj, data);
  case m::wrap:
    return build<synth_dsp_mod_wrap>(obj, data);
  case m::fold:
    return build<synth_dsp_mod_fold>(obj, data);
  case m::lerp:
    return build<synth_dsp_mod_lerp>(obj, data);
  case m::morph:
    return build<synth_dsp_mod_morph>(obj, data);
  case m::calculate:
    return build<synth_dsp_mod_calculate>(obj, data);
  // Returning before any build call leaves obj and data untouched, so the caller must test for
  // null before using the result.
  default:
    return nullptr;
  }
}
