// The waveguide models: onset mute, playable ranges, the bore's crossfade on note changes, the
// period limit, tuning tables and the line reads.

#include "engine/osc/physical/dsp_phybuilder.h"
#include "engine/dsp/dsp_math.h"
#include "engine/osc/physical/synth_dsp_osc_phybuilder.h"
#include "patch/dsp_random.h"
#include "patch/metapatch_modules.h"
#include "tests/engine/osc_physical_fixture.h"
#include "tests/support/sound_measure.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <utility>
#include <limits>
#include <memory>
#include <vector>

namespace {

using namespace physical_test;
namespace t = tressel_test;

// Blocks of exact silence from the start of x.
size_t leading_silent_blocks(const std::vector<float>& x) {
  size_t n = 0;
  const auto silent = [&](size_t b) {
    return all_zero(std::vector<float>(x.begin() + b * block, x.begin() + (b + 1) * block));
  };
  while ((n + 1) * block <= x.size() && silent(n))
    ++n;
  return n;
}

TEST(OscWaveguideTest, FirstSixteenBlocksAfterOnsetAreSilent) {
  for (uint8_t model : {metapatch_osc::brass, metapatch_osc::bass_brass, metapatch_osc::flute,
                        metapatch_osc::pocketsax, metapatch_osc::cylysax}) {
    dsp_random_seed(1);
    osc_rig rig(model, 60.0f);
    for (size_t i = 4; i < 8; ++i)
      rig.record[i] = 0;
    const std::vector<float> x = render(rig, 400, 1.0f, true);
    SCOPED_TRACE(int(model));
    EXPECT_EQ(leading_silent_blocks(x), dsp_phybuilder_core::mute_blocks);
    EXPECT_GT(t::rms(std::vector<float>(x.begin() + 200 * block, x.end())), 0.01);
    EXPECT_TRUE(sound::all_healthy(x));
  }
}

// A voice's next note, once the previous one has fallen silent, sounds as it would in a voice never
// played: the bore's residue of the previous note once left the flute's C3 37 cents flat after a C4.
// A note that starts while the previous one still sounds takes over from it with the crossfade.
TEST(OscWaveguideTest, ANoteAfterSilenceSoundsAsInAFreshVoice) {
  for (uint8_t model : {metapatch_osc::brass, metapatch_osc::bass_brass, metapatch_osc::flute,
                        metapatch_osc::pocketsax, metapatch_osc::cylysax}) {
    SCOPED_TRACE(int(model));
    const auto rig_at = [&](float note) {
      dsp_random_seed(3);
      auto rig = std::make_unique<osc_rig>(model, note);
      for (size_t i = 4; i < 20; ++i)
        rig->record[i] = 0;
      return rig;
    };
    auto fresh = rig_at(48.0f);
    dsp_random_seed(5);
    const std::vector<float> expected = render(*fresh, 600, 0.7f, true);

    auto played = rig_at(60.0f);
    render(*played, 300, 0.7f, true);
    size_t silent = 0;
    for (size_t b = 0; b < 20000 && silent < 100; ++b)
      silent = all_zero(render(*played, 1, 0.0f)) ? silent + 1 : 0;
    ASSERT_EQ(silent, 100u);
    played->note_sources[1] = 48.0f;
    dsp_random_seed(5);
    const std::vector<float> after = render(*played, 600, 0.7f, true);
    EXPECT_EQ(after, expected);

    auto sounding = rig_at(60.0f);
    render(*sounding, 300, 0.7f, true);
    render(*sounding, 5, 0.0f);
    sounding->note_sources[1] = 48.0f;
    render(*sounding, 1, 0.7f, true);
    EXPECT_TRUE(static_cast<synth_dsp_osc_phybuilder&>(*sounding->osc).core.crossfade_running);
  }
}

TEST(OscWaveguideTest, NotesOutsideTheModelRangeAreSilent) {
  struct case_t {
    uint8_t model;
    float note;
    bool sounds;
  };
  for (const case_t c : {case_t{metapatch_osc::brass, 46, false}, {metapatch_osc::brass, 47, true},
                         {metapatch_osc::brass, 86, true}, {metapatch_osc::brass, 87, false},
                         {metapatch_osc::bass_brass, 11, true}, {metapatch_osc::bass_brass, 98, true},
                         {metapatch_osc::bass_brass, 99, false}, {metapatch_osc::flute, 47, false},
                         {metapatch_osc::flute, 110, true}}) {
    osc_rig rig(c.model, c.note);
    for (size_t i = 4; i < 8; ++i)
      rig.record[i] = 0;
    const std::vector<float> x = render(rig, 300, 1.0f, true);
    SCOPED_TRACE(testing::Message() << int(c.model) << " " << c.note);
    EXPECT_EQ(!all_zero(x), c.sounds);
    if (c.sounds) {
      EXPECT_GT(t::rms(std::vector<float>(x.begin() + 200 * block, x.end())), 1e-3);
    }
  }
}

TEST(OscWaveguideTest, FluteHearsOnlyByteFour) {
  std::vector<float> reference;
  for (uint8_t v : {0, 64, 127, 0x82}) {
    dsp_random_seed(9);
    osc_rig rig(metapatch_osc::flute, 67.0f);
    rig.record[4] = 40;
    rig.record[5] = rig.record[6] = rig.record[7] = v;
    rig.slots.value[2] = 100.0f;
    const std::vector<float> x = render(rig, 300, 0.8f, true);
    if (reference.empty())
      reference = x;
    EXPECT_EQ(x, reference) << int(v);
  }
}

// A bare engine on lines of its own, with a table whose range reaches note 1.
struct engine_rig {
  std::unique_ptr<float[]> lines = std::make_unique<float[]>(2 * dsp_phybuilder_line_size);
  dsp_phybuilder_core core;
  dsp_phybuilder_model_t model = dsp_phybuilder_model_brass;
  float macros[dsp_phybuilder_macro_count] = {};
  float out[block] = {};

  engine_rig() {
    core.reset(lines.get());
    model.lowest_note = 1;
    model.highest_note = 127;
  }

  std::vector<float> run(size_t blocks, float pitch, float level = 1.0f) {
    std::vector<float> x;
    for (size_t b = 0; b < blocks; ++b) {
      const dsp_phybuilder_in_t in = {level, pitch, 0.0f, static_cast<uint8_t>(pitch), false};
      core.process(model, in, macros, out);
      x.insert(x.end(), out, out + block);
    }
    return x;
  }
};

TEST(OscWaveguideTest, PeriodLongerThanTheLinesMutes) {
  // Note 5 (11.6 Hz) needs 4150 samples, note 7 (12.98 Hz) 3697.
  engine_rig low, fits;
  EXPECT_TRUE(all_zero(low.run(300, 5.0f)));
  EXPECT_FALSE(all_zero(fits.run(300, 7.0f)));
}

TEST(OscWaveguideTest, NeverResetEngineWritesZeros) {
  dsp_phybuilder_core core;
  float out[block];
  for (float& v : out)
    v = 1.0f;
  const float macros[dsp_phybuilder_macro_count] = {};
  core.process(dsp_phybuilder_model_brass, {1.0f, 60.0f, 0.0f, 60, false}, macros, out);
  for (float v : out)
    EXPECT_EQ(v, 0.0f);
}

TEST(OscWaveguideTest, NoteChangeDuringACrossfadeWaitsForItsEnd) {
  engine_rig r;
  r.run(50, 60.0f);
  EXPECT_FALSE(r.core.crossfade_running); // the first note starts without a crossfade
  r.run(1, 62.0f);
  EXPECT_TRUE(r.core.crossfade_running);
  const float old_period = r.core.old_period;
  r.run(1, 65.0f);
  EXPECT_TRUE(r.core.change_pending);
  EXPECT_EQ(r.core.old_period, old_period); // the running crossfade keeps its two periods
  size_t blocks = 0;
  while (r.core.change_pending && blocks < 200) {
    r.run(1, 65.0f);
    ++blocks;
  }
  EXPECT_GT(blocks, 5u); // about 12 ms of crossfade
  EXPECT_LT(blocks, 30u);
  EXPECT_TRUE(r.core.crossfade_running); // the waiting change starts its own crossfade
  EXPECT_EQ(r.core.last_note, 65);
}

TEST(OscWaveguideTest, TuningTableInterpolatesAndEqualBreakpointsUseOneColumn) {
  float p[dsp_phybuilder_parameter_count];
  for (size_t i = 0; i < dsp_phybuilder_parameter_count; ++i)
    p[i] = dsp_phybuilder_model_pocketsax.parameters[i];
  // Row 11 holds -406/-353/-406 cents at P49..P51 = 0.221653, 0.501689, 0.842378.
  const float note = 24.0f + 11.0f;
  EXPECT_NEAR(dsp_phybuilder_core::tuning_offset(dsp_phybuilder_model_pocketsax, note, 0.1f, p), -4.06f, 1e-4f);
  EXPECT_NEAR(dsp_phybuilder_core::tuning_offset(dsp_phybuilder_model_pocketsax, note, 0.501689f, p), -3.53f, 1e-4f);
  // Above P51 the last column stands alone: no 0/0 between two equal breakpoints.
  EXPECT_NEAR(dsp_phybuilder_core::tuning_offset(dsp_phybuilder_model_pocketsax, note, 0.9f, p), -4.06f, 1e-4f);
  EXPECT_EQ(dsp_phybuilder_core::tuning_offset(dsp_phybuilder_model_brass, note, 0.9f, p), 0.0f);
}

TEST(OscWaveguideTest, LineReadsInsideTheLineOnly) {
  std::vector<float> line(dsp_phybuilder_line_size);
  for (size_t i = 0; i < line.size(); ++i)
    line[i] = static_cast<float>(i);
  // Integer delays read the entry itself; fractions interpolate.
  EXPECT_EQ(dsp_phybuilder_core::hermite(line.data(), 100, 10.0f), 90.0f);
  EXPECT_NEAR(dsp_phybuilder_core::hermite(line.data(), 100, 10.5f), 89.5f, 1e-4f);
  EXPECT_EQ(dsp_phybuilder_core::hermite(line.data(), 5, 10.0f), 4091.0f);
  // A delay past the line's wrap, and a NaN, read 0.
  for (float delay : {5000.0f, 9000.0f, 1e30f, std::nanf("")})
    EXPECT_EQ(dsp_phybuilder_core::hermite(line.data(), 100, delay), 0.0f) << delay;
}

TEST(OscWaveguideTest, ModelTablesHoldTheirListedAnchors) {
  EXPECT_EQ(dsp_phybuilder_model_brass.parameters[7], 0.955416f);
  EXPECT_EQ(dsp_phybuilder_model_bassbrassphybuilder.parameters[14], 0.622122f);
  EXPECT_EQ(dsp_phybuilder_model_cylisaxphybuilder.parameters[0], 0.28636f);
  EXPECT_EQ(dsp_phybuilder_model_pocketsax.parameters[51], 0.842378f);
  EXPECT_EQ(dsp_phybuilder_model_flutephybuilder.parameters[40], 0.347832f);
  struct row_t {
    const dsp_phybuilder_model_t& model;
    size_t row;
    int16_t cents[3];
  };
  for (const row_t& r : {row_t{dsp_phybuilder_model_cylisaxphybuilder, 8, {-108, -101, -100}},
                         {dsp_phybuilder_model_cylisaxphybuilder, 54, {779, 779, 779}},
                         {dsp_phybuilder_model_cylisaxphybuilder, 83, {0, 0, 0}},
                         {dsp_phybuilder_model_pocketsax, 12, {-327, -496, -378}},
                         {dsp_phybuilder_model_pocketsax, 81, {1431, 715, 715}},
                         {dsp_phybuilder_model_pocketsax, 83, {776, 776, 776}},
                         {dsp_phybuilder_model_flutephybuilder, 0, {-820, -825, -837}},
                         {dsp_phybuilder_model_flutephybuilder, 62, {496, 496, 496}}})
    for (size_t c = 0; c < 3; ++c)
      EXPECT_EQ(r.model.note_table[r.row][c], r.cents[c]) << r.row;
  EXPECT_EQ(dsp_phybuilder_model_cylisaxphybuilder.section_count, 3);
  EXPECT_EQ(dsp_phybuilder_model_pocketsax.key_scale_count, 4);
  EXPECT_EQ(dsp_phybuilder_model_flutephybuilder.sections, nullptr);
}

TEST(OscWaveguideTest, KeyScalesHoldTheirEndValues) {
  // Pocket sax: P21 gets +1 up to note 23, falling to 0 at note 48 and staying there.
  float macros[dsp_phybuilder_macro_count] = {};
  float p[dsp_phybuilder_parameter_count];
  dsp_phybuilder_core core;
  for (const auto& [pitch, expected] : {std::pair{10.0f, 1.0f}, {22.0f, 1.0f}, {35.5f, 0.5f}, {60.0f, 0.0f}}) {
    core.apply_keyscales_mappings(dsp_phybuilder_model_pocketsax, {0.0f, pitch, 0.0f, 0, false}, false, macros, p);
    EXPECT_NEAR(p[21], dsp_clamp(0.192752f + expected, 0.0f, 1.0f), 1e-6f) << pitch;
  }
}

TEST(OscWaveguideTest, CurvesMeetAtTheirEnds) {
  for (float s : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}) {
    EXPECT_NEAR(dsp_phybuilder_curve(s, 0.0f), 0.0f, 1e-6f) << s;
    EXPECT_NEAR(dsp_phybuilder_curve(s, 1.0f), 1.0f, 1e-6f) << s;
  }
  EXPECT_NEAR(dsp_phybuilder_curve(0.5f, 0.3f), 0.3f, 1e-6f);
  EXPECT_GT(dsp_phybuilder_curve(0.0f, 0.3f), 0.3f); // concave rises early
  EXPECT_LT(dsp_phybuilder_curve(1.0f, 0.3f), 0.3f);
}

// The curve computes only the side its shape selects; it must give what blending the concave, the
// linear and the convex curve gives, to the bit, on both sides of the middle shape.
TEST(OscWaveguideTest, CurveIsTheBlendOfItsThreeShapes) {
  const auto concave = [](size_t i) {
    return i < 64 ? static_cast<float>((1.0 - std::pow(10.0, -4.0 * static_cast<double>(i) / 63.0)) / (1.0 - 1e-4))
                  : 1.0f;
  };
  const auto blend = [&](float s, float x) {
    const float j = 63.0f * dsp_clamp(x, 0.0f, 1.0f);
    const size_t i = static_cast<size_t>(j);
    const float c = concave(i) + (concave(i + 1) - concave(i)) * (j - static_cast<float>(i));
    const float l = j * (1.0f / 63.0f);
    const float k = 63.0f - j;
    const size_t ki = static_cast<size_t>(k);
    const float v = 1.0f - (concave(ki) + (concave(ki + 1) - concave(ki)) * (k - static_cast<float>(ki)));
    return s < 0.5f ? c + (l - c) * 2.0f * s : l + (v - l) * (2.0f * s - 1.0f);
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  for (float s : {0.0f, 0.2f, 0.4999999f, 0.5f, 0.5000001f, 0.8f, 1.0f, nan})
    for (float x : {-0.5f, 0.0f, 1e-7f, 0.013f, 0.3f, 0.5f, 0.77f, 0.9999f, 1.0f, 2.0f, nan})
      EXPECT_EQ(std::bit_cast<uint32_t>(dsp_phybuilder_curve(s, x)), std::bit_cast<uint32_t>(blend(s, x)))
          << s << " " << x;
}

TEST(OscWaveguideTest, CountersStopAtTheirMaximum) {
  engine_rig r;
  r.run(100, 60.0f);
  const double before = t::rms(r.run(20, 60.0f));
  r.core.blocks_since_onset = std::numeric_limits<uint32_t>::max() - 1;
  const std::vector<float> x = r.run(20, 60.0f);
  EXPECT_EQ(r.core.blocks_since_onset, std::numeric_limits<uint32_t>::max());
  EXPECT_NEAR(t::db(t::rms(x) / before), 0.0, 1.0); // a wrapped count would mute again
  // A release that has long run its course stays complete: the gain falls at once.
  const float gain = r.core.gain;
  r.core.release_counter = std::numeric_limits<uint32_t>::max() - 1;
  r.run(5, 60.0f, 0.0f);
  EXPECT_EQ(r.core.release_counter, std::numeric_limits<uint32_t>::max());
  EXPECT_LT(r.core.gain, 0.75f * gain);
}

TEST(OscWaveguideTest, BrassReflectionGlidesPerBlock) {
  osc_rig rig(metapatch_osc::brass, 60.0f);
  rig.record[metapatch_osc_brass_param::reflection] = 127;
  render(rig, 1);
  auto& brass = static_cast<synth_dsp_osc_brass_family&>(*rig.osc);
  EXPECT_NEAR(brass.reflection, 1.0f - 0.9332334f, 1e-6f);
  render(rig, 200);
  EXPECT_NEAR(brass.reflection, 1.0f, 1e-5f);
}

} // namespace
