// The oscillator registry: one row per oscillator model.
// Each model is the class synth_dsp_osc_<key>, named after its catalogue key
// (metapatch_osc::<key>), in engine/osc/<family>/synth_dsp_osc_<key>.h (+ .cpp). Helpers shared
// within a family have a file of their own there; DSP primitives shared across families live in
// engine/dsp/.

#include "engine/osc/synth_dsp_osc_factory.h"

#include "engine/osc/basic/synth_dsp_osc_sawtooth.h"
#include "engine/osc/basic/synth_dsp_osc_sine.h"
#include "engine/osc/basic/synth_dsp_osc_square.h"
#include "engine/osc/basic/synth_dsp_osc_triangle.h"
#include "engine/osc/basic/synth_dsp_osc_va.h"
#include "engine/osc/exciter/synth_dsp_osc_bow.h"
#include "engine/osc/exciter/synth_dsp_osc_strike.h"
#include "engine/osc/exciter/synth_dsp_osc_wind.h"
#include "engine/osc/resonator/synth_dsp_osc_modal_resonator.h"
#include "engine/osc/resonator/synth_dsp_osc_string_resonator.h"
#include "engine/voice/synth_dsp_registry.h"
#include "patch/metapatch_modules.h"

namespace {

constexpr synth_dsp_registry<synth_dsp_osc> registry = [] {
  namespace o = metapatch_osc;
  synth_dsp_registry<synth_dsp_osc> r;
  r.add<synth_dsp_osc_bow>(o::bow);
  r.add<synth_dsp_osc_wind>(o::wind);
  r.add<synth_dsp_osc_strike>(o::strike);
  r.add<synth_dsp_osc_modal_resonator>(o::modal_resonator);
  r.add<synth_dsp_osc_string_resonator>(o::string_resonator);
  r.add<synth_dsp_osc_sine>(o::sine);
  r.add<synth_dsp_osc_triangle>(o::triangle);
  r.add<synth_dsp_osc_square>(o::square);
  r.add<synth_dsp_osc_sawtooth>(o::sawtooth);
  r.add<synth_dsp_osc_va>(o::va);
  return r;
}();

} // namespace

synth_dsp_osc* synth_dsp_make_osc(uint32_t type, uint8_t* obj, uint8_t* data) {
  return registry.make(type, obj, data);
}
