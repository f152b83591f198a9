// The five waveguide models as instruments: each sounds the note it is played as one harmonic
// series, alone and through a whole voice, and stays within full scale with its bytes at either
// end while the growl keeps the bore's delay near the period.

#include "engine/osc/physical/synth_dsp_osc_phybuilder.h"
#include "patch/dsp_random.h"
#include "patch/metapatch_modules.h"
#include "tests/engine/osc_physical_fixture.h"
#include "tests/engine/voice_fixture.h"
#include "tests/support/sound_measure.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using namespace physical_test;

constexpr size_t settle_blocks = 300;
constexpr size_t measure_blocks = 500;
constexpr float levels[] = {0.7f, 1.0f};

struct model_t {
  uint8_t ordinal;
  uint8_t bytes; // model bytes from 4 on
  std::vector<float> notes;
};

// Five notes across each model's range; the bass brass sits lower.
const std::vector<model_t>& models() {
  static const std::vector<model_t> m = {
      {metapatch_osc::brass, 4, {48, 55, 60, 67, 72}},
      {metapatch_osc::bass_brass, 4, {31, 36, 43, 48, 67}},
      {metapatch_osc::flute, 1, {48, 55, 60, 67, 72}},
      {metapatch_osc::pocketsax, 4, {48, 55, 60, 67, 72}},
      {metapatch_osc::cylysax, 4, {48, 55, 60, 67, 72}},
  };
  return m;
}

// Sounding pitch by the period of the waveform, searched down to 0.4 times the note.
double sounding_hz(const std::vector<float>& x, float note) {
  return sound::autocorrelation_hz(x, 0, sound::sample_rate, 0.4 * note_hz(note));
}

double cents_off(const std::vector<float>& x, float note) {
  const double hz = sounding_hz(x, note);
  return hz > 0.0 ? sound::cents(hz, note_hz(note)) : -9999.0;
}

// The model on its own with its default bytes, settled at `level`, then `measure_blocks` blocks.
std::vector<float> play(uint8_t model, float note, float level) {
  dsp_random_seed(3);
  osc_rig rig(model, note);
  for (size_t i = 4; i < 20; ++i)
    rig.record[i] = 0;
  render(rig, settle_blocks, level, true);
  return render(rig, measure_blocks, level);
}

TEST(WaveguideSound, EveryModelSoundsItsNote) {
  for (const model_t& m : models())
    for (const float note : m.notes)
      for (const float level : levels) {
        SCOPED_TRACE(testing::Message() << "model " << int(m.ordinal) << " note " << note << " level " << level);
        const std::vector<float> x = play(m.ordinal, note, level);
        EXPECT_GT(sound::rms(x), 0.01f);
        EXPECT_NEAR(cents_off(x, note), 0.0, 25.0);
        // One harmonic series: no second, inharmonic one beside it.
        EXPECT_LT(tressel_test::alias_share(x, sounding_hz(x, note)), 0.01);
      }
}

TEST(WaveguideSound, EveryModelSoundsItsNoteThroughTheVoice) {
  for (const model_t& m : models())
    for (const float note : m.notes) {
      SCOPED_TRACE(testing::Message() << "model " << int(m.ordinal) << " note " << note);
      dsp_random_seed(3);
      voice_test::voice_rig v;
      uint8_t* slot = v.bytes() + synth_dsp_slot_offset(patch_section_osc, 0);
      slot[0] = m.ordinal;
      for (size_t i = 4; i < 20; ++i)
        slot[i] = 0;
      v.reset();
      v.press(static_cast<uint8_t>(note), 127);
      v.render(settle_blocks);
      const std::vector<float> x = v.render(measure_blocks);
      EXPECT_GT(sound::rms(x), 0.01f);
      EXPECT_NEAR(cents_off(x, note), 0.0, 25.0);
    }
}

// Notes 36..84 at both levels, with the model's bytes at 0 (their default), one at a time at 127,
// and all at 127: never past full scale, never a NaN, and the growl's stretch of the bore's
// delay stays between a quarter and seven quarters (a runaway loop drove it past ten).
TEST(WaveguideSound, PeaksStayWithinFullScaleAtEveryByteExtreme) {
  for (const model_t& m : models()) {
    std::vector<std::vector<uint8_t>> cases = {std::vector<uint8_t>(m.bytes, 0), std::vector<uint8_t>(m.bytes, 127)};
    for (size_t b = 0; m.bytes > 1 && b < m.bytes; ++b) {
      cases.emplace_back(m.bytes, 0);
      cases.back()[b] = 127;
    }
    for (const std::vector<uint8_t>& bytes : cases)
      for (float note = 36; note <= 84; note += 6)
        for (const float level : levels) {
          SCOPED_TRACE(testing::Message() << "model " << int(m.ordinal) << " bytes " << int(bytes[0]) << ".."
                                          << int(bytes.back()) << " note " << note << " level " << level);
          dsp_random_seed(3);
          osc_rig rig(m.ordinal, note);
          for (size_t i = 4; i < 20; ++i)
            rig.record[i] = i - 4 < bytes.size() ? bytes[i - 4] : 0;
          auto& core = static_cast<synth_dsp_osc_phybuilder&>(*rig.osc).core;
          std::vector<float> x;
          float growl = 0.0f;
          for (size_t block = 0; block < settle_blocks + measure_blocks; ++block) {
            const std::vector<float> y = render(rig, 1, level, block == 0);
            x.insert(x.end(), y.begin(), y.end());
            growl = std::fmax(growl, std::fabs(core.growl));
          }
          EXPECT_TRUE(sound::all_healthy(x));
          EXPECT_LE(sound::peak(x), 1.0f);
          EXPECT_LT(growl, 0.75f);
        }
  }
}

} // namespace
