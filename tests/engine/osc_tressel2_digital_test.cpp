// The digital noise models: CLKN's levels, loop and clock, CLOU's grains, QPSK's frame and TOY*'s
// hold periods and plain sawtooth.

#include "engine/osc/tressel/synth_dsp_osc_tressel_clkn.h"
#include "engine/osc/tressel/synth_dsp_osc_tressel_clou.h"
#include "engine/osc/tressel/synth_dsp_osc_tressel_qpsk.h"
#include "patch/dsp_random.h"
#include "patch/metapatch_modules.h"
#include "tests/engine/osc_tressel2_fixture.h"

#include <set>

namespace {

using namespace tressel_test;
namespace o = metapatch_osc;

// Smallest period (in samples, up to `longest`) with which x repeats exactly, or 0.
size_t exact_period(const std::vector<float>& x, size_t longest) {
  for (size_t p = 1; p <= longest; ++p) {
    bool same = true;
    for (size_t k = 0; k + p < x.size() && same; ++k)
      same = x[k] == x[k + p];
    if (same)
      return p;
  }
  return 0;
}

// Quantization below 2048 gives the two levels +-16384; the loop of random values repeats exactly.
TEST(TresselClkn, TwoLevelsAndAnExactLoop) {
  osc_rig r(o::tressel_clkn, 60.0f);
  r.record[metapatch_osc_tressel_clkn_param::quantization] = 0;
  r.record[metapatch_osc_tressel_clkn_param::cycle_length] = 121;
  const std::vector<float> x = r.settled(200);
  std::set<float> levels(x.begin(), x.end());
  EXPECT_EQ(levels, (std::set<float>{-16384.0f / 32767.0f, 16384.0f / 32767.0f}));
  EXPECT_GT(exact_period(x, 4000), 100u);
}

// At the top quantization 32 levels appear (in the longest loop, some 2900 values).
TEST(TresselClkn, ThirtyTwoLevels) {
  osc_rig r(o::tressel_clkn, 60.0f);
  r.record[metapatch_osc_tressel_clkn_param::quantization] = 127;
  r.record[metapatch_osc_tressel_clkn_param::cycle_length] = 0;
  const std::vector<float> x = r.settled(2000);
  std::set<float> levels(x.begin(), x.end());
  EXPECT_EQ(levels.size(), 32u);
}

// The clock runs three octaves above the note: doubled three times while below half the phase
// range, in unsigned arithmetic (the last doubling may pass it, as the signed original wrapped).
TEST(TresselClkn, ClockIncrement) {
  struct {
    uint32_t inc, clock;
  } cases[] = {{0x01000000u, 0x08000000u}, {0x10000000u, 0x80000000u}, {0x50000000u, 0xA0000000u},
               {0x7FFFFFFFu, 0xFFFFFFFEu}, {0x90000000u, 0x90000000u}};
  for (const auto& c : cases)
    EXPECT_EQ(dsp_braids_clkn::clock_increment(c.inc), c.clock) << std::hex << c.inc;
}

// A trigger draws a new loop.
TEST(TresselClkn, TriggerChangesTheLoop) {
  dsp_random_seed(0x701);
  osc_rig r(o::tressel_clkn, 60.0f);
  const std::vector<float> before = r.settled(100);
  strike(r, 1.0f);
  r.render(100);
  EXPECT_NE(r.render(100), before);
}

// Density 0 starts grains that last 1024 samples; at randomization 0 every grain plays the note.
TEST(TresselClou, GrainLengthAndPitch) {
  dsp_random_seed(0x702);
  osc_rig r(o::tressel_clou, 69.0f);
  r.record[metapatch_osc_tressel_clou_param::density] = 0;
  r.record[metapatch_osc_tressel_clou_param::randomization] = 0;
  const std::vector<float> x = r.settled(1000);
  for (const auto& g : r.as<synth_dsp_osc_tressel_clou>().core.grains)
    if (g.envelope_increment != 0) {
      EXPECT_EQ((1u << 24) / g.envelope_increment, 1024u);
    }
  EXPECT_NEAR(cents(partial_hz(x, 440.0), 440.0), 0.0, 2.0);
  EXPECT_GT(rms(x), 0.05);
}

// Symbols of one frame from its start: 32 zeros, 0x99 and 0xCC four times each (symbols 1, 2, 1,
// 2 and 0, 3, 0, 3, low bits first), then 1024 data symbols; at data 127 the smoothed data byte
// settles at 0xFF (symbol 3). The frame repeats after 1088 symbols.
TEST(TresselQpsk, Frame) {
  dsp_braids_qpsk q;
  q.data = 32766;
  q.baud = 32767;
  std::vector<int> symbols;
  std::vector<uint16_t> counters;
  for (int s = 0; s < 3 * 1088; ++s) {
    q.next_symbol();
    symbols.push_back(q.byte & 3);
    counters.push_back(q.symbol_counter);
  }
  // The third frame, from counter 0.
  const size_t start = 2 * 1088 - 1;
  ASSERT_EQ(counters[start], 0);
  ASSERT_EQ(counters[start + 1088], 0);
  std::vector<int> expected(32, 0);
  for (int k = 0; k < 4; ++k)
    expected.insert(expected.end(), {1, 2, 1, 2});
  for (int k = 0; k < 4; ++k)
    expected.insert(expected.end(), {0, 3, 0, 3});
  expected.insert(expected.end(), 1024, 3);
  EXPECT_EQ(std::vector<int>(symbols.begin() + start, symbols.begin() + start + 1088), expected);
}

// With data 0 nearly every symbol is 0: an unmodulated carrier at the note, below full scale.
TEST(TresselQpsk, CarrierAtTheNote) {
  osc_rig r(o::tressel_qpsk, 76.0f);
  r.record[metapatch_osc_tressel_qpsk_param::baud_rate] = 0;
  r.record[metapatch_osc_tressel_qpsk_param::modulation] = 0;
  const std::vector<float> x = r.settled(1000);
  EXPECT_LE(peak(x), 1.0);
  EXPECT_GT(amplitude_at(x, note_hz(76.0)), 10.0 * amplitude_at(x, note_hz(77.0)));
}

// Clock byte 127 (period 1) captures every sub-step; clock byte 0 (period 512) holds each value
// for 128 output samples. Crush 0 plays the plain top byte of the sawtooth phase.
TEST(TresselToy, HoldPeriods) {
  struct {
    uint8_t clock;
    size_t fewest, most; // output changes in 128 x 40 samples
  } cases[] = {{0, 39, 81}, {127, 4000, 5120}};
  for (const auto& c : cases) {
    osc_rig r(o::tressel_toy, 60.0f);
    r.record[metapatch_osc_tressel_toy_param::clock_rate] = c.clock;
    r.record[metapatch_osc_tressel_toy_param::bit_crushing] = 0;
    r.settled(1);
    const std::vector<float> x = r.render(128 * 40 / block);
    size_t changes = 0;
    for (size_t k = 1; k < x.size(); ++k)
      changes += x[k] != x[k - 1];
    EXPECT_GE(changes, c.fewest) << int(c.clock);
    EXPECT_LE(changes, c.most) << int(c.clock);
  }
  osc_rig r(o::tressel_toy, 60.0f);
  r.record[metapatch_osc_tressel_toy_param::clock_rate] = 127;
  r.record[metapatch_osc_tressel_toy_param::bit_crushing] = 0;
  const std::vector<float> x = r.settled(1000);
  // A sawtooth: the second harmonic at half the fundamental.
  EXPECT_NEAR(amplitude_at(x, 2.0 * note_hz(60.0)) / amplitude_at(x, note_hz(60.0)), 0.5, 0.03);
}

} // namespace
