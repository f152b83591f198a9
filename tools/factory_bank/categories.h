#pragma once
// The nine categories of the factory bank, in bank order: each a contiguous block of slots with one
// colour, a polyphony mode and an audition (the note or chord its level is measured on). Each
// category's recipes live in a file of their own (recipes_<category>.cpp).

#include "tools/factory_bank/recipe.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace factory_bank {

inline constexpr size_t bank_size = 200;
inline constexpr size_t category_count = 9;
inline constexpr size_t category_min_patches = 16;
inline constexpr size_t name_max = 15;

// False while some categories have no recipes yet: the bank is then padded with default patches and
// the tests that need the whole bank (count, coverage) check only the designed categories. Set it
// to true once every category below has its recipes.
inline constexpr bool every_category_designed = true;

struct category_t {
  const char* key;
  const char* name;
  const char* color;          // `color` value key
  const char* polyphony_mode; // `polyphony_mode` value key: "poly", "mono" or "global"
  std::vector<uint8_t> audition; // the notes held while the level is measured
  double window_ms;           // length of the loudness window
  bool pitched;               // its patches sound the played note (or a declared interval of it)
  double note_60_floor_db;    // the quietest the loudest 400 ms of a single C4 may be
  recipes_t (*recipes)();     // null while the category has no recipes
};

// The nine categories in bank order.
const std::vector<category_t>& categories();

// Each category file defines one of these; categories.cpp registers it in the category's row.
recipes_t recipes_basses();
recipes_t recipes_leads();
recipes_t recipes_pads();
recipes_t recipes_keys();
recipes_t recipes_plucks();
recipes_t recipes_percussion();
recipes_t recipes_physical();
recipes_t recipes_fx();
recipes_t recipes_arpeggios();

} // namespace factory_bank
