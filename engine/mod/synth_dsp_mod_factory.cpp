// The modulator factory: builds a modulator in place in a slot's instance area.

#include "engine/mod/synth_dsp_mod_factory.h"

#include "engine/mod/synth_dsp_mod_envelope.h"
#include "engine/mod/synth_dsp_mod_lfo.h"
#include "patch/metapatch_modules.h"

#include <new>

namespace {

template <class T>
synth_dsp_mod* build(uint8_t* obj, uint8_t* data) {
  static_assert(synth_dsp_mod_fits<T>, "modulator larger than its slot's instance area");
  synth_dsp_mod* mod = new (obj) T();
  mod->setup(data);
  return mod;
}

} // namespace

synth_dsp_mod* synth_dsp_make_mod(uint32_t type, uint8_t* obj, uint8_t* data) {
  namespace m = metapatch_mod;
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
  default:
    return nullptr;
  }
}
