#pragma once
// The committed factory bank, decoded once, with each slot's category and recipe from the recipes
// (planned only: nothing is rendered).

#include "patch/factory_bank.h"
#include "patch/metapatch_modules.h"
#include "patch/patch_bank.h"
#include "tools/factory_bank/bank_make.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

namespace bank_test {

using namespace factory_bank;

inline const std::vector<patch_t>& factory_patches() {
  static const std::vector<patch_t> patches = [] {
    std::vector<patch_t> p(patch_bank_capacity);
    p.resize(patch_bank_read(p.data(), factory_bank_data, factory_bank_data_size));
    return p;
  }();
  return patches;
}

inline const bank_plan_t& plan() {
  static const bank_plan_t p = plan_bank();
  return p;
}

// The slots of the designed patches, optionally of one category only.
inline std::vector<size_t> designed_slots(int category = -1) {
  std::vector<size_t> slots;
  for (size_t i = 0; i < plan().slots.size(); ++i)
    if (plan().slots[i].recipe && (category < 0 || plan().slots[i].category == category))
      slots.push_back(i);
  return slots;
}

inline const category_t& category_of(size_t slot) {
  return categories()[static_cast<size_t>(plan().slots[slot].category)];
}

inline std::string slot_label(size_t slot) {
  return "slot " + std::to_string(slot + 1) + " \"" + factory_patches()[slot].name + "\"";
}

// Category indices as test parameters, named by key.
inline std::vector<int> category_indices() {
  std::vector<int> c;
  for (size_t i = 0; i < categories().size(); ++i)
    c.push_back(static_cast<int>(i));
  return c;
}

struct category_name {
  std::string operator()(const testing::TestParamInfo<int>& info) const {
    return categories()[static_cast<size_t>(info.param)].key;
  }
};

} // namespace bank_test
