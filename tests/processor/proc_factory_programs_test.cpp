// A new instance offers the factory bank as its programs: the host's program list shows the 200
// names of the bank image, and the default state holds every entry as it is (none of them is an
// empty slot that the copy would replace).

#include "patch/factory_bank.h"
#include "patch/patch_bank.h"
#include "processor/VelorProcessor.h"
#include "processor/VelorState.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

std::vector<patch_t> factoryImage() {
  std::vector<patch_t> patches(VelorBankSize);
  EXPECT_EQ(patch_bank_read(patches.data(), factory_bank_data, factory_bank_data_size), VelorBankSize);
  return patches;
}

TEST(FactoryPrograms, ProgramListShowsTheFactoryNames) {
  const auto processor = std::make_unique<VelorProcessor>();
  const std::vector<patch_t> image = factoryImage();
  ASSERT_EQ(processor->getNumPrograms(), static_cast<int>(VelorBankSize));
  for (int i = 0; i < processor->getNumPrograms(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(processor->getProgramName(i).isNotEmpty());
    EXPECT_EQ(processor->getProgramName(i), juce::String::fromUTF8(image[static_cast<size_t>(i)].name));
  }
}

TEST(FactoryPrograms, DefaultStateHoldsTheImageEntryForEntry) {
  const auto state = std::make_unique<VelorState_t>();
  VelorStateResetToDefault(*state);
  const std::vector<patch_t> image = factoryImage();
  for (size_t i = 0; i < VelorBankSize; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(std::memcmp(state->bank[i].data, image[i].data, patch_param_bytes), 0);
    EXPECT_STREQ(state->bank[i].name, image[i].name);
  }
}

} // namespace
