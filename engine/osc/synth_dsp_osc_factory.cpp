// The oscillator factory: builds a model in place in a slot's instance area.

#include "engine/osc/synth_dsp_osc_factory.h"

#include "engine/osc/synth_dsp_osc_basic.h"
#include "engine/osc/synth_dsp_osc_va.h"
#include "patch/metapatch_modules.h"

#include <new>

namespace {

// Constructs T inside the slot's memory, so nothing is allocated and the pointer must not be
// passed to delete. The constructor runs before setup, which may then rely on the members' initial
// values.
template <class T>
synth_dsp_osc* build(uint8_t* obj, uint8_t* data) {
  static_assert(synth_dsp_osc_fits<T>, "oscillator model larger than its slot's instance area");
  synth_dsp_osc* osc = new (obj) T();
  osc->setup(data);
  return osc;
}

} // namespace

// Only the low byte selects the model: a type of 0x101 builds the same model as 1.
synth_dsp_osc* synth_dsp_make_osc(uint32_t type, uint8_t* obj, uint8_t* data) {
  switch (type & 0xFF) {
  case metapatch_osc::sine:
    return build<synth_dsp_osc_sine>(obj, data);
  case metapatch_osc::triangle:
    return build<synth_dsp_osc_triangle>(obj, data);
  case metapatch_osc::square:
    return build<synth_dsp_osc_square>(obj, data);
  case metapatch_osc::sawtooth:
    return build<synth_dsp_osc_sawtooth>(obj, data);
  case metapatch_osc::va:
    return build<synth_dsp_osc_va>(obj, data);
  default:
    return nullptr;
  }
}
