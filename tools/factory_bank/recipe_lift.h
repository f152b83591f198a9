#pragma once
// The level lift shared by the short-sound categories: a compressor with its automatic makeup as
// the last effect of a bus. A struck or plucked model is loudest for a few milliseconds; levelled
// on its first 100 ms it would end far below its neighbours, and the volume trim can only lower a
// patch. Fast attack, ratio about 12:1, makeup (1 - 1/ratio) times the threshold's depth.

#include "tools/factory_bank/recipe.h"

namespace factory_bank {

// `threshold` is the compressor's byte (depth 60 x (1 - t/128)^2 dB below full scale); `dry_wet`
// below 127 keeps a little of the unlifted attack.
inline module_t lift(uint8_t slot, int threshold, int dry_wet = 110, const char* bus = "main", int makeup = 127) {
  return fx(slot, "compressor", {{"bus", bus}, {"dry_wet", dry_wet}, {"threshold", threshold}, {"ratio", 100},
                                 {"attack", 10}, {"release", 40}, {"makeup_gain", makeup}});
}

// A lift at a ratio this high holds a decaying sound almost level while its key is down. A fading
// lift lets it die away again: its makeup starts at the full amount and falls to `fade_makeup` of
// 127 with an envelope of decay `decay` (modulator slot `mod_slot`), so the first 100 ms keep
// their level and the ring sinks over the next second or so.
inline constexpr int fade_makeup = 56;
inline module_t fade_env(uint8_t mod_slot, int decay) {
  return mod(mod_slot, "env_simple", {{"decay", decay}, {"sustain", 0}, {"release", 20}});
}
inline mapping_t fade(const char* env_source, uint8_t lift_slot) {
  return {env_source, to_fx(lift_slot, "makeup_gain"), 127};
}

} // namespace factory_bank
