#pragma once
// Building blocks the recipes of several categories share: level lifts (a compressor's makeup for
// struck and plucked models, a saturating amplifier for quiet or peaky ones), the touch and the fade
// of a lift, the physical models' amplitude envelope, an offset filter, a gate, the touch after an
// effect that levels it (a VCA it opens, or the voice's volume), and the Decay macro.

#include "tools/factory_bank/recipe.h"

#include <cmath>
#include <initializer_list>
#include <vector>

namespace factory_bank {

// A compressor with its automatic makeup as the last effect of a bus. A struck or plucked model is
// loudest for a few milliseconds; levelled on its first 100 ms it would end far below its
// neighbours, and the volume trim can only lower a patch. Fast attack, ratio about 12:1, makeup
// (1 - 1/ratio) times the threshold's depth. `threshold` is the compressor's byte (depth
// 60 x (1 - t/128)^2 dB below full scale); `dry_wet` below 127 keeps a little of the unlifted attack.
// Its `release` (byte 40, about 15 ms) follows a low note's wave within a cycle and so leaves an
// offset of its own there; byte 42 (about 40 ms) does not, at the cost of a little of a short hit's
// level. The ratio byte 100 reads the compressor's table at 4 x 100/128 = 3.125, a quarter of the
// way from its 5:1 to its 64:1.
inline constexpr int lift_ratio = 100;
inline constexpr double lift_ratio_value = 12.375;
inline module_t lift(uint8_t slot, int threshold, int dry_wet = 110, const char* bus = "main", int makeup = 127,
                     int release = 40) {
  return fx(slot, "compressor", {{"bus", bus}, {"dry_wet", dry_wet}, {"threshold", threshold}, {"ratio", lift_ratio},
                                 {"attack", 10}, {"release", release}, {"makeup_gain", makeup}});
}

// The makeup of a lift at full makeup, in dB: the threshold's depth less what the ratio leaves of
// it. The makeup byte scales it in proportion (makeup / 128).
constexpr double lift_makeup_db(int threshold) {
  const double depth = 60.0 * (1.0 - threshold / 128.0) * (1.0 - threshold / 128.0);
  return depth * (1.0 - 1.0 / lift_ratio_value);
}

// The touch of a lift. Its compressor levels whatever reaches it, the velocity's difference too, so
// the key's velocity lowers the makeup instead, after the levelling: by about `soft_db` at the
// softest touch, half of it at velocity 20, a twentieth at 100 and nothing from 112 up (a convex
// curve over 1 - velocity / 112, so that the usual touches stay near the audition's level while the
// soft ones fall away). The velocity is the value source `velocity`: "poly1", the velocity of the
// voice's own note while its key is down (0 once it is up, which takes the whole cut at the
// release), or the velocity latch below, which holds it through the release. The mapping only ever
// takes away: added before or after a fade (below), the makeup never leaves its range.
inline mapping_t touch(uint8_t lift_slot, int threshold, double soft_db, const char* velocity = "poly1") {
  const double cut = soft_db / lift_makeup_db(threshold) * 128.0; // makeup steps
  return {velocity, to_fx(lift_slot, "makeup_gain"), static_cast<int>(std::lround(64.0 * (1.0 - cut / 127.0))),
          {{"min", 112}, {"max", 0}, {"curve", 100}}};
}

// The key's velocity held from its note-on until the next, through the release: a latch in
// modulator slot 15 (value source "mod16"), for a sound heard on after its key is let go (a drum's
// ring, an arpeggio's echoes), where "poly1" would take the whole cut at the release.
inline constexpr uint8_t velocity_latch_slot = 15;
inline constexpr const char* latched_velocity = "mod16";
inline module_t velocity_latch() {
  return mod(velocity_latch_slot, "latch", {{"input", "poly1"}, {"trigger", "note_on"}});
}

// `recipe` with the velocity latch and the touch, 20 dB down at the softest, on its lifts at
// `threshold` in effect slots `lifts`.
inline recipe_t touched(int threshold, std::initializer_list<uint8_t> lifts, recipe_t recipe) {
  recipe.modules.push_back(velocity_latch());
  for (const uint8_t slot : lifts)
    recipe.mappings.insert(recipe.mappings.begin(), touch(slot, threshold, 20.0, latched_velocity));
  return recipe;
}

// A sweep (an envelope's mapping) deeper the harder the key is struck: as `sweep` has it at velocity
// 100, `less` amount steps shallower at the softest touch, the velocity (`velocity`, a value source)
// on its sidechain.
inline mapping_t by_touch(mapping_t sweep, int less, const char* velocity = "poly1") {
  sweep.amount -= less;
  sweep.settings.push_back({"sidechain", velocity});
  sweep.settings.push_back({"sidechain_amount", 64 + (less * 127 + 50) / 100});
  return sweep;
}

// A lift at a ratio this high holds a decaying sound almost level while its key is down. A fading
// lift lets it die away again: its makeup starts at the full amount and falls to `fade_makeup` of
// 127 with an envelope of decay `decay` (modulator slot `mod_slot`), so the first 100 ms keep
// their level and the ring sinks over the next second or so.
inline constexpr int fade_makeup = 56;
inline module_t fade_env(uint8_t mod_slot, int decay) {
  return mod(mod_slot, "env_simple", {{"decay", decay}, {"sustain", 0}, {"release", 20}});
}
// The envelope adds the rest of the makeup and no more (its range ends at 71/127, where the sum
// reaches full scale), so that the makeup is never clamped and a touch (above) on the same makeup
// is heard at every moment of the fade.
inline mapping_t fade(const char* env_source, uint8_t lift_slot) {
  constexpr int rest = 127 - fade_makeup;
  return {env_source, to_fx(lift_slot, "makeup_gain"), 64 + (64 * rest + 63) / 127, {{"max", rest}}};
}

// The saturating amplifier fully wet: 96 adds about 10 dB, 120 about 20 dB with some saturation.
// Its soft clip also rounds a voice's peaks, so that a chord of four voices struck together stays
// below full scale while each is heard at the level of its neighbours.
inline module_t saturate(uint8_t slot, int gain, const char* bus = "main") {
  return fx(slot, "saturating_amplifier", {{"bus", bus}, {"dry_wet", 127}, {"gain", gain}});
}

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

// The velocity envelope raising `destination` by `bytes` (a cutoff's semitones, an index's steps) at
// its full level: a softer note, and a note as it fades, keeps less of it (a darker filter, a
// smaller index). The envelope's level at the softest touch is its *_min bytes.
inline mapping_t by_touch(destination_t destination, int bytes) {
  return {"velenv", destination, static_cast<int>(std::lround(64.0 * (1.0 + bytes / 127.0)))};
}

// A VCA closed but for what a mapping (the velocity envelope) opens, for models that keep
// murmuring once their breath has gone.
inline module_t gate_vca(uint8_t slot) { return fx(slot, "vca", {{"level", 0}}); }

// A pair of detuned voices in one oscillator (Tressel BUZZ: `detune` reaches a semitone at 127,
// `fine` a semitone at 63 steps from the centre) beats the faster the higher the note, until near
// the top the pair has no clear pitch: `mappings` and a detune that narrows from C4 up, by three
// fifths at C7, with the fine tuning rising by half as much to keep the pair centred on the note.
inline std::vector<mapping_t> with_narrowing_detune(uint8_t osc_slot, std::vector<mapping_t> mappings) {
  constexpr int from_note = 60;
  mappings.push_back({"pitch", to_osc(osc_slot, "detune"), 42, {{"min", from_note}}});
  mappings.push_back({"pitch", to_osc(osc_slot, "fine"), 70, {{"min", from_note}}});
  return mappings;
}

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
