// Every Tressel model of this build: factory rows, pitch, output bounds, determinism, a seeded fuzz
// with modulation references and model switches, and each model in a voice.

#include "patch/dsp_random.h"
#include "patch/metapatch_modules.h"
#include "tests/engine/heap_counter.h"
#include "tests/engine/osc_tressel_fixture.h"
#include "tests/engine/voice_fixture.h"

namespace {

using namespace tressel_test;
namespace o = metapatch_osc;

struct model {
  uint8_t ordinal;
  const char* name;
  float bound; // largest |output|
  // Bytes that make the fundamental easy to measure, (index, value), index 0 ending the list: no
  // detuned copies beside it, no FM sidebands around it.
  uint8_t clean[2][2];
};

// Integer cores leave as s / 32767 with s a 16-bit value; SYNC scales by 0.75, SAWSWARM by 1.75,
// and VOSM's window keeps it within -1..1.
constexpr float full = 32768.0f / 32767.0f;
const model models[] = {
    {o::tressel_sub, "SUB", full, {}},
    {o::tressel_csaw, "CSAW", full, {}},
    {o::tressel_morph, "MORPH", full, {}},
    {o::tressel_sawsqr, "SAWSQR", full, {}},
    {o::tressel_fold, "FOLD", full, {}},
    {o::tressel_sync, "SYNC", 0.75f * full, {}},
    {o::tressel_x3, "X3", full, {}},
    {o::tressel_sawswarm, "SAWSWARM", 1.75f * full, {{metapatch_osc_tressel_sawswarm_param::detune, 0}}},
    {o::tressel_sawcomb, "SAWCOMB", full, {}},
    {o::tressel_buzz, "BUZZ", full, {{metapatch_osc_tressel_buzz_param::detune, 0}}},
    {o::tressel_vosm, "VOSM", 1.0001f, {}},
    {o::tressel_vowl, "VOWL", full, {}},
    {o::tressel_vfof, "VFOF", full, {}},
    {o::tressel_harm, "HARM", full, {}},
    {o::tressel_fm, "FM", full, {{metapatch_osc_tressel_fm_param::modulation_index, 0}}},
    {o::tressel_zpdf, "ZPDF", full, {}},
};

bool healthy(float x) { return std::isfinite(x) && std::fpclassify(x) != FP_SUBNORMAL; }

TEST(TresselModels, FactoryBuildsEachModelWhichLeavesTheLevelToTheVoice) {
  for (const model& m : models) {
    osc_rig r(m.ordinal);
    ASSERT_NE(r.osc, nullptr) << m.name;
    EXPECT_FALSE(r.osc->uses_level_internally()) << m.name;
    r.param.level = 0.5f;
    r.osc->process(r.param);
    if (m.ordinal == o::tressel_vosm)
      EXPECT_LT(r.param.level, 0.5f) << m.name; // smoothed from 0
    else
      EXPECT_EQ(r.param.level, 0.5f) << m.name;
  }
}

// Building and running a model touches no heap.
TEST(TresselModels, NoHeapOnTheAudioPath) {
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

// The fundamental within 2 cents of the note at notes 24, 60 and 96, measured on the strongest of
// the first eight partials over one second.
TEST(TresselModels, PitchWithinTwoCents) {
  for (const model& m : models) {
    for (float note : {24.0f, 60.0f, 96.0f}) {
      osc_rig r(m.ordinal, note);
      for (const auto& c : m.clean)
        if (c[0])
          r.record[c[0]] = c[1];
      const std::vector<float> x = r.settled(1000);
      const double error = cents(fundamental_hz(x, note_hz(note)), note_hz(note));
      EXPECT_NEAR(error, 0.0, 2.0) << m.name << " at note " << note;
    }
  }
}

// Extreme bytes at the extreme pitches stay within each model's bound.
TEST(TresselModels, ExtremeSettingsStayWithinBounds) {
  for (const model& m : models) {
    for (float note : {-20.0f, 1.0f, 127.0f, 200.0f}) {
      for (uint8_t v : {0, 127}) {
        osc_rig r(m.ordinal, note);
        for (size_t i = 4; i < 20; ++i)
          r.record[i] = v;
        for (float x : r.render(300)) {
          ASSERT_TRUE(healthy(x)) << m.name;
          ASSERT_LE(std::fabs(x), m.bound) << m.name << " note " << note << " bytes " << int(v);
        }
      }
    }
  }
}

// The models that draw on dsp_random (SAWSWARM's phases, VOWL's consonants) repeat for a seed.
TEST(TresselModels, SeededModelsRepeat) {
  for (uint8_t ordinal : {o::tressel_sawswarm, o::tressel_vowl}) {
    std::vector<float> runs[2];
    for (auto& x : runs) {
      dsp_random_seed(99);
      osc_rig r(ordinal, 50.0f);
      x = r.render(400);
    }
    EXPECT_EQ(runs[0], runs[1]) << int(ordinal);
  }
}

// An enumeration byte with bit 7 set (a patch may hold one; it is no modulation target) plays the
// first value.
TEST(TresselModels, ReferencedEnumerationsPlayTheFirstValue) {
  struct {
    uint8_t ordinal, byte;
  } cases[] = {{o::tressel_sub, metapatch_osc_tressel_sub_param::waveform},
               {o::tressel_sync, metapatch_osc_tressel_sync_param::waveform},
               {o::tressel_x3, metapatch_osc_tressel_x3_param::waveform},
               {o::tressel_fm, metapatch_osc_tressel_fm_param::topology}};
  for (const auto& c : cases) {
    std::vector<float> runs[2];
    for (uint8_t v : {0, 0x81}) {
      osc_rig r(c.ordinal, 55.0f);
      r.slots.value[1] = 1.0f;
      r.record[c.byte] = v;
      runs[v ? 1 : 0] = r.render(100);
    }
    EXPECT_EQ(runs[0], runs[1]) << int(c.ordinal);
  }
}

// Pitch bytes come from the replicant's own record, every other byte from the source's.
TEST(TresselModels, ReplicantTakesItsOwnPitchBytes) {
  osc_rig r(o::tressel_sub, 60.0f);
  uint8_t replicant[20] = {60, 1, 76, 64}; // an octave up
  r.param.replicant_record = replicant;
  const std::vector<float> x = r.settled(1000);
  EXPECT_NEAR(cents(fundamental_hz(x, note_hz(72)), note_hz(72)), 0.0, 2.0);
}

// 10^4 blocks of random bytes (one in eight a slot reference, slot values far outside 0..127 and
// NaN among them), notes -50..200, triggers, onsets and a model switch every 50 blocks on average:
// every sample finite, normal and within the model's bound.
TEST(TresselModels, SeededFuzz) {
  dsp_random_seed(0x7E55E1);
  const auto below = [](uint32_t n) { return (dsp_random() >> 16) % n; };
  const auto unit = [] { return static_cast<float>(static_cast<double>(dsp_random()) * 0x1p-32); };
  size_t current = 0;
  osc_rig r(models[current].ordinal);
  for (size_t block = 0; block < 10000; ++block) {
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
    r.param.level = unit();
    r.osc->process(r.param);
    for (float x : r.out) {
      ASSERT_TRUE(healthy(x)) << models[current].name << " block " << block;
      ASSERT_LE(std::fabs(x), models[current].bound) << models[current].name << " block " << block;
    }
  }
}

// Each model in slot 0 of a voice plays the pressed note.
TEST(TresselModels, EachModelSoundsInAVoice) {
  constexpr size_t osc0 = 128;
  for (const model& m : models) {
    dsp_random_seed(7);
    voice_test::voice_rig v;
    uint8_t* slot = v.bytes() + osc0;
    slot[0] = m.ordinal;
    for (size_t i = 4; i < 20; ++i)
      slot[i] = 64;
    for (const auto& c : m.clean)
      if (c[0])
        slot[c[0]] = c[1];
    v.reset();
    v.press(57, 127);
    v.render(400);
    const std::vector<float> x = v.render(1000);
    for (float s : x)
      ASSERT_TRUE(healthy(s)) << m.name;
    EXPECT_NEAR(cents(fundamental_hz(x, note_hz(57)), note_hz(57)), 0.0, 2.0) << m.name;
  }
}

} // namespace
