#include "patch/factory_bank_make.h"

#include "patch/dsp_random.h"
#include "patch/metapatch.h"
#include "patch/metapatch_modules.h"
#include "patch/patch_bank.h"
#include "patch/patch_default.h"
#include "patch/patch_random.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// Seed of slot i's random patch: base + i.
constexpr uint64_t random_seed_base = 0x56454C4F52000000ull;

void set_name(patch_t& patch, const char* name) {
  std::memset(patch.name, 0, sizeof(patch.name));
  const size_t length = std::strlen(name);
  std::memcpy(patch.name, name, length < factory_bank_name_max ? length : factory_bank_name_max);
}

const char* short_name_of(const patch_t& patch, uint8_t section, uint8_t slot) {
  const metapatch_module_t* module = metapatch_module(patch.data, {section, slot});
  return module ? module->short_name : "";
}

// The default sound, with a touch of reverb and a gentle release. Its new name makes it no longer
// count as an empty slot.
patch_t soft_sine() {
  patch_t patch = patch_default();
  set_name(patch, "Soft Sine");
  uint8_t* envelope = metapatch_module_param(patch.data, {patch_section_general, metapatch_general::velocity_envelope});
  envelope[metapatch_general_velocity_envelope_param::release_max] = 24;
  envelope[metapatch_general_velocity_envelope_param::release_min] = 24;
  uint8_t* reverb = metapatch_module_param(patch.data, {patch_section_general, metapatch_general::reverb});
  reverb[metapatch_general_reverb_param::send] = 40;
  return patch;
}

// A random patch named after its first oscillator and its most telling effect: the first further
// effect when there is one, else the filter or resonator.
patch_t random_patch(size_t slot) {
  patch_t patch = patch_default();
  dsp_random_seed(random_seed_base + slot);
  metapatch_init_random(patch.data);
  const uint8_t effect_slot = metapatch_module_param(patch.data, {patch_section_fx, 2})[0] != 0 ? 2 : 0;
  char name[factory_bank_name_max + 1];
  std::snprintf(name, sizeof(name), "%s %s", short_name_of(patch, patch_section_osc, 0),
                short_name_of(patch, patch_section_fx, effect_slot));
  set_name(patch, name);
  return patch;
}

} // namespace

void factory_bank_make_patches(patch_t* patches) {
  patches[0] = soft_sine();
  for (size_t slot = 1; slot < factory_bank_first_empty_slot; ++slot)
    patches[slot] = random_patch(slot);
  for (size_t slot = factory_bank_first_empty_slot; slot < factory_bank_patch_count; ++slot)
    patches[slot] = patch_default();
}

size_t factory_bank_make_image(uint8_t* out, size_t capacity) {
  std::vector<patch_t> patches(factory_bank_patch_count);
  factory_bank_make_patches(patches.data());
  std::vector<uint8_t> image(patch_bank_write_bound(factory_bank_patch_count));
  const size_t size = patch_bank_write(patches.data(), patches.size(), image.data());
  if (size > capacity)
    return 0;
  std::memcpy(out, image.data(), size);
  return size;
}
