/*
 * Turns a recipe, which names everything by catalogue key, into the bytes of a patch. The
 * shorthands at the end only fill plain records; build_patch then walks those records, resolves
 * each key against the module that sits in the addressed slot, and writes the values through
 * set_param, which reads every byte back. Modules therefore have to be in place before their
 * settings, and before the mappings that point at them. The macro functions work on a finished
 * patch by scanning its mapping slots, so the alternate matrix is filled last, once all macros are
 * wired. Every refusal ends in fail.
 */
#include "tools/factory_bank/build_patch.h"

#include "patch/metapatch.h"
#include "patch/metapatch_modules.h"
#include "patch/patch_default.h"
#include "patch/patch_random.h"
#include "patch/patch_transaction.h"

#include <algorithm>
#include <cstring>

namespace factory_bank {

namespace {

namespace mapping_param = metapatch_mappings_mapping_param;

// The characters a patch may be renamed with (ASCII ones; the editor also allows the degree sign).
constexpr const char* name_characters =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-_+()[]{}!.;,:=$*%@#&\"'/\\?| ";

// Mapping 3 of the default patch: control B to fine pitch, modulator 0 on its sidechain.
constexpr uint8_t vibrato_mapping_slot = 2;
constexpr uint8_t vibrato_lfo_slot = 0;

// The message carries no recipe name; build_patch adds it when the exception passes through.
[[noreturn]] void fail(const std::string& what) { throw recipe_error(what); }

const metapatch_section_t& section_of(uint8_t section) { return metapatch_section[section]; }

// Keys mean nothing without the module that occupies the slot, so an empty slot is refused here
// instead of being dereferenced by the callers.
const metapatch_module_t& governing_module(const patch_t& patch, uint8_t section, uint8_t slot) {
  const metapatch_module_t* module = metapatch_module(patch.data, {section, slot});
  if (!module)
    fail(std::string("empty ") + section_of(section).key + " slot " + std::to_string(slot));
  return *module;
}

// The position of a key in the type's value list is the byte stored in the patch, so the loop
// index is the result.
uint8_t enumerated_value(const metapatch_type_t& type, const char* key) {
  for (uint64_t v = 0; v < type.value_count; ++v)
    if (std::strcmp(type.values[v].key, key) == 0)
      return static_cast<uint8_t>(v);
  fail(std::string("no value \"") + key + "\" in type " + type.key);
}

// The byte a setting stands for, checked against the parameter's type.
uint8_t setting_byte(const metapatch_param_t& param, const setting_t& setting) {
  const metapatch_type_t& type = *param.type;
  if (setting.value_key) {
    if (type.representation != metapatch_repr_enumerated)
      fail(std::string(param.key) + " takes a number, not \"" + setting.value_key + "\"");
    return enumerated_value(type, setting.value_key);
  }
  // Types that are neither enumerated nor a range accept any 7-bit value. An enumerated parameter
  // may also be given by number, up to its last ordinal: with 5 values, 0..4.
  int lo = 0, hi = 127;
  if (type.representation == metapatch_repr_enumerated) {
    hi = static_cast<int>(type.value_count) - 1;
  } else if (type.representation == metapatch_repr_range) {
    lo = type.minimum;
    hi = type.maximum;
  }
  // Checked while the number is still an int: the cast below would quietly turn 300 into 44.
  if (setting.number < lo || setting.number > hi)
    fail(std::string(param.key) + " = " + std::to_string(setting.number) + " lies outside " + std::to_string(lo) +
         ".." + std::to_string(hi));
  return static_cast<uint8_t>(setting.number);
}

// Settings are written in list order, so when a key appears twice the later one wins. The slot
// must already hold its module.
void apply_settings(patch_t& patch, uint8_t section, uint8_t slot, const settings_t& settings) {
  const metapatch_module_t& module = governing_module(patch, section, slot);
  for (const setting_t& setting : settings) {
    const uint8_t index = param_index(patch, section, slot, setting.param);
    set_param(patch, {section, slot, index}, setting_byte(module.params[index], setting));
  }
}

// In the general section the module's index serves as its slot, so a key is enough to address it.
uint8_t general_slot(const char* key) {
  for (uint8_t slot = 0; slot < section_of(patch_section_general).module_count; ++slot)
    if (std::strcmp(metapatch_section_general_module[slot].key, key) == 0)
      return slot;
  fail(std::string("no general module \"") + key + "\"");
}

// For a general module the record's own slot is ignored and looked up by key. In the other
// sections parameter 0 holds the kind; it is written first because apply_settings resolves the
// setting keys against the module then in the slot.
void place_module(patch_t& patch, const module_t& module) {
  if (module.section == patch_section_general) {
    apply_settings(patch, module.section, general_slot(module.kind), module.settings);
    return;
  }
  if (module.slot >= section_of(module.section).slot_count)
    fail(std::string(section_of(module.section).key) + " has no slot " + std::to_string(module.slot));
  set_param(patch, {module.section, module.slot, 0}, module_ordinal(module.section, module.kind));
  apply_settings(patch, module.section, module.slot, module.settings);
}

// The parameter coordinates of a destination: a parameter index, or 32 + k for extra target k.
metapatch_param_coords_t destination_coords(const patch_t& patch, const destination_t& d) {
  const metapatch_module_t& module = governing_module(patch, d.section, d.slot);
  // Extra targets are searched first, so one that shares its key with a parameter takes
  // precedence.
  for (uint64_t k = 0; k < module.extra_target_count; ++k)
    if (std::strcmp(module.extra_targets[k].key, d.param) == 0)
      return {d.section, d.slot, static_cast<uint8_t>(metapatch_extra_target_base + k)};
  return {d.section, d.slot, param_index(patch, d.section, d.slot, d.param)};
}

void add_mapping(patch_t& patch, const mapping_t& mapping) {
  // The slot is noted before the mapping is added, because the settings at the end must go to the
  // slot that the new mapping fills; afterwards this call would give a different one.
  const uint64_t slot = metapatch_first_unassigned_mapping_slot(patch.data);
  if (slot >= patch_mapping_slot_count)
    fail("no free mapping slot");
  const metapatch_param_coords_t dest = destination_coords(patch, mapping.destination);
  const metapatch_module_t& module = governing_module(patch, dest.section, dest.slot);
  bool listed = false;
  // The module's target list holds parameter indices and extra-target numbers alike, in the same
  // coding as dest.param, so one comparison covers both.
  for (uint64_t t = 0; t < module.target_count; ++t)
    listed = listed || module.targets[t] == dest.param;
  if (!listed)
    fail(std::string(mapping.destination.param) + " of " + module.key + " cannot be modulated");
  if (mapping.amount < 0 || mapping.amount > 127)
    fail(std::string("mapping amount ") + std::to_string(mapping.amount) + " outside 0..127");
  uint8_t* target = patch.data;
  metapatch_add_mapping(patch.data, value_source(mapping.source), &dest, static_cast<uint8_t>(mapping.amount),
                        &target, 0, 0);
  // Written after the mapping exists, so a recipe's curve, range or sidechain replaces whatever
  // the add call put there.
  apply_settings(patch, patch_section_mappings, static_cast<uint8_t>(slot), mapping.settings);
}

// The cast only satisfies the catalogue function's signature; the bytes are handed back as const
// and just read.
const uint8_t* mapping_bytes(const patch_t& patch, uint8_t slot) {
  return metapatch_module_param(const_cast<uint8_t*>(patch.data), {patch_section_mappings, slot});
}

// A macro counts as used in either role, since a mapping can take its depth from a macro on the
// sidechain while another source drives it.
bool uses_macro(const uint8_t* mapping, uint8_t macro_source) {
  return mapping[mapping_param::source] == macro_source || mapping[mapping_param::sidechain] == macro_source;
}

// Length is checked in bytes before copying, and the field is cleared first so that no tail of the
// default patch's name survives behind a shorter one.
void set_name(patch_t& patch, const char* name) {
  const size_t length = std::strlen(name);
  if (length < 2 || length > name_max)
    fail("a name has 2 to 15 characters");
  for (size_t i = 0; i < length; ++i)
    if (!std::strchr(name_characters, name[i]))
      fail(std::string("character '") + name[i] + "' cannot be typed in a name");
  // Both words consist of permitted characters, so the check above lets them through.
  if (std::strcmp(name, "(empty)") == 0 || std::strcmp(name, "(random)") == 0)
    fail("reserved name");
  std::memset(patch.name, 0, sizeof(patch.name));
  std::memcpy(patch.name, name, length);
}

// Space: up to half again of reverb send. Chaos: its amount is all sidechain, so the random source
// moves the fine pitch by up to a fifth of its range either way, a roughness that grows with the knob.
constexpr int space_macro = 11;
// With 64 as none and 127 as full, 96 gives (96 - 64) / 63, about 0.51.
constexpr int space_amount = 96;
constexpr int chaos_macro = 3;
constexpr int chaos_amount = 64;
// (78 - 64) / 63 is about 0.22 of the range.
constexpr int chaos_sidechain_amount = 78;

// Has to run after the recipe's own mappings: a macro that the recipe already uses, as source or
// sidechain, is left to it. One snapshot suffices, as the two additions concern different macros.
void add_common_macros(patch_t& patch) {
  const std::vector<int> wired = wired_macros(patch);
  auto unused = [&](int n) { return std::find(wired.begin(), wired.end(), n) == wired.end(); };
  if (unused(space_macro))
    add_mapping(patch, macro(space_macro, to_general("reverb", "send"), space_amount));
  if (unused(chaos_macro))
    add_mapping(patch, chaos(to_general("general", "fine")));
}

} // namespace

// Relies on the macro sources having consecutive ordinals, macro n being macro1 + n - 1. Leaving
// the inner loop at the first hit lists each macro once, in ascending order.
std::vector<int> wired_macros(const patch_t& patch) {
  std::vector<int> wired;
  const uint8_t macro1 = value_source("macro1");
  for (int n = 1; n <= macro_count; ++n) {
    for (uint8_t slot = 0; slot < patch_mapping_slot_count; ++slot) {
      if (uses_macro(mapping_bytes(patch, slot), static_cast<uint8_t>(macro1 + n - 1))) {
        wired.push_back(n);
        break;
      }
    }
  }
  return wired;
}

// The survey call does not report what it wired, so the result is the difference between the wired
// macros before and after it.
std::vector<int> add_surveyed_macros(patch_t& patch) {
  const std::vector<int> before = wired_macros(patch);
  metapatch_add_macro_mappings(patch.data);
  std::vector<int> added;
  for (const int n : wired_macros(patch))
    if (std::find(before.begin(), before.end(), n) == before.end())
      added.push_back(n);
  return added;
}

// Source 0 frees a slot. A mapping with the macro only on its sidechain is freed as a whole too,
// even though another source drives it.
void remove_macro(patch_t& patch, int n) {
  const auto macro_source = static_cast<uint8_t>(value_source("macro1") + n - 1);
  for (uint8_t slot = 0; slot < patch_mapping_slot_count; ++slot)
    if (uses_macro(mapping_bytes(patch, slot), macro_source))
      set_param(patch, {patch_section_mappings, slot, mapping_param::source}, 0);
}

// The index is looked up in a default patch, so callers need no patch of their own to address a
// knob.
metapatch_param_coords_t macro_coords(int n) {
  patch_t patch = patch_default();
  const std::string key = "macro" + std::to_string(n);
  return {patch_section_general, metapatch_general::macros,
          param_index(patch, patch_section_general, metapatch_general::macros, key.c_str())};
}

// Call it after the last macro is wired or removed, because the default knobs go only to macros
// wired at that moment. The recipe's knobs come second and so override the defaults; they are
// written even for unwired macros. Macro n sits at parameter n - 1 here.
void set_alternate_matrix(patch_t& patch, const settings_t& knobs) {
  const uint8_t alternate = metapatch_general::macros2;
  for (const int n : wired_macros(patch))
    set_param(patch, {patch_section_general, alternate, static_cast<uint8_t>(n - 1)},
              n == chaos_macro ? chaos_alternate_knob : default_alternate_knob);
  apply_settings(patch, patch_section_general, alternate, knobs);
}

// The byte is read back afterwards, so a value the transaction refuses or alters becomes an
// exception instead of a patch that silently differs from its recipe.
void set_param(patch_t& patch, metapatch_param_coords_t coords, uint8_t value) {
  patch_update_t update;
  const patch_transaction_t transaction = patch_transaction_set(coords, value);
  patch_transaction_process(patch.data, &transaction, 1, update);
  if (*patch_param(patch.data, coords) != value)
    fail(std::string("value ") + std::to_string(value) + " did not stick");
}

// The index in the section's module list is the byte that place_module stores as parameter 0.
uint8_t module_ordinal(uint8_t section, const char* key) {
  const metapatch_section_t& s = section_of(section);
  for (uint8_t m = 0; m < s.module_count; ++m)
    if (std::strcmp(s.modules[m].key, key) == 0)
      return m;
  fail(std::string("no ") + s.key + " module \"" + key + "\"");
}

// In a typed section parameter 0 is the module's kind, so its key is refused: a setting must not
// swap the module whose parameters are being set. In the other sections parameter 0 is an ordinary
// parameter.
uint8_t param_index(const patch_t& patch, uint8_t section, uint8_t slot, const char* key) {
  const metapatch_module_t& module = governing_module(patch, section, slot);
  for (uint64_t p = 1; p < module.param_count; ++p)
    if (std::strcmp(module.params[p].key, key) == 0)
      return static_cast<uint8_t>(p);
  if (!section_of(section).typed && std::strcmp(module.params[0].key, key) == 0)
    return 0;
  fail(std::string("no parameter \"") + key + "\" in " + module.key);
}

// Sidechain bytes use the same numbering, which is why uses_macro can compare both bytes with one
// value.
uint8_t value_source(const char* key) {
  const metapatch_module_t& mapping = metapatch_section_mappings_module[metapatch_mappings::mapping];
  return enumerated_value(*mapping.params[mapping_param::source].type, key);
}

// The order matters. The category's colour and polyphony mode come first so that a recipe's
// general settings, such as those of glide, can override them. Modules precede mappings because
// destinations are resolved against the module in the slot. The common macros come last, when it
// is known which ones the recipe took.
patch_t build_patch(const recipe_t& recipe, const category_t& category) {
  try {
    patch_t patch = patch_default();
    set_name(patch, recipe.name);
    apply_settings(patch, patch_section_general, metapatch_general::general,
                   {{"color", category.color}, {"polyphony_mode", category.polyphony_mode}});
    bool vibrato_lfo_kept = true;
    for (const module_t& module : recipe.modules) {
      // Placing anything in modulator slot 0 clears the flag for good, even if the kind is the
      // same as before.
      vibrato_lfo_kept = vibrato_lfo_kept && !(module.section == patch_section_mod && module.slot == vibrato_lfo_slot);
      place_module(patch, module);
    }
    // The default vibrato would otherwise use the recipe's modulator as its LFO. Freeing it before
    // the recipe's mappings are added also makes its slot available to them.
    if (!vibrato_lfo_kept)
      set_param(patch, {patch_section_mappings, vibrato_mapping_slot, mapping_param::source}, 0);
    for (const mapping_t& mapping : recipe.mappings)
      add_mapping(patch, mapping);
    if (recipe.common_macros)
      add_common_macros(patch);
    return patch;
  } catch (const recipe_error& e) {
    // Gives a message such as "Name: no free mapping slot", so that a failure can be traced to its
    // recipe.
    throw recipe_error(std::string(recipe.name) + ": " + e.what());
  }
}

module_t osc(uint8_t slot, const char* kind, settings_t settings) {
  return {patch_section_osc, slot, kind, std::move(settings)};
}
module_t fx(uint8_t slot, const char* kind, settings_t settings) {
  return {patch_section_fx, slot, kind, std::move(settings)};
}
module_t mod(uint8_t slot, const char* kind, settings_t settings) {
  return {patch_section_mod, slot, kind, std::move(settings)};
}
// Slot 0 is only a placeholder; place_module finds the real slot from the module key.
module_t general(const char* module, settings_t settings) {
  return {patch_section_general, 0, module, std::move(settings)};
}

// The keys are literals in a static table because mapping_t stores just the pointer; a string
// built from n would be gone before the mapping is applied.
mapping_t macro(int n, destination_t destination, int amount, settings_t settings) {
  static constexpr const char* keys[macro_count] = {"macro1", "macro2",  "macro3",  "macro4",  "macro5",
                                                     "macro6", "macro7",  "macro8",  "macro9",  "macro10",
                                                     "macro11", "macro12", "macro13", "macro14"};
  if (n < 1 || n > macro_count)
    fail("no macro " + std::to_string(n));
  return {keys[n - 1], destination, amount, std::move(settings)};
}

mapping_t chaos(destination_t fine) {
  return macro(chaos_macro, fine, chaos_amount, {{"sidechain", "random"}, {"sidechain_amount", chaos_sidechain_amount}});
}

// Equal minimum and maximum make the times independent of velocity. Negative arguments mean "not
// given", so 0 remains a usable soft sustain. The default rounds down: a sustain of 50 gives 37.
module_t amp(int attack, int decay, int sustain, int release, int soft_sustain, int soft_attack_level) {
  module_t m = general("velocity_envelope", {{"attack_max", attack},
                                             {"attack_min", attack},
                                             {"decay_max", decay},
                                             {"decay_min", decay},
                                             {"sustain_max", sustain},
                                             {"sustain_min", soft_sustain >= 0 ? soft_sustain : sustain * 3 / 4},
                                             {"release_max", release},
                                             {"release_min", release}});
  // Left out when not given, so the patch keeps the attack level it already has.
  if (soft_attack_level >= 0)
    m.settings.push_back({"attack_lvl_min", soft_attack_level});
  return m;
}
// Sets mono itself, so a gliding patch is monophonic even in a category whose mode is poly.
module_t glide(int time) {
  return general("general", {{"glide_time", time}, {"glide_type", "constant_time"}, {"polyphony_mode", "mono"}});
}
module_t reverb(int send, int time, int dry_wet) {
  return general("reverb", {{"send", send}, {"time", time}, {"dry_wet", dry_wet}});
}

// Neither the slot nor the parameter key is checked here; that happens in add_mapping, when the
// patch shows which module the slot holds.
destination_t to_osc(uint8_t slot, const char* param) { return {patch_section_osc, slot, param}; }
destination_t to_fx(uint8_t slot, const char* param) { return {patch_section_fx, slot, param}; }
destination_t to_mod(uint8_t slot, const char* param) { return {patch_section_mod, slot, param}; }
// The module key is resolved at once, so an unknown one throws while the recipe is being written,
// outside build_patch and hence without the recipe's name.
destination_t to_general(const char* module, const char* param) {
  return {patch_section_general, general_slot(module), param};
}

} // namespace factory_bank
