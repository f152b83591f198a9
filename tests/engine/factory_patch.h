#pragma once
// A patch of the committed factory bank by name, for the tests that play one.

#include "patch/factory_bank.h"
#include "patch/patch_bank.h"
#include "patch/patch_default.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

inline patch_t factory_patch(const char* name) {
  std::vector<patch_t> bank(patch_bank_capacity);
  bank.resize(patch_bank_read(bank.data(), factory_bank_data, factory_bank_data_size));
  for (const patch_t& p : bank)
    if (std::strcmp(p.name, name) == 0)
      return p;
  ADD_FAILURE() << "no factory patch " << name;
  return patch_default();
}
