#pragma once
// Building blocks the recipes of several categories share: level lifts (a compressor's makeup for
// struck and plucked models, a saturating amplifier for quiet or peaky ones, a fixed makeup), the
// fading lift, the physical models' amplitude envelope, an offset filter, a gate, the touch after
// an effect that levels it (a VCA it opens, or the voice's volume), and the Decay macro.

#include "tools/factory_bank/recipe.h"

#include <vector>

namespace factory_bank {

// A compressor with its automatic makeup as the last effect of a bus. A struck or plucked model is
// loudest for a few milliseconds; levelled on its first 100 ms it would end far below its
// neighbours, and the volume trim can only lower a patch. Fast attack, ratio about 12:1, makeup
// (1 - 1/ratio) times the threshold's depth. `threshold` is the compressor's byte (depth
// 60 x (1 - t/128)^2 dB below full scale); `dry_wet` below 127 keeps a little of the unlifted attack.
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

// The saturating amplifier fully wet: 96 adds about 10 dB, 120 about 20 dB with some saturation.
// Its soft clip also rounds a voice's peaks, so that a chord of four voices struck together stays
// below full scale while each is heard at the level of its neighbours.
inline module_t saturate(uint8_t slot, int gain, const char* bus = "main") {
  return fx(slot, "saturating_amplifier", {{"bus", bus}, {"dry_wet", 127}, {"gain", gain}});
}

// A fixed gain of +20 dB: the compressor's makeup with its threshold out of reach.
inline module_t makeup(uint8_t slot) { return fx(slot, "compressor", {{"threshold", 127}, {"makeup_gain", 127}}); }

// The velocity envelope as the amplitude envelope: `attack` at full velocity and ten steps slower
// at the softest, the sustain at the softest velocity (full at the hardest), one release time.
inline module_t amp_envelope(int attack, int sustain_min, int release) {
  return general("velocity_envelope", {{"attack_max", attack},
                                       {"attack_min", attack ? attack + 10 : 0},
                                       {"sustain_min", sustain_min},
                                       {"release_max", release},
                                       {"release_min", release}});
}

// A high-pass at the bottom of the audio range (cutoff byte `cutoff`): takes away the offset that
// pulses, folders, phase distortion, waveguides, plucked strings and drum models leave in their
// output, which a lift would raise and which keeps a voice from falling silent. Byte 0 (about 12 Hz):
// the filter soft-clips its band-pass state, and a low note near a higher cutoff would drive that
// state hard enough to make a new offset of its own.
inline constexpr int dc_block_cutoff = 0;
inline module_t dc_block(uint8_t slot, const char* bus = "main", int cutoff = dc_block_cutoff) {
  return fx(slot, "filter_svf", {{"bus", bus}, {"mode", "hp2"}, {"cutoff", cutoff}});
}

// A VCA closed but for what a mapping (the velocity envelope) opens, for models that keep
// murmuring once their breath has gone.
inline module_t gate_vca(uint8_t slot) { return fx(slot, "vca", {{"level", 0}}); }

// The mapping that opens a gate_vca in effect slot `slot` with the velocity envelope, from the
// envelope's level `bottom` to fully at `top` (bytes; `top` its sustain at full velocity): the touch
// after an effect that levels what its model gives (a lift, an amplifier, a folder, a resonator
// that keeps its level whatever the excitation), or for a model whose breath may follow the touch
// only within a span that keeps it in tune. The VCA closes with the envelope's release.
inline mapping_t opened_by_touch(uint8_t slot, int bottom = 0, int top = 127) {
  return {"velenv", to_fx(slot, "level"), 127, {{"min", bottom}, {"max", top}}};
}

// The touch as the voice's volume, for a patch whose effects level what its model gives (a lift, a
// saturating amplifier) and leave no slot for a VCA after them: the velocity envelope, inverted,
// lowers the volume byte by up to (64 - amount) / 64 of full scale where the envelope is at 0, so
// that a soft stroke (the envelope's sustain_min) sounds that much lower. The volume acts as its
// fourth power: amount 44 takes a volume of 110 down about 9 dB at an envelope of 0.4.
inline mapping_t touch_volume(int amount) {
  return {"velenv", to_general("general", "volume"), amount, {{"min", 127}, {"max", 0}}};
}

// `mappings` and the Decay macro, which lets a held note sink toward a lower sustain and lengthens
// its release, so that it is heard while the note is held as well as after.
inline std::vector<mapping_t> with_decay(std::vector<mapping_t> mappings) {
  for (const char* param : {"decay_max", "release_max"})
    mappings.push_back({"macro7", to_general("velocity_envelope", param), 127});
  mappings.push_back({"macro7", to_general("velocity_envelope", "sustain_max"), 24});
  return mappings;
}

} // namespace factory_bank
