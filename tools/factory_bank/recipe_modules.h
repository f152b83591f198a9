#pragma once
// Building blocks the physical-model and FX recipes share: the amplitude envelope, level lifts for
// quiet models, a gate for models that murmur at rest, an offset filter, and the Decay macro.

#include "tools/factory_bank/recipe.h"

#include <vector>

namespace factory_bank {

// The velocity envelope as the amplitude envelope: `attack` at full velocity and ten steps slower
// at the softest, the sustain at the softest velocity (full at the hardest), one release time.
inline module_t amp_envelope(int attack, int sustain_min, int release) {
  return general("velocity_envelope", {{"attack_max", attack},
                                       {"attack_min", attack ? attack + 10 : 0},
                                       {"sustain_min", sustain_min},
                                       {"release_max", release},
                                       {"release_min", release}});
}

// A lift for quiet models: the amplifier fully wet; 96 adds about 10 dB, 120 about 20 dB with
// some saturation.
inline module_t lift(uint8_t slot, int gain) {
  return fx(slot, "saturating_amplifier", {{"dry_wet", 127}, {"gain", gain}});
}

// A fixed gain of +20 dB: the compressor's makeup with its threshold out of reach.
inline module_t makeup(uint8_t slot) { return fx(slot, "compressor", {{"threshold", 127}, {"makeup_gain", 127}}); }

// Takes away the offset some waveguides and folders leave in their output.
inline module_t dc_block(uint8_t slot) {
  return fx(slot, "filter_svf", {{"mode", "hp2"}, {"cutoff", 10}, {"keyfollow", 64}});
}

// A VCA closed but for what a mapping (the velocity envelope) opens, for models that keep
// murmuring once their breath has gone.
inline module_t gate_vca(uint8_t slot) { return fx(slot, "vca", {{"level", 0}}); }

// `mappings` and the Decay macro, which lets a held note sink toward a lower sustain and lengthens
// its release, so that it is heard while the note is held as well as after.
inline std::vector<mapping_t> with_decay(std::vector<mapping_t> mappings) {
  for (const char* param : {"decay_max", "release_max"})
    mappings.push_back({"macro7", to_general("velocity_envelope", param), 127});
  mappings.push_back({"macro7", to_general("velocity_envelope", "sustain_max"), 24});
  return mappings;
}

} // namespace factory_bank
