// Every effect of the library: bus isolation, health under random bytes and modulation.

#include "engine/fx/synth_dsp_fx_factory.h"
#include "patch/dsp_random.h"
#include "patch/metapatch_modules.h"
#include "tests/engine/fx_fixture.h"
#include "tests/engine/heap_counter.h"
#include "tests/engine/voice_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace fx_test;
namespace f = metapatch_fx;

// Effects that read and write one bus chosen by byte 1 (the two-input effects read the other
// bus too, but never write it).
constexpr uint8_t single_bus[] = {
    f::comb_filter, f::filter_svf,   f::filter_ladder, f::simple_eq,        f::vca,          f::tremolo,
    f::noise_gate,  f::compressor,   f::booster,       f::crossfader,       f::crossfader_drive,
    f::saturating_amplifier,         f::drive,         f::bitcrusher,       f::crossfolder,  f::ringmod,
    f::xormod,      f::cmpmod,       f::chorus,        f::phaser,           f::pitch_shifter, f::rotary_speaker,
    f::delay,       f::delay_sync,   f::reverb,        f::formant_filter,   f::filter_bank,  f::fm_operator};

constexpr uint8_t both_buses[] = {f::rotary_speaker_stereo, f::pingpong_delay, f::pingpong_delay_sync};

TEST(Effects, EveryEffectOfThisBuildIsBuilt) {
  for (uint8_t ordinal : single_bus)
    EXPECT_NE(fx_rig(ordinal).fx, nullptr) << int(ordinal);
  for (uint8_t ordinal : both_buses)
    EXPECT_NE(fx_rig(ordinal).fx, nullptr) << int(ordinal);
}

TEST(Effects, AuxSelectionLeavesTheMainBusBitIdentical) {
  dsp_random_seed(21);
  std::vector<float> main(block * 300), aux(block * 300);
  for (size_t i = 0; i < main.size(); ++i) {
    main[i] = std::sin(0.013f * static_cast<float>(i));
    aux[i] = static_cast<float>(dsp_random()) * 0x1p-31f - 1.0f;
  }
  for (uint8_t ordinal : single_bus) {
    fx_rig r(ordinal);
    r.record[1] = 1;
    for (size_t b = 2; b < 20; ++b)
      r.record[b] = r.record[b] ? r.record[b] : 100; // wake the wet paths
    std::vector<float> aux_out;
    EXPECT_EQ(r.run(main, &aux, &aux_out), main) << int(ordinal);
    EXPECT_NE(aux_out, aux) << int(ordinal);
  }
}

// Random bytes (one in eight a slot reference), wild slot values, loud noise on both buses, a
// clock that jumps; a new effect every 200 blocks. Every output sample is finite and normal or 0,
// and no block allocates.
TEST(Effects, RandomBytesAndModulationKeepTheOutputHealthy) {
  dsp_random_seed(22);
  std::vector<uint8_t> ordinals(std::begin(single_bus), std::end(single_bus));
  ordinals.insert(ordinals.end(), std::begin(both_buses), std::end(both_buses));
  const size_t blocks = 10000;
  std::unique_ptr<fx_rig> r;
  uint64_t heap_calls = 0;
  for (size_t b = 0; b < blocks; ++b) {
    if (b % 200 == 0)
      r = std::make_unique<fx_rig>(ordinals[(b / 200) % ordinals.size()]);
    if (b % 20 == 0) {
      for (size_t k = 1; k < 20; ++k)
        r->record[k] = voice_test::random_param_byte();
      for (float& v : r->slots.value)
        v = voice_test::random_below(10) == 0 ? std::nanf("") : voice_test::random_unit() * 400.0f - 100.0f;
      for (float& n : r->note_sources)
        n = voice_test::random_unit() * 160.0f - 10.0f;
    }
    const float level = voice_test::random_below(4) == 0 ? 8.0f : 1.0f;
    for (size_t i = 0; i < block; ++i) {
      r->main_bus[i] = level * (voice_test::random_unit() * 2.0f - 1.0f);
      r->aux_bus[i] = voice_test::random_below(3) == 0 ? 0.0f : voice_test::random_unit() * 2.0f - 1.0f;
    }
    r->param.clock += voice_test::random_below(8) == 0 ? dsp_random() : voice_test::random_below(3);
    const uint64_t before = velor_test_heap_calls();
    r->fx->process(r->param);
    heap_calls += velor_test_heap_calls() - before;
    for (size_t i = 0; i < block; ++i) {
      for (float v : {r->main_bus[i], r->aux_bus[i]}) {
        ASSERT_TRUE(std::isfinite(v)) << int(r->record[0]) << " block " << b;
        ASSERT_NE(std::fpclassify(v), FP_SUBNORMAL) << int(r->record[0]) << " block " << b;
      }
    }
  }
  EXPECT_EQ(heap_calls, 0u);
}

} // namespace
