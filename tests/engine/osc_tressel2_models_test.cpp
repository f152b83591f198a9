// The noise, percussion and physical Tressel models together: factory rows and level ownership,
// seeded output hashes for regression, no heap on the audio path, and a seeded fuzz with
// modulation references, triggers and model switches.

#include "patch/dsp_random.h"
#include "patch/metapatch_modules.h"
#include "tests/engine/heap_counter.h"
#include "tests/engine/osc_tressel_fixture.h"
#include "tests/engine/voice_fixture.h"

#include <cstdio>

namespace {

using namespace tressel_test;
namespace o = metapatch_osc;

struct model {
  uint8_t ordinal;
  const char* name;
  bool level_inside; // applies the level itself
  // FNV-1a of 200 blocks after dsp_random_seed(ordinal): bytes at 64 with an onset in block 0, and
  // bytes 4.. at 127 with a trigger on lane 1 every 50 blocks at note 40.
  uint64_t hash[2];
};

const model models[] = {
    {o::noise, "noise", false, {0xD21A179EE45583D5ull, 0xD21A179EE45583D5ull}},
    {o::tressel_nois, "NOIS", false, {0x1E5527D7A9B456DEull, 0xE514007FCCAB58B9ull}},
    {o::tressel_twnq, "TWNQ", false, {0x9EDC80E7C7AAF4B2ull, 0x06E9CF5847BD1ACDull}},
    {o::tressel_prtc, "PRTC", false, {0x1599E87B7086A4AEull, 0x0C987922F1A50DFFull}},
    {o::tressel_clkn, "CLKN", false, {0xAC572661B4779BB5ull, 0xCE62F71C416E2EF5ull}},
    {o::tressel_clou, "CLOU", false, {0x6F365811AD9D3FD1ull, 0xEADB2A45A3C0A77Full}},
    {o::tressel_qpsk, "QPSK", false, {0x97D155AD446076C2ull, 0x463DF1F85666AECCull}},
    {o::tressel_toy, "TOY", false, {0x7B18D5E5EE9003B5ull, 0x96A70117DED7A6DEull}},
    {o::tressel_pluk, "PLUK", true, {0x2F4AF4039FC10DA6ull, 0xA97E973BE4FDB04Aull}},
    {o::tressel_bowd, "BOWD", true, {0xE083485C8966D68Dull, 0x11F4F095C3E53691ull}},
    {o::tressel_blow, "BLOW", true, {0x9F3965255E564660ull, 0xC553432485F956ABull}},
    {o::tressel_flut, "FLUT", true, {0x03550A24894BE290ull, 0xF247E5AB102FA2C1ull}},
    {o::tressel_bell, "BELL", true, {0x00C6B3E83F29DC09ull, 0x9BC370C617F1DD21ull}},
    {o::tressel_drum, "DRUM", true, {0x4053472A81B61CD2ull, 0xFDBA09E3D0027D57ull}},
    {o::tressel_kick, "KICK", true, {0x3583CA715AAD9D58ull, 0x0E52C21BE6B46720ull}},
    {o::tressel_cymb, "CYMB", false, {0xECEF442C9B2EEF21ull, 0x3EB6D70574268C79ull}},
    {o::tressel_snar, "SNAR", true, {0x91F7A2E97DCBF13Full, 0xB9D3143A8C833B16ull}},
    {o::tressel_wtbl, "WTBL", false, {0x22ECFAD8AB0DC863ull, 0x600C6B656ED0F245ull}},
    {o::tressel_wmap, "WMAP", false, {0x8A58E1EEFCC603F5ull, 0x4ED29747CB5E9EE8ull}},
    {o::tressel_wlin, "WLIN", false, {0x3FF402D6652D04B4ull, 0xF98DB2794B04E94Aull}},
    {o::tressel_wtx4, "WTx4", false, {0xD24CDB77DCD1698Dull, 0x2459399D0D7C0492ull}},
};

bool healthy(float x) { return std::isfinite(x) && std::fpclassify(x) != FP_SUBNORMAL; }

uint64_t fnv(uint64_t h, const float* x, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    uint32_t bits;
    std::memcpy(&bits, &x[i], 4);
    for (int b = 0; b < 4; ++b) {
      h ^= (bits >> (8 * b)) & 0xFF;
      h *= 0x100000001B3ull;
    }
  }
  return h;
}

uint64_t render_hash(const model& m, int which) {
  dsp_random_seed(m.ordinal);
  osc_rig r(m.ordinal, which == 0 ? 60.0f : 40.0f);
  if (which == 1)
    for (size_t i = 4; i < 20; ++i)
      r.record[i] = 127;
  r.record[6] = which == 1 ? 1 : r.record[6];
  uint64_t h = 0xCBF29CE484222325ull;
  for (int b = 0; b < 200; ++b) {
    r.param.onset = which == 0 && b == 0;
    r.trigger_lanes[1] = which == 1 && b % 50 == 0;
    r.run();
    h = fnv(h, r.out, block);
  }
  return h;
}

TEST(Tressel2Models, FactoryBuildsEachModel) {
  for (const model& m : models) {
    osc_rig r(m.ordinal);
    ASSERT_NE(r.osc, nullptr) << m.name;
    EXPECT_EQ(r.osc->uses_level_internally(), m.level_inside) << m.name;
  }
}

TEST(Tressel2Models, SeededOutputHashes) {
  for (const model& m : models)
    for (int which = 0; which < 2; ++which) {
      const uint64_t h = render_hash(m, which);
      EXPECT_EQ(h, m.hash[which]) << m.name << " case " << which;
      if (h != m.hash[which])
        std::printf("%s case %d: 0x%016llXull\n", m.name, which, static_cast<unsigned long long>(h));
    }
}

TEST(Tressel2Models, NoHeapOnTheAudioPath) {
  for (const model& m : models) {
    osc_rig r(o::sine);
    r.param.onset = true;
    const uint64_t before = velor_test_heap_calls();
    r.build(m.ordinal);
    for (int b = 0; b < 20; ++b)
      r.run();
    EXPECT_EQ(velor_test_heap_calls(), before) << m.name;
  }
}

// 10^4 blocks of random bytes (one in eight a slot reference, slot values far outside 0..127 and
// NaN among them), notes -50..200, levels, triggers, onsets and a model switch every 50 blocks on
// average: every sample finite, normal and within -1..1 (BLOW, whose output gain reaches 3.82e-5 at
// full level, within 1.2505).
TEST(Tressel2Models, SeededFuzz) {
  dsp_random_seed(0x7E55E2);
  const auto below = [](uint32_t n) { return (dsp_random() >> 16) % n; };
  const auto unit = [] { return static_cast<float>(static_cast<double>(dsp_random()) * 0x1p-32); };
  size_t current = 0;
  osc_rig r(models[current].ordinal);
  for (size_t b = 0; b < 10000; ++b) {
    if (below(50) == 0) {
      current = below(std::size(models));
      r.build(models[current].ordinal);
    }
    if (below(10) == 0) {
      for (size_t i = 1; i < 20; ++i)
        r.record[i] = below(8) == 0 ? static_cast<uint8_t>(0x80 + below(40)) : static_cast<uint8_t>(below(128));
      for (float& v : r.slots.value)
        v = below(20) == 0 ? std::nanf("") : unit() * 400.0f - 100.0f;
      for (float& n : r.note_sources)
        n = unit() * 250.0f - 50.0f;
    }
    for (uint8_t& lane : r.trigger_lanes)
      lane = below(30) == 0;
    r.param.onset = below(40) == 0;
    r.param.level = below(5) == 0 ? 0.0f : unit();
    r.osc->process(r.param);
    for (float x : r.out) {
      ASSERT_TRUE(healthy(x)) << models[current].name << " block " << b;
      const float bound = models[current].ordinal == o::tressel_blow ? 1.2505f : 32768.0f / 32767.0f;
      ASSERT_LE(std::fabs(x), bound) << models[current].name << " block " << b;
    }
  }
}

// Each model in slot 0 of a voice sounds on a pressed note (the struck ones through the onset),
// every sample finite and normal.
TEST(Tressel2Models, EachModelSoundsInAVoice) {
  constexpr size_t osc0 = 128;
  for (const model& m : models) {
    dsp_random_seed(7);
    voice_test::voice_rig v;
    uint8_t* slot = v.bytes() + osc0;
    slot[0] = m.ordinal;
    for (size_t i = 4; i < 20; ++i)
      slot[i] = 64;
    v.reset();
    v.press(57, 127);
    const std::vector<float> x = v.render(300);
    for (float s : x)
      ASSERT_TRUE(healthy(s)) << m.name;
    EXPECT_GT(rms(x), 1e-3) << m.name;
  }
}

} // namespace
