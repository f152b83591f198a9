// The effect registry (one row per effect kind) and the pitch functions effects share.

#include "engine/dsp/dsp_pitch_tables.h"
#include "engine/fx/synth_dsp_fx_factory.h"

#include "engine/dsp/dsp_math.h"
#include "engine/fx/crossfade/synth_dsp_fx_cmpmod.h"
#include "engine/fx/crossfade/synth_dsp_fx_crossfader.h"
#include "engine/fx/crossfade/synth_dsp_fx_crossfader_drive.h"
#include "engine/fx/crossfade/synth_dsp_fx_crossfolder.h"
#include "engine/fx/crossfade/synth_dsp_fx_ringmod.h"
#include "engine/fx/crossfade/synth_dsp_fx_xormod.h"
#include "engine/fx/delay/synth_dsp_fx_comb_filter.h"
#include "engine/fx/delay/synth_dsp_fx_delay.h"
#include "engine/fx/delay/synth_dsp_fx_delay_sync.h"
#include "engine/fx/delay/synth_dsp_fx_pingpong_delay.h"
#include "engine/fx/delay/synth_dsp_fx_pingpong_delay_sync.h"
#include "engine/fx/drive/synth_dsp_fx_drive.h"
#include "engine/fx/drive/synth_dsp_fx_vca.h"
#include "engine/fx/dynamics/synth_dsp_fx_booster.h"
#include "engine/fx/dynamics/synth_dsp_fx_compressor.h"
#include "engine/fx/dynamics/synth_dsp_fx_noise_gate.h"
#include "engine/fx/filter/synth_dsp_fx_filter_bank.h"
#include "engine/fx/filter/synth_dsp_fx_filter_ladder.h"
#include "engine/fx/filter/synth_dsp_fx_filter_svf.h"
#include "engine/fx/filter/synth_dsp_fx_formant_filter.h"
#include "engine/fx/fm/synth_dsp_fx_fm_operator.h"
#include "engine/fx/granular/synth_dsp_fx_granular_processor.h"
#include "engine/fx/modulation/synth_dsp_fx_chorus.h"
#include "engine/fx/modulation/synth_dsp_fx_phaser.h"
#include "engine/fx/pitch/synth_dsp_fx_pitch_shifter.h"
#include "engine/fx/resonator/synth_dsp_fx_modal_resonator.h"
#include "engine/fx/resonator/synth_dsp_fx_snare_drum.h"
#include "engine/fx/resonator/synth_dsp_fx_string_resonator.h"
#include "engine/fx/reverb/synth_dsp_fx_reverb.h"
#include "engine/fx/rotary/synth_dsp_fx_rotary_speaker.h"
#include "engine/fx/rotary/synth_dsp_fx_rotary_speaker_stereo.h"
#include "engine/fx/tone/synth_dsp_fx_bitcrusher.h"
#include "engine/fx/tone/synth_dsp_fx_saturating_amplifier.h"
#include "engine/fx/tone/synth_dsp_fx_simple_eq.h"
#include "engine/fx/tone/synth_dsp_fx_tremolo.h"
#include "engine/voice/synth_dsp_registry.h"
#include "patch/metapatch_modules.h"

namespace {

// Built by a lambda at compile time, so the table is constant data and needs no start-up code.
// Each row ties an ordinal from metapatch_fx to the class built for it; a new effect needs its
// header included above and a row here.
constexpr synth_dsp_registry<synth_dsp_fx> registry = [] {
  namespace f = metapatch_fx;
  synth_dsp_registry<synth_dsp_fx> r;
  r.add<synth_dsp_fx_modal_resonator>(f::modal_resonator);
  r.add<synth_dsp_fx_string_resonator>(f::string_resonator);
  r.add<synth_dsp_fx_snare_drum>(f::snare_drum);
  r.add<synth_dsp_fx_formant_filter>(f::formant_filter);
  r.add<synth_dsp_fx_comb_filter>(f::comb_filter);
  r.add<synth_dsp_fx_filter_bank>(f::filter_bank);
  r.add<synth_dsp_fx_filter_svf>(f::filter_svf);
  r.add<synth_dsp_fx_filter_ladder>(f::filter_ladder);
  r.add<synth_dsp_fx_simple_eq>(f::simple_eq);
  r.add<synth_dsp_fx_vca>(f::vca);
  r.add<synth_dsp_fx_tremolo>(f::tremolo);
  r.add<synth_dsp_fx_noise_gate>(f::noise_gate);
  r.add<synth_dsp_fx_compressor>(f::compressor);
  r.add<synth_dsp_fx_booster>(f::booster);
  r.add<synth_dsp_fx_crossfader>(f::crossfader);
  r.add<synth_dsp_fx_crossfader_drive>(f::crossfader_drive);
  r.add<synth_dsp_fx_rotary_speaker_stereo>(f::rotary_speaker_stereo);
  r.add<synth_dsp_fx_saturating_amplifier>(f::saturating_amplifier);
  r.add<synth_dsp_fx_drive>(f::drive);
  r.add<synth_dsp_fx_bitcrusher>(f::bitcrusher);
  r.add<synth_dsp_fx_crossfolder>(f::crossfolder);
  r.add<synth_dsp_fx_ringmod>(f::ringmod);
  r.add<synth_dsp_fx_xormod>(f::xormod);
  r.add<synth_dsp_fx_cmpmod>(f::cmpmod);
  r.add<synth_dsp_fx_chorus>(f::chorus);
  r.add<synth_dsp_fx_phaser>(f::phaser);
  r.add<synth_dsp_fx_pitch_shifter>(f::pitch_shifter);
  r.add<synth_dsp_fx_rotary_speaker>(f::rotary_speaker);
  r.add<synth_dsp_fx_fm_operator>(f::fm_operator);
  r.add<synth_dsp_fx_delay>(f::delay);
  r.add<synth_dsp_fx_delay_sync>(f::delay_sync);
  r.add<synth_dsp_fx_pingpong_delay>(f::pingpong_delay);
  r.add<synth_dsp_fx_pingpong_delay_sync>(f::pingpong_delay_sync);
  r.add<synth_dsp_fx_reverb>(f::reverb);
  r.add<synth_dsp_fx_granular_processor>(f::granular_processor);
  return r;
}();

} // namespace

// The arguments go through unchecked; the low 8 bits of type and the null result for ordinals
// without a row are left to the registry. Null is a normal result, so the caller must test for it.
synth_dsp_fx* synth_dsp_make_fx(uint32_t type, uint8_t* obj, uint8_t* data) {
  return registry.make(type, obj, data);
}

// Adds in semitones and clamps only the sum, so an intermediate value may leave the range. Note 60
// with a decoded semitone value of 67 and a fine offset of 0.5 gives 60 + 3 + 0.5 = 63.5.
float synth_dsp_fx_pitch(uint8_t source, uint8_t semitone, uint8_t fine, const synth_dsp_fx_process_param_t& param) {
  // The check keeps the source byte inside note_sources; any value from the count up uses the
  // fixed-note entry.
  const float n = param.note_sources[source < synth_dsp_note_source_count ? source : synth_dsp_note_fixed];
  const float p = n + (synth_dsp_param_value(semitone, param.slots) - 64.0f) + synth_dsp_bipolar_byte(fine, param.slots);
  // Note 120 with a semitone value of 127 sums to 183 and is held at 127.
  return dsp_clamp(p, 1.0f, 127.0f);
}

// Turns cutoff and key tracking into one position on a 0..127 semitone scale, then looks up the
// frequency in two tables, one for the whole semitone and one for its 1/256 steps. The entries are
// multiplied because adding pitch means multiplying frequency.
float synth_dsp_fx_cutoff(uint8_t cutoff, uint8_t keyfollow, const synth_dsp_fx_process_param_t& param) {
  const float played = param.note_sources[synth_dsp_note_pitch];
  const float c = synth_dsp_unipolar_byte(cutoff, param.slots);
  const float k = synth_dsp_bipolar_byte(keyfollow, param.slots);
  // With k = 1, a note 12 semitones above the reference adds 12 / 128 = 0.09375, which is 11.9
  // semitones after the scaling by 127. The clamp also bounds the table index, as m cannot leave
  // 0..127.
  const float x = dsp_clamp(c + k * (played - param.keyfollow_reference) / 128.0f, 0.0f, 1.0f);
  const float m = 127.0f * x;
  const size_t n = static_cast<size_t>(m);
  // For x = 0.5, m is 63.5, so n is 63 and f is 128. At x = 1, n is 127 and f is 0.
  const size_t f = static_cast<size_t>(256.0f * (m - static_cast<float>(n)));
  return 3.0f * dsp_osc_lut_note_increment[n] * dsp_osc_lut_semitone_fraction[f < 255 ? f : 255];
}
