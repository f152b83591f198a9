#pragma once
// A recipe made into a patch through the patch model: the default patch, the category's colour and
// polyphony mode, then every module, setting and mapping of the recipe as transactions, the macros
// wired, and the alternate matrix set. Unknown keys, values outside their type and names the bank
// cannot hold are refused with an exception that names the recipe.

#include "patch/patch.h"
#include "tools/factory_bank/categories.h"

#include <stdexcept>
#include <string>

namespace factory_bank {

struct recipe_error : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The knob a wired macro gets in the alternate matrix when the recipe gives none, so that Morph
// (control A) fades every macro in.
inline constexpr uint8_t default_alternate_knob = 96;

patch_t build_patch(const recipe_t& recipe, const category_t& category);

// Sets one parameter through a transaction (the volume trim uses it too).
void set_param(patch_t& patch, metapatch_param_coords_t coords, uint8_t value);

// Catalogue lookups by key; they throw recipe_error when the key is unknown.
uint8_t module_ordinal(uint8_t section, const char* key);
uint8_t param_index(const patch_t& patch, uint8_t section, uint8_t slot, const char* key);
uint8_t value_source(const char* key);

} // namespace factory_bank
