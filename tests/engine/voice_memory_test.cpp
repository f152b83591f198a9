// Voice memory left as it was: the voice never relies on its arena being zeroed. Every module
// clears the part of its slot buffer it uses when it is built, so a voice set up on memory full
// of old data plays exactly as one set up on fresh zeroed memory.

#include "patch/dsp_denormals.h"
#include "patch/dsp_random.h"
#include "patch/factory_bank.h"
#include "patch/patch_bank.h"
#include "tests/engine/voice_fixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using voice_test::voice_rig;

constexpr size_t blocks = 400;
constexpr uint8_t garbage_patterns[] = {0xFF, 0x41}; // NaN in every float; 12.1 in every float

// Everything a voice shows of a render: both outputs and the value sources of every block.
std::vector<float> render(const patch_t& patch, int fill) {
  voice_rig r;
  if (fill >= 0) {
    std::memset(r.arena.get(), fill, synth_dsp::arena_size);
    r.voice = std::make_unique<synth_dsp>();
    r.voice->setup(r.arena.get());
  }
  r.patch = patch;
  dsp_random_seed(29);
  r.reset();
  r.press(57, 100);
  std::vector<float> seen;
  for (size_t b = 0; b < blocks; ++b) {
    if (b == blocks / 2)
      r.release_all();
    r.run();
    seen.insert(seen.end(), r.out_left, r.out_left + voice_test::block);
    seen.insert(seen.end(), r.out_right, r.out_right + voice_test::block);
    seen.insert(seen.end(), r.voice->head.value_sources, r.voice->head.value_sources + synth_dsp_value_source_count);
  }
  return seen;
}

void expect_same_on_old_memory(const patch_t& patch, const std::string& what) {
  const dsp_denormal_guard denormals;
  const std::vector<float> fresh = render(patch, -1);
  for (const uint8_t fill : garbage_patterns) {
    const std::vector<float> old = render(patch, fill);
    ASSERT_EQ(old.size(), fresh.size());
    EXPECT_EQ(0, std::memcmp(old.data(), fresh.data(), fresh.size() * sizeof(float)))
        << what << " on memory filled with " << int{fill};
  }
}

struct section_case {
  uint8_t section;
  uint8_t last_ordinal;
};

// Every module kind in the first slot of its section, with its default bytes and with random ones.
class VoiceMemoryModule : public ::testing::TestWithParam<section_case> {};

TEST_P(VoiceMemoryModule, PlaysTheSameOnOldMemory) {
  const section_case c = GetParam();
  const size_t offset = patch_section_offset[c.section];
  const size_t slot_size = c.section == patch_section_osc ? patch_osc_slot_size
                           : c.section == patch_section_fx ? patch_fx_slot_size
                                                           : patch_mod_slot_size;
  dsp_random_seed(c.section);
  for (uint8_t t = 1; t <= c.last_ordinal; ++t) {
    for (int variant = 0; variant < 3; ++variant) {
      patch_t patch = patch_default();
      patch.data[offset] = t;
      if (variant > 0) {
        for (size_t p = 1; p < slot_size; ++p)
          patch.data[offset + p] = static_cast<uint8_t>(random_draws::random_below(128));
      }
      expect_same_on_old_memory(patch, "ordinal " + std::to_string(t) + " variant " + std::to_string(variant));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Sections, VoiceMemoryModule,
                         ::testing::Values(section_case{patch_section_osc, 60}, section_case{patch_section_fx, 35},
                                           section_case{patch_section_mod, 47}));

TEST(VoiceMemory, EveryFactoryPatchPlaysTheSameOnOldMemory) {
  std::vector<patch_t> bank(patch_bank_capacity);
  ASSERT_GT(patch_bank_read(bank.data(), factory_bank_data, factory_bank_data_size), 0u);
  for (size_t slot = 0; slot < bank.size(); ++slot)
    expect_same_on_old_memory(bank[slot], "factory patch " + std::to_string(slot + 1));
}

} // namespace
