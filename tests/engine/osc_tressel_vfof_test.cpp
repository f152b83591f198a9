// The FOF formant generator: formant placement, the VFOF oscillator and the effect's filtering.

#include "engine/osc/tressel/dsp_braids_vfof.h"
#include "engine/osc/tressel/synth_dsp_osc_tressel_vfof.h"
#include "patch/metapatch_modules.h"
#include "tests/engine/osc_tressel_fixture.h"

namespace {

using namespace tressel_test;
namespace o = metapatch_osc;

TEST(TresselVfof, ListedFormantCells) {
  struct {
    size_t r, v, i;
    int16_t frequency, amplitude;
  } cases[] = {{0, 0, 0, 9519, 16384}, {0, 2, 0, 7579, 16384}, {1, 3, 4, 13085, 821},  {3, 0, 1, 10960, 10337},
               {3, 4, 4, 14195, 10},   {4, 4, 4, 14195, 16},   {4, 1, 2, 12932, 2913}, {2, 2, 3, 13330, 259}};
  for (const auto& c : cases) {
    EXPECT_EQ(dsp_braids_formant_frequency[c.r][c.v][c.i], c.frequency) << c.r << c.v << c.i;
    EXPECT_EQ(dsp_braids_formant_amplitude[c.r][c.v][c.i], c.amplitude) << c.r << c.v << c.i;
  }
}

TEST(TresselVfof, SetAtTheOriginReadsTheFirstCell) {
  dsp_braids_vfof v;
  v.set(0.0f, 0.0f);
  const int16_t amplitudes[5] = {16384, 7318, 5813, 5813, 1638};
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(v.amplitude[i], amplitudes[i]) << i;
    // Formant pitch + 12 semitones on the cutoff table.
    EXPECT_EQ(v.coefficient[i], dsp_braids_svf_coefficient(dsp_braids_formant_frequency[0][0][i] + 1536)) << i;
  }
  // Formant 1 at 9519/128 + 12 semitones: 2 sin(pi f / 48000) in 1/32768.
  EXPECT_NEAR(v.coefficient[0], 65536.0 * std::sin(pi * note_hz(9519.0 / 128.0 + 12.0) / rate), 3.0);
}

// Vowel 1.0 reads cells 3 and 4 with the fraction 65528/65536, not cell 4 alone.
TEST(TresselVfof, FullVowelStopsJustShortOfTheLastCell) {
  dsp_braids_vfof v;
  v.set(1.0f, 0.0f);
  for (size_t i = 0; i < 5; ++i) {
    const int32_t a = dsp_braids_formant_amplitude[0][3][i], b = dsp_braids_formant_amplitude[0][4][i];
    EXPECT_EQ(v.amplitude[i], a + (((b - a) * 65528) >> 16)) << i;
  }
}

// The oscillator sums the five band-pass outputs unweighted: its spectrum peaks near the first
// formant, and its period is the note's.
TEST(TresselVfof, OscillatorRingsAtTheFormants) {
  osc_rig r(o::tressel_vfof, 48.0f);
  r.record[metapatch_osc_tressel_vfof_param::vowel] = 0;
  r.record[metapatch_osc_tressel_vfof_param::age] = 0;
  const std::vector<float> x = r.settled(2000);
  const double f = note_hz(48);
  const double formant = note_hz(9519.0 / 128.0 + 12.0);
  const int near = static_cast<int>(std::round(formant / f));
  EXPECT_GT(amplitude_at(x, near * f), 4.0 * amplitude_at(x, 2 * near * f));
  EXPECT_LE(peak(x), 1.0);
}

TEST(TresselVfof, EffectSaturation) {
  struct {
    int32_t s;
    float expected;
  } cases[] = {{0, 0.0f}, {32767, 0.7777778f}, {-32767, -0.7777778f}, {16384, 0.46581f}, {-32768, -0.77779f}};
  for (const auto& c : cases)
    EXPECT_NEAR(dsp_braids_vfof_saturate(c.s), c.expected, 2e-5f) << c.s;
}

// A full-scale input keeps the effect's output within the saturation's bound; silence after it
// decays through the band-pass damping alone.
TEST(TresselVfof, EffectStaysBoundedAndDecays) {
  dsp_braids_vfof v;
  v.set(0.3f, 0.6f);
  float io[48];
  double loud = 0.0;
  for (int b = 0; b < 200; ++b) {
    for (size_t k = 0; k < 48; ++k)
      io[k] = ((b * 48 + k) / 40) % 2 ? 1.5f : -1.5f; // beyond full scale: held at it
    v.process_fx(io, 48);
    for (float y : io) {
      ASSERT_LE(std::fabs(y), 0.7777779f);
      loud = std::fmax(loud, std::fabs(y));
    }
  }
  EXPECT_GT(loud, 0.1);
  for (int b = 0; b < 400; ++b) {
    std::fill(io, io + 48, 0.0f);
    v.process_fx(io, 48);
  }
  EXPECT_LT(std::fabs(io[47]), 1e-3f);
}

} // namespace
