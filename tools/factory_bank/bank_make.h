#pragma once
// The factory bank made from the recipes: every category's patches in bank order, each patch's
// volume trimmed so that its audition lands in the loudness window, the rest of the 200 slots (while
// categories are still missing) default patches. Also the bank image and the coverage table.

#include "patch/patch.h"
#include "tools/factory_bank/audition.h"
#include "tools/factory_bank/categories.h"
#include "tools/factory_bank/sound_check.h"
#include "tools/factory_bank/workers.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace factory_bank {

// Kept below the peak limits when the trim is predicted from the render at full volume: the level
// follows the volume byte only nearly as its fourth power, and a quieter voice frees itself sooner.
inline constexpr double trim_margin_db = 1.5;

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
// The plan with the recipes of slots first..last (counted from 0, inclusive) only; the others pad.
bank_plan_t plan_slots(const bank_plan_t& plan, size_t first, size_t last);

// A record without pointers, made in a worker process.
struct bank_entry_t {
  patch_t patch;
  sound_figures_t figures;     // the sound check of the trimmed patch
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

// Builds and trims the 200 patches, side by side in `workers` processes (workers.h); their figures
// with the sweep asked for. The patches do not depend on the sweep.
std::vector<bank_entry_t> make_bank(const bank_plan_t& plan, sweep_t sweep = sweep_t::none,
                                    size_t workers = available_cpus());

// The 'b' image of the patches followed by the zero bytes the readers expect.
std::vector<uint8_t> bank_image(const std::vector<patch_t>& patches);

// Oscillator, effect and modulator kinds (ordinals 1 and up) and the slots that use them.
struct coverage_t {
  std::vector<std::vector<size_t>> osc, fx, mod; // indexed by ordinal
};
coverage_t coverage(const std::vector<patch_t>& patches);
std::string coverage_table(const coverage_t& c);

} // namespace factory_bank
