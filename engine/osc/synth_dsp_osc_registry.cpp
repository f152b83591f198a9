// The oscillator registry: one row per oscillator model.
// Each model is the class synth_dsp_osc_<key>, named after its catalogue key
// (metapatch_osc::<key>), in engine/osc/<family>/synth_dsp_osc_<key>.h (+ .cpp). Helpers shared
// within a family have a file of their own there; DSP primitives shared across families live in
// engine/dsp/.

#include "engine/dsp/dsp_sine_tables.h"
#include "engine/osc/synth_dsp_osc_factory.h"

#include "engine/osc/basic/synth_dsp_osc_sawtooth.h"
#include "engine/osc/basic/synth_dsp_osc_sine.h"
#include "engine/osc/basic/synth_dsp_osc_square.h"
#include "engine/osc/basic/synth_dsp_osc_triangle.h"
#include "engine/osc/basic/synth_dsp_osc_va.h"
#include "engine/osc/composite/synth_dsp_osc_bagpipe.h"
#include "engine/osc/composite/synth_dsp_osc_corroboree.h"
#include "engine/osc/composite/synth_dsp_osc_electrofuse.h"
#include "engine/osc/composite/synth_dsp_osc_melodica.h"
#include "engine/osc/composite/synth_dsp_osc_meow.h"
#include "engine/osc/exciter/synth_dsp_osc_bow.h"
#include "engine/osc/exciter/synth_dsp_osc_strike.h"
#include "engine/osc/exciter/synth_dsp_osc_wind.h"
#include "engine/osc/organ/synth_dsp_osc_tonewheel_organ.h"
#include "engine/osc/physical/synth_dsp_osc_bass_brass.h"
#include "engine/osc/physical/synth_dsp_osc_brass.h"
#include "engine/osc/physical/synth_dsp_osc_cylysax.h"
#include "engine/osc/physical/synth_dsp_osc_flute.h"
#include "engine/osc/physical/synth_dsp_osc_pocketsax.h"
#include "engine/osc/physical/synth_dsp_osc_windora.h"
#include "engine/osc/resonator/synth_dsp_osc_modal_resonator.h"
#include "engine/osc/resonator/synth_dsp_osc_string_resonator.h"
#include "engine/osc/tressel/synth_dsp_osc_noise.h"
#include "engine/osc/tressel/synth_dsp_osc_tressel_bell.h"
#include "engine/osc/tressel/synth_dsp_osc_tressel_blow.h"
#include "engine/osc/tressel/synth_dsp_osc_tressel_bowd.h"
#include "engine/osc/tressel/synth_dsp_osc_tressel_buzz.h"
#include "engine/osc/tressel/synth_dsp_osc_tressel_clkn.h"
#include "engine/osc/tressel/synth_dsp_osc_tressel_clou.h"
#include "engine/osc/tressel/synth_dsp_osc_tressel_csaw.h"
#include "engine/osc/tressel/synth_dsp_osc_tressel_cymb.h"
#include "engine/osc/tressel/synth_dsp_osc_tressel_drum.h"
#include "engine/osc/tressel/synth_dsp_osc_tressel_flut.h"
#include "engine/osc/tressel/synth_dsp_osc_tressel_fm.h"
#include "engine/osc/tressel/synth_dsp_osc_tressel_fold.h"
#include "engine/osc/tressel/synth_dsp_osc_tressel_harm.h"
#include "engine/osc/tressel/synth_dsp_osc_tressel_kick.h"
#include "engine/osc/tressel/synth_dsp_osc_tressel_morph.h"
#include "engine/osc/tressel/synth_dsp_osc_tressel_nois.h"
#include "engine/osc/tressel/synth_dsp_osc_tressel_pluk.h"
#include "engine/osc/tressel/synth_dsp_osc_tressel_prtc.h"
#include "engine/osc/tressel/synth_dsp_osc_tressel_qpsk.h"
#include "engine/osc/tressel/synth_dsp_osc_tressel_sawcomb.h"
#include "engine/osc/tressel/synth_dsp_osc_tressel_sawsqr.h"
#include "engine/osc/tressel/synth_dsp_osc_tressel_sawswarm.h"
#include "engine/osc/tressel/synth_dsp_osc_tressel_snar.h"
#include "engine/osc/tressel/synth_dsp_osc_tressel_sub.h"
#include "engine/osc/tressel/synth_dsp_osc_tressel_sync.h"
#include "engine/osc/tressel/synth_dsp_osc_tressel_toy.h"
#include "engine/osc/tressel/synth_dsp_osc_tressel_twnq.h"
#include "engine/osc/tressel/synth_dsp_osc_tressel_vfof.h"
#include "engine/osc/tressel/synth_dsp_osc_tressel_vosm.h"
#include "engine/osc/tressel/synth_dsp_osc_tressel_vowl.h"
#include "engine/osc/tressel/synth_dsp_osc_tressel_wlin.h"
#include "engine/osc/tressel/synth_dsp_osc_tressel_wmap.h"
#include "engine/osc/tressel/synth_dsp_osc_tressel_wtbl.h"
#include "engine/osc/tressel/synth_dsp_osc_tressel_wtx4.h"
#include "engine/osc/tressel/synth_dsp_osc_tressel_x3.h"
#include "engine/osc/tressel/synth_dsp_osc_tressel_zpdf.h"
#include "engine/voice/synth_dsp_registry.h"
#include "patch/metapatch_modules.h"

namespace {

// The lambda runs at compile time, so the finished registry is a constant: no start-up code fills
// it, and a lookup cannot come before its initialisation.
constexpr synth_dsp_registry<synth_dsp_osc> registry = [] {
  namespace o = metapatch_osc;
  // The registry is filled as a local object and becomes constant only when it is returned, which
  // is why rows can still be added here.
  synth_dsp_registry<synth_dsp_osc> r;
  // Each row ties a class to the ordinal constant of the same key. The two halves are written
  // separately, so a row that pairs a class with another key's constant can still compile and
  // would select the wrong model. To add a model, include its header above and add its row here.
  r.add<synth_dsp_osc_bow>(o::bow);
  r.add<synth_dsp_osc_wind>(o::wind);
  r.add<synth_dsp_osc_strike>(o::strike);
  // This model and tressel_nois in the next row are separate classes with separate ordinals,
  // although their names are close and both headers lie in the tressel directory.
  r.add<synth_dsp_osc_noise>(o::noise);
  r.add<synth_dsp_osc_tressel_nois>(o::tressel_nois);
  r.add<synth_dsp_osc_tressel_twnq>(o::tressel_twnq);
  r.add<synth_dsp_osc_tressel_clkn>(o::tressel_clkn);
  r.add<synth_dsp_osc_tressel_clou>(o::tressel_clou);
  r.add<synth_dsp_osc_tressel_prtc>(o::tressel_prtc);
  r.add<synth_dsp_osc_tressel_qpsk>(o::tressel_qpsk);
  r.add<synth_dsp_osc_tressel_toy>(o::tressel_toy);
  // Rows do not follow the directories: this composite model stands between the tressel noises and
  // the resonators. The rows for ordinals 13, 14 and 15 (modal resonator, string resonator,
  // Windora) are also the thirteenth to fifteenth, so a new row fits best at its ordinal's place.
  r.add<synth_dsp_osc_corroboree>(o::corroboree);
  r.add<synth_dsp_osc_modal_resonator>(o::modal_resonator);
  // This model and Windora keep their delay lines in the slot's data buffer and bind them in
  // setup. Both need a buffer of synth_dsp_osc_buffer_size bytes that stays in place as long as
  // the model runs; the modal resonator overrides no setup.
  r.add<synth_dsp_osc_string_resonator>(o::string_resonator);
  r.add<synth_dsp_osc_windora>(o::windora);
  r.add<synth_dsp_osc_brass>(o::brass);
  r.add<synth_dsp_osc_bass_brass>(o::bass_brass);
  r.add<synth_dsp_osc_flute>(o::flute);
  r.add<synth_dsp_osc_pocketsax>(o::pocketsax);
  r.add<synth_dsp_osc_cylysax>(o::cylysax);
  r.add<synth_dsp_osc_tressel_pluk>(o::tressel_pluk);
  // The tressel bowd and flut models are not variants selected inside bow and flute: each has a
  // class, a header and an ordinal of its own.
  r.add<synth_dsp_osc_tressel_bowd>(o::tressel_bowd);
  r.add<synth_dsp_osc_tressel_blow>(o::tressel_blow);
  r.add<synth_dsp_osc_tressel_flut>(o::tressel_flut);
  r.add<synth_dsp_osc_tonewheel_organ>(o::tonewheel_organ);
  r.add<synth_dsp_osc_melodica>(o::melodica);
  r.add<synth_dsp_osc_bagpipe>(o::bagpipe);
  r.add<synth_dsp_osc_electrofuse>(o::electrofuse);
  r.add<synth_dsp_osc_tressel_bell>(o::tressel_bell);
  r.add<synth_dsp_osc_tressel_drum>(o::tressel_drum);
  r.add<synth_dsp_osc_tressel_kick>(o::tressel_kick);
  r.add<synth_dsp_osc_tressel_cymb>(o::tressel_cymb);
  r.add<synth_dsp_osc_tressel_snar>(o::tressel_snar);
  // The five basic waveforms take their classes from the headers in engine/osc/basic.
  r.add<synth_dsp_osc_sine>(o::sine);
  r.add<synth_dsp_osc_triangle>(o::triangle);
  r.add<synth_dsp_osc_square>(o::square);
  r.add<synth_dsp_osc_sawtooth>(o::sawtooth);
  r.add<synth_dsp_osc_va>(o::va);
  r.add<synth_dsp_osc_tressel_sub>(o::tressel_sub);
  r.add<synth_dsp_osc_tressel_csaw>(o::tressel_csaw);
  r.add<synth_dsp_osc_tressel_morph>(o::tressel_morph);
  r.add<synth_dsp_osc_tressel_sawsqr>(o::tressel_sawsqr);
  r.add<synth_dsp_osc_tressel_fold>(o::tressel_fold);
  r.add<synth_dsp_osc_tressel_sync>(o::tressel_sync);
  r.add<synth_dsp_osc_tressel_x3>(o::tressel_x3);
  r.add<synth_dsp_osc_tressel_sawswarm>(o::tressel_sawswarm);
  r.add<synth_dsp_osc_tressel_sawcomb>(o::tressel_sawcomb);
  r.add<synth_dsp_osc_tressel_buzz>(o::tressel_buzz);
  r.add<synth_dsp_osc_tressel_vosm>(o::tressel_vosm);
  r.add<synth_dsp_osc_tressel_vowl>(o::tressel_vowl);
  r.add<synth_dsp_osc_tressel_vfof>(o::tressel_vfof);
  r.add<synth_dsp_osc_tressel_harm>(o::tressel_harm);
  r.add<synth_dsp_osc_tressel_fm>(o::tressel_fm);
  r.add<synth_dsp_osc_meow>(o::meow);
  r.add<synth_dsp_osc_tressel_zpdf>(o::tressel_zpdf);
  r.add<synth_dsp_osc_tressel_wtbl>(o::tressel_wtbl);
  r.add<synth_dsp_osc_tressel_wmap>(o::tressel_wmap);
  r.add<synth_dsp_osc_tressel_wlin>(o::tressel_wlin);
  // Row 59, the last: the count agrees with the ordinals 1..59 that the factory header promises.
  // The replicant, 60, has no row because it must construct nothing.
  r.add<synth_dsp_osc_tressel_wtx4>(o::tressel_wtx4);
  return r;
}();

} // namespace

// The type is handed on whole, so the header's rule that only the low 8 bits count has to be met
// inside the registry's make. The same holds for the null result of an ordinal without a model,
// which callers must expect.
synth_dsp_osc* synth_dsp_make_osc(uint32_t type, uint8_t* obj, uint8_t* data) {
  return registry.make(type, obj, data);
}
