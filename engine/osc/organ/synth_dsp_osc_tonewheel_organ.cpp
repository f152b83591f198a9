/*
 * Turns one parameter record into organ controls and has the tonewheel engine render one block
 * from them. The registration row and the custom drawbars are blended first, and the nine results
 * are then smoothed in the members, which carry over from block to block. The smoothing
 * coefficient is per block, so the glide time holds only when process runs once per block.
 */
#include "engine/osc/organ/synth_dsp_osc_tonewheel_organ.h"

#include "engine/dsp/dsp_math.h"
#include "engine/osc/synth_dsp_osc_factory.h"
#include "patch/metapatch_modules.h"

static_assert(synth_dsp_osc_fits<synth_dsp_osc_tonewheel_organ>);

void synth_dsp_osc_tonewheel_organ::process(synth_dsp_osc_process_param_t& param) {
  namespace b = metapatch_osc_tonewheel_organ_param;
  constexpr float c = dsp_one_pole_50ms_per_block;
  const uint8_t* record = param.record;
  const synth_dsp_slot_table_t* slots = param.slots;
  const float note = synth_dsp_osc_pitch(param);

  dsp_one_pole_step(preset, synth_dsp_unipolar_byte(record[b::preset], slots), c);
  dsp_one_pole_step(mix, synth_dsp_unipolar_byte(record[b::mix], slots), c);
  // Row r and the next (the last row stands alone at position 1), t of the way between them.
  constexpr size_t last_row = dsp_tonewheel_registration_count - 1;
  // A preset of 0.5 gives position 37.5: rows 37 and 38 at t = 0.5. At 1.0 both rows are 75 and t
  // is 0.
  const float position = static_cast<float>(last_row) * dsp_clamp(preset, 0.0f, 1.0f);
  const size_t r = static_cast<size_t>(position);
  const size_t r1 = r < last_row ? r + 1 : last_row;
  const float t = position - static_cast<float>(r);
  for (size_t k = 0; k < dsp_tonewheel_drawbar_count; ++k) {
    const float lower = dsp_tonewheel_registration(r, k);
    const float upper = dsp_tonewheel_registration(r1, k);
    // Positions 0..8 become 0..1 here, to match the custom bytes. A mix of 0 keeps the
    // registration, 1 replaces it.
    float v = (lower + (upper - lower) * t) * 0.125f;
    v += (synth_dsp_unipolar_byte(record[b::drawbar0 + k], slots) - v) * mix;
    dsp_one_pole_step(drawbar[k], v, c);
  }

  dsp_one_pole_step(gain, synth_dsp_unipolar_byte(record[b::gain], slots), c);
  dsp_one_pole_step(click, synth_dsp_unipolar_byte(record[b::click_level], slots), c);
  // Only the magnitude is smoothed. The sign picks the harmonic at once, and an exact zero counts
  // as the second.
  const float s = synth_dsp_bipolar_byte(record[b::perc_level], slots);
  dsp_one_pole_step(percussion, s < 0.0f ? -s : s, c);

  organ.process(param.out, synth_dsp_block_size, note, param.onset, param.level, gain, click, percussion, s < 0.0f,
                drawbar);
}
