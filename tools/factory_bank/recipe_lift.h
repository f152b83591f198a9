#pragma once
// The level lift shared by the short-sound categories: a compressor with its automatic makeup as
// the last effect of a bus. A struck or plucked model is loudest for a few milliseconds; levelled
// on its first 100 ms it would end far below its neighbours, and the volume trim can only lower a
// patch. Fast attack, ratio about 12:1, makeup (1 - 1/ratio) times the threshold's depth.

#include "tools/factory_bank/recipe.h"

namespace factory_bank {

// `threshold` is the compressor's byte (depth 60 x (1 - t/128)^2 dB below full scale); `dry_wet`
// below 127 keeps a little of the unlifted attack.
inline module_t lift(uint8_t slot, int threshold, int dry_wet = 110, const char* bus = "main") {
  return fx(slot, "compressor", {{"bus", bus}, {"dry_wet", dry_wet}, {"threshold", threshold}, {"ratio", 100},
                                 {"attack", 10}, {"release", 40}, {"makeup_gain", 127}});
}

} // namespace factory_bank
