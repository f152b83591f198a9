/*
 * Folds the sum of the two driven buses and fades out the constant that silence leaves. The shared
 * stage calls fold for each sample; process then counts the blocks in a row with both inputs
 * silent and, past the wait, scales the selected bus down to 0. The count persists between blocks,
 * and one nonzero input sample resets it.
 */
#include "engine/fx/crossfade/synth_dsp_fx_crossfolder.h"

#include "engine/fx/crossfade/synth_dsp_fx_crossfade_tables.h"
#include "patch/metapatch_modules.h"

#include <algorithm>

float synth_dsp_fx_crossfolder::fold(float z) {
  // With the makeup gains up to 4.35 the index reaches about 12,200; beyond the table the
  // plateaus hold.
  z = dsp_clamp(z, -2048.0f, 2048.0f);
  const int32_t j = static_cast<int32_t>(z);
  const float f = z - static_cast<float>(j);
  // Centred on entry 2048, so j from -2048 to 2048 stays inside the table.
  const int16_t* t = synth_dsp_fx_crossfold + 2048;
  const float a = t[j];
  // At z = 2048, j is the last entry and t[j + 1] would lie past the end.
  const float b = j < 2048 ? t[j + 1] : a;
  return (a + f * (b - a)) * (1.0f / 32767.0f);
}

void synth_dsp_fx_crossfolder::process(synth_dsp_fx_process_param_t& param) {
  namespace p = metapatch_fx_crossfolder_param;
  const uint8_t* record = param.record;
  auto value = [&](uint8_t key) { return synth_dsp_unipolar_byte(record[key], param.slots); };
  const float f = value(p::fold);
  const float target = f * f;
  const auto silent = [](const float* x) {
    return std::all_of(x, x + synth_dsp_block_size, [](float v) { return v == 0.0f; });
  };
  // Tested before the stage runs, because the stage overwrites the selected bus.
  const bool quiet = silent(param.main_bus) && silent(param.aux_bus);
  stage.process(param, record[p::bus], value(p::gain), value(p::gain2), value(p::dry_wet), record[p::oversampling],
                [&](float s1, float s2) {
                  const float q = synth_dsp_fx_two_input_step(amount, target);
                  return fold((892.3747f * q + 17.847494f) * (0.25f * s1 * s2 + s1 + s2));
                });
  // The cap of 111 keeps the count from wrapping however long the silence lasts.
  silent_blocks = quiet ? std::min(silent_blocks + 1, wait_blocks + fade_blocks + 1) : 0;
  if (silent_blocks > wait_blocks) {
    // The dry signal is 0: the bus holds the wet curve alone, which falls linearly to 0.
    float* bus = record[p::bus] ? param.aux_bus : param.main_bus;
    constexpr float span = static_cast<float>(fade_blocks * synth_dsp_block_size);
    // Count 101 starts the fade with done = 0; at 111 done equals span, so the bus is multiplied
    // by 0.
    const size_t done = std::min(silent_blocks - wait_blocks - 1, fade_blocks) * synth_dsp_block_size;
    for (size_t i = 0; i < synth_dsp_block_size; ++i)
      bus[i] *= std::max(span - static_cast<float>(done + i + 1), 0.0f) / span;
  }
}
