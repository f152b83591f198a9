#include "engine/mod/envelope/synth_dsp_mod_slow_env.h"

namespace {

// Eight times slower: 2 ms .. 8 s per segment becomes 16 ms .. 64 s.
constexpr float slow_multipliers[dsp_envelope::max_segments] = {0.125f, 0.125f, 0.125f, 0.125f,
                                                                 0.125f, 0.125f, 0.125f, 0.125f};

} // namespace

void synth_dsp_mod_slow_env::process(synth_dsp_mod_process_param_t& p) { run(p, slow_multipliers); }
