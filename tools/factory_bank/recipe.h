#pragma once
// The factory bank's recipes: one entry per patch, written by catalogue key so that a recipe reads
// like the patch's panel. A recipe names modules and their settings, mappings by value source and
// destination, and the alternate matrix's knobs; the builder (build_patch.h) applies every value as
// a transaction, and the bank maker (bank_make.h) trims the volume to the loudness window.
//
// Settings take either a number (the parameter byte) or the key of an enumerated value:
//   osc(0, "va", {{"waveform", "saw"}, {"semitone", 52}})
// Slots count from 0 in the recipes, as in the code. A recipe starts from the default patch: its
// mappings 1 and 2 (expression to OSC expression, control A to Morph) stay; mapping 3 (control B to
// fine pitch with modulator 0's LFO on its sidechain, a vibrato) stays while the recipe leaves
// modulator 0 alone, so recipes place their own modulators from slot 1 on.

#include <cstdint>
#include <vector>

namespace factory_bank {

struct setting_t {
  const char* param;
  int number = 0;                  // the byte, when value_key is null
  const char* value_key = nullptr; // an enumerated value, by key
  setting_t(const char* param_key, int byte) : param(param_key), number(byte) {}
  setting_t(const char* param_key, const char* value) : param(param_key), value_key(value) {}
};
using settings_t = std::vector<setting_t>;

// A module in a slot. Typed sections (oscillators, effects, modulators) name the kind; the general
// section names its fixed module ("general", "velocity_envelope", "mix_main", "reverb", "arp"...).
struct module_t {
  uint8_t section;
  uint8_t slot;
  const char* kind;
  settings_t settings;
};

module_t osc(uint8_t slot, const char* kind, settings_t settings = {});
module_t fx(uint8_t slot, const char* kind, settings_t settings = {});
module_t mod(uint8_t slot, const char* kind, settings_t settings = {});
module_t general(const char* module, settings_t settings);

// Shorthands for the general modules most recipes set.
// The amplitude envelope: the velocity envelope that drives the oscillators' expression, the same
// times at every velocity and `soft_sustain` (default: three quarters of `sustain`) at the softest.
// The attack peaks at full level, or at the softest velocity at `soft_attack_level` when given.
module_t amp(int attack, int decay, int sustain, int release, int soft_sustain = -1, int soft_attack_level = -1);
// Monophonic, gliding in constant time.
module_t glide(int time);
// The voice reverb's send, time and mix.
module_t reverb(int send, int time = 38, int dry_wet = 32);

// What a mapping modulates: a parameter (or an extra target such as "expression") of a slot.
struct destination_t {
  uint8_t section;
  uint8_t slot;
  const char* param;
};

destination_t to_osc(uint8_t slot, const char* param);
destination_t to_fx(uint8_t slot, const char* param);
destination_t to_mod(uint8_t slot, const char* param);
destination_t to_general(const char* module, const char* param);

// A mapping from a value source ("mod2", "velenv", "macro1", "ctrl3", "pitch"...) with an amount
// (64 is none, 127 full, 0 full negative) and further mapping bytes ("curve", "min", "max",
// "smoothing", "scale", "sidechain", "sidechain_amount").
struct mapping_t {
  const char* source;
  destination_t destination;
  int amount;
  settings_t settings = {};
};

// A mapping from macro knob n (1..14) of the matrix.
mapping_t macro(int n, destination_t destination, int amount = 127, settings_t settings = {});
// Macro 3 "Chaos" on a fine pitch: a random drift that grows with the knob (the common macro).
mapping_t chaos(destination_t fine);

// Where a patch's pitch departs from the played note by design, as the bank's sound check reads it:
// a deliberate interval, a range gate (outside it the patch is silent or leaves its tuning), or no
// dominant pitch at all. Every departure carries its one-line reason.
struct pitch_plan_t {
  int interval = 0;        // semitones from the played note to the dominant pitch (12: an octave up)
  uint8_t lowest = 0;      // the notes the patch plays in tune
  uint8_t highest = 127;
  bool pitched = true;     // false: noise or a drum, no dominant pitch
  const char* reason = nullptr;
};

struct recipe_t {
  const char* name;                 // at most 15 characters of the rename set
  std::vector<module_t> modules = {};
  std::vector<mapping_t> mappings = {}; // after the default patch's expression and Morph mappings
  settings_t matrix = {};           // knobs of the alternate matrix ("macros2"), by macro key
  uint8_t audition_note = 0;        // 0: the category's note (or chord)
  // Macros 11 "Space" (more reverb) and 3 "Chaos" (a random drift of the fine pitch), unless the
  // recipe wires them itself.
  bool common_macros = true;
  // Wire the macros still unused from a survey of the patch (the random patches' recipe), keeping
  // those that are heard. Each kept macro costs the generator renders: use it sparingly.
  bool survey_macros = false;
  pitch_plan_t pitch = {};
  // Why the patch answers every velocity alike, for one that does so by design; null: it answers the
  // touch, louder (and where it suits the sound brighter) the harder a key is struck.
  const char* touchless_reason = nullptr;
};

using recipes_t = std::vector<recipe_t>;

// A recipe whose dominant pitch lies `semitones` from the played note.
inline recipe_t interval(int semitones, const char* reason, recipe_t recipe) {
  recipe.pitch.interval = semitones;
  recipe.pitch.reason = reason;
  return recipe;
}
// A recipe in tune from `lowest` to `highest` only.
inline recipe_t range(uint8_t lowest, uint8_t highest, const char* reason, recipe_t recipe) {
  recipe.pitch.lowest = lowest;
  recipe.pitch.highest = highest;
  recipe.pitch.reason = reason;
  return recipe;
}
// A recipe with no dominant pitch.
inline recipe_t unpitched(const char* reason, recipe_t recipe) {
  recipe.pitch.pitched = false;
  recipe.pitch.reason = reason;
  return recipe;
}

// A recipe that ignores velocity by design (a tonewheel organ has no touch).
inline recipe_t touchless(const char* reason, recipe_t recipe) {
  recipe.touchless_reason = reason;
  return recipe;
}

// `recipes` with survey_macros set on every one: for the categories whose recipes wire only the
// macros that shape their model and leave the survey to find the rest, so that every patch has six
// or more wired macros.
inline recipes_t surveyed(recipes_t recipes) {
  for (recipe_t& r : recipes)
    r.survey_macros = true;
  return recipes;
}

} // namespace factory_bank
