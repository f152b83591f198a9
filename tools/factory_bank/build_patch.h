#pragma once
// A recipe made into a patch through the patch model: the default patch, the category's colour and
// polyphony mode, then every module, setting and mapping of the recipe as transactions. The macro
// wiring the bank maker adds (a survey of the patch, kept where it is heard) and the alternate
// matrix come after. Unknown keys, values outside their type and names the bank cannot hold are
// refused with an exception that names the recipe.

#include "patch/patch.h"
#include "tools/factory_bank/categories.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace factory_bank {

struct recipe_error : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The knob a wired macro gets in the alternate matrix when the recipe gives none, so that Morph
// (control A) fades every macro in.
inline constexpr uint8_t default_alternate_knob = 96;
// Chaos (macro 3) gets a light touch there: the modulation wheel should not shake the pitch.
inline constexpr uint8_t chaos_alternate_knob = 24;

inline constexpr int macro_count = 14;

patch_t build_patch(const recipe_t& recipe, const category_t& category);

// Macros 1..14 that some mapping uses as source or sidechain.
std::vector<int> wired_macros(const patch_t& patch);
// Wires the macros no mapping uses yet from a survey of the patch; returns the macros it wired.
std::vector<int> add_surveyed_macros(patch_t& patch);
// Frees every mapping that macro n drives.
void remove_macro(patch_t& patch, int n);
// The knob of macro n in the matrix.
metapatch_param_coords_t macro_coords(int n);
// The alternate matrix: the recipe's knobs, and for every other wired macro default_alternate_knob
// (chaos_alternate_knob for Chaos).
void set_alternate_matrix(patch_t& patch, const settings_t& knobs);

// Sets one parameter through a transaction (the volume trim uses it too).
void set_param(patch_t& patch, metapatch_param_coords_t coords, uint8_t value);

// Catalogue lookups by key; they throw recipe_error when the key is unknown.
uint8_t module_ordinal(uint8_t section, const char* key);
uint8_t param_index(const patch_t& patch, uint8_t section, uint8_t slot, const char* key);
uint8_t value_source(const char* key);

} // namespace factory_bank
