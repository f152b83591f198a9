#pragma once
// The factory bank made from the recipes: every category's patches in bank order, each patch's
// volume trimmed so that its audition lands in the loudness window, the rest of the 200 slots (while
// categories are still missing) default patches. Also the bank image and the coverage table.

#include "patch/patch.h"
#include "tools/factory_bank/audition.h"
#include "tools/factory_bank/categories.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace factory_bank {

inline constexpr double target_rms_db = -18.0;
inline constexpr double rms_tolerance_db = 3.0;
inline constexpr double peak_limit_db = -1.0;
inline constexpr double chord_peak_limit_db = 0.0;
// Kept below the peak limits when trimming: the level follows the volume byte only nearly as its
// fourth power (within about half a decibel), and the trim predicts it from one render.
inline constexpr double trim_margin_db = 1.5;
inline constexpr double audition_hold_ms = 2000.0;
inline constexpr uint8_t audition_velocity = 100;
inline constexpr uint8_t chord_offsets[] = {0, 4, 7, 12}; // the four-note chord over the audition note
inline constexpr double chord_hold_ms = 2000.0;

// Where each slot's patch comes from: its category (-1 for a padding slot) and its recipe.
struct slot_plan_t {
  int category = -1;
  const recipe_t* recipe = nullptr;
};

// The recipes of every category in bank order, then padding up to 200 slots. Throws when the
// categories hold more than 200 recipes.
struct bank_plan_t {
  std::vector<recipes_t> recipes; // per category
  std::vector<slot_plan_t> slots; // 200
};
bank_plan_t plan_bank();

// The notes a slot's patch is auditioned with.
std::vector<uint8_t> audition_notes(const category_t& category, const recipe_t* recipe);
// The four-note chord a polyphonic patch must play without clipping, or nothing.
std::vector<uint8_t> chord_notes(const category_t& category, const recipe_t* recipe);
bool is_polyphonic(const category_t& category);

struct bank_entry_t {
  patch_t patch;
  level_t level{};           // the audition after trimming, predicted from the render at full volume
  double chord_peak_db = 0.0;
  bool level_reachable = true; // false when full volume stays below the window
};

// Macros: the audition rendered for macro_render_ms, once with the matrix as it is and once with
// macro n at 127; the RMS of the difference relative to the plain render's RMS. A macro the survey
// wires is kept when this reaches macro_keep_db; the bank promises macro_audible_db for every one.
inline constexpr double macro_render_ms = 600.0;
inline constexpr double macro_audible_db = -40.0;
inline constexpr double macro_keep_db = -34.0;
stereo_t macro_audition(const patch_t& patch, const std::vector<uint8_t>& notes);
double macro_effect_db(const patch_t& patch, const std::vector<uint8_t>& notes, int n, const stereo_t& plain);

// Builds and trims the 200 patches.
std::vector<bank_entry_t> make_bank(const bank_plan_t& plan);

// The 'b' image of the patches followed by the zero bytes the readers expect.
std::vector<uint8_t> bank_image(const std::vector<patch_t>& patches);

// Oscillator, effect and modulator kinds (ordinals 1 and up) and the slots that use them.
struct coverage_t {
  std::vector<std::vector<size_t>> osc, fx, mod; // indexed by ordinal
};
coverage_t coverage(const std::vector<patch_t>& patches);
std::string coverage_table(const coverage_t& c);

} // namespace factory_bank
