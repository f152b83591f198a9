// The followers' block and vector forms against their per-sample equations written out plainly.

#include "engine/dsp/dsp_ladder.h"
#include "engine/dsp/dsp_envelope_follower.h"
#include "engine/mod/follower/synth_dsp_mod_envelope_follower.h"
#include "engine/mod/follower/synth_dsp_mod_timbre_follower.h"
#include "patch/dsp_denormals.h"
#include "patch/dsp_random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <vector>

namespace {

// Filters A and B, the three bands' peak hold, fast and slow followers, one sample per call.
class reference_follower {
public:
  // The bands follow squared filter outputs, so both filters must run first, and the root of the
  // summed fast followers turns power back into a level. The timbre uses only the slow followers
  // and so does not depend on attack or release.
  float process(float x, float attack, float release, float* timbre) {
    a_.process(x);
    b_.process(x);
    bands_[0].process(a_.lp * a_.lp, attack, release);
    bands_[1].process(b_.lp * b_.lp, attack, release);
    bands_[2].process(b_.hp * b_.hp, attack, release);
    const float s1 = bands_[0].slow, s2 = bands_[1].slow, s3 = bands_[2].slow;
    *timbre = (2.0f * s3 + s2) / (s3 + s1 + 1.0f + s2);
    return std::sqrt(bands_[0].fast + bands_[1].fast + bands_[2].fast);
  }

private:
  // A trapezoidal state-variable filter. hp is solved from the states of the previous sample, so
  // s1 and s2 may change only after hp, bp and lp are known.
  struct svf_t {
    float g, k1, a;
    float s1 = 0.0f, s2 = 0.0f, hp = 0.0f, lp = 0.0f;
    void process(float x) {
      hp = (x - (k1 * s1 + s2)) * a;
      const float bp = s1 + g * hp;
      lp = s2 + g * bp;
      s1 = bp + g * hp;
      s2 = g * bp + lp;
    }
  };
  // Holds the latest local maximum of e. For 0, 1, 4, 3, 2 the peak becomes 4 on the second rising
  // step; at 3 the sample before is confirmed as the maximum, and at 2 the 4 is still held. A
  // later, lower maximum replaces it, so the peak can also go down.
  struct band_t {
    float older = 0.0f, newer = 0.0f, peak = 0.0f, fast = 0.0f, slow = 0.0f;
    void process(float e, float attack, float release) {
      // A single rise is not enough: the peak moves up only when two steps in a row rise.
      if (older < newer && newer < e && e > peak)
        peak = e;
      float u;
      if (older > newer || newer < e) {
        u = peak;
      } else {
        peak = newer;
        u = newer;
      }
      older = newer;
      newer = e;
      // Below the target the attack coefficient applies, otherwise the release. A coefficient of 0
      // jumps to the target at once.
      fast = (fast - u) * (fast < u ? attack : release) + u;
      // The slow follower has one fixed rate for both directions, about 9600 samples or 200 ms to
      // 1/1000.
      slow = (slow - u) * 0.99928045f + u;
    }
  };
  // The three constants depend on each other: k1 is 2 + g and a is 1 / (1 + g k1). For g = 0.0113
  // that gives 2.0113 and 0.97776, so a change of g needs all three.
  svf_t a_{0.011306921f, 2.011307f, 0.977764f};
  svf_t b_{0.12120319f, 2.1212032f, 0.7954839f};
  band_t bands_[3];
};

constexpr double two_pi = 6.28318530717958647692;
// 144000 samples are exactly 3000 blocks of 48, so the block loops below leave no remainder.
constexpr size_t seconds3 = 3 * 48000;

std::vector<float> noise(double level) {
  // The fixed seed makes each call return the same noise, so results can be repeated and do not
  // depend on the order of the cases.
  dsp_random_seed(7);
  std::vector<float> x(seconds3);
  for (float& v : x)
    v = static_cast<float>(level * (dsp_random() * 0x1p-31 - 1.0));
  return x;
}

std::vector<float> sines(double hz1, double hz2) {
  std::vector<float> x(seconds3);
  for (size_t n = 0; n < x.size(); ++n)
    x[n] = static_cast<float>(0.4 * std::sin(two_pi * hz1 * n / 48000.0) + 0.3 * std::sin(two_pi * hz2 * n / 48000.0));
  return x;
}

// Drum hits: decaying 180 Hz bursts with noise, four a second, and silence between them.
std::vector<float> hits() {
  std::vector<float> x = noise(0.2);
  // The time restarts every 12000 samples, a quarter of a second. By the end of a hit the decay
  // has reached e to the power -10, about 0.00005.
  for (size_t n = 0; n < x.size(); ++n) {
    const double t = static_cast<double>(n % 12000) / 48000.0;
    x[n] = static_cast<float>((0.8 * std::sin(two_pi * 180.0 * t) + x[n]) * std::exp(-t * 40.0));
  }
  return x;
}

struct form_case_t {
  const char* name;
  // A plain function pointer, so the signal is built only when its case runs; the lambdas in the
  // tables capture nothing and therefore convert to it.
  std::vector<float> (*signal)();
  float attack, release;
};

// The coefficients are exp(-1 / (48 ms)) with the time in milliseconds: 1 ms gives exp(-1/48) =
// 0.97938703 and 150 ms gives exp(-1/7200) = 0.99986112.
const form_case_t form_cases[] = {
    {"noise, no smoothing", [] { return noise(0.7); }, 0.0f, 0.0f},
    {"noise, 1 ms / 150 ms", [] { return noise(0.7); }, 0.97938703f, 0.99986112f},
    {"two low sines, 50 ms / 100 ms", [] { return sines(55.0, 130.0); }, 0.99958342f, 0.99979168f},
    {"two high sines, 1 ms / 50 ms", [] { return sines(3000.0, 9100.0); }, 0.97938703f, 0.99958342f},
    {"drum hits, 1 ms / 100 ms", hits, 0.97938703f, 0.99979168f},
};

TEST(ModFollowerForm, MatchesThePerSampleEquations) {
  // The guard covers both forms, so they run in the same floating-point mode.
  const dsp_denormal_guard guard;
  for (const form_case_t& c : form_cases) {
    const std::vector<float> x = c.signal();
    reference_follower reference;
    dsp_envelope_follower follower;
    double full_scale = 0.0, worst_envelope = 0.0, worst_timbre = 0.0;
    for (float v : x) {
      float timbre_reference = 0.0f, timbre = 0.0f;
      const float e_reference = reference.process(v, c.attack, c.release, &timbre_reference);
      const float e = follower.process_with_timbre(v, c.attack, c.release, &timbre);
      // This must come before the maxima: std::max(worst, NaN) returns worst, so an error that is
      // not a number would pass unnoticed.
      ASSERT_TRUE(std::isfinite(e) && std::isfinite(timbre)) << c.name;
      full_scale = std::max(full_scale, static_cast<double>(e_reference));
      worst_envelope = std::max(worst_envelope, std::fabs(static_cast<double>(e) - e_reference));
      worst_timbre = std::max(worst_timbre, std::fabs(static_cast<double>(timbre) - timbre_reference));
    }
    // The tolerance below is relative to full_scale, so the case must first show that its signal
    // drove the envelope at all.
    ASSERT_GT(full_scale, 0.1) << c.name;
    EXPECT_LT(worst_envelope, 1e-5 * full_scale) << c.name;
    EXPECT_LT(worst_timbre, 1e-5) << c.name; // the estimate lies in 0..2
  }
}

TEST(ModFollowerForm, BlockSumMatchesTheSumOfPerSampleEnvelopes) {
  const dsp_denormal_guard guard;
  for (const form_case_t& c : form_cases) {
    const std::vector<float> x = c.signal();
    reference_follower reference;
    dsp_envelope_follower follower;
    double worst = 0.0, full_scale = 0.0;
    for (size_t start = 0; start + 48 <= x.size(); start += 48) {
      float block[48];
      double sum_reference = 0.0;
      for (size_t i = 0; i < 48; ++i) {
        // The reference needs a place to write its timbre; only the envelopes are summed here.
        float timbre;
        block[i] = x[start + i];
        sum_reference += reference.process(block[i], c.attack, c.release, &timbre);
      }
      // One call covers the 48 reference steps above. The follower keeps its state from block to
      // block, so an error in one block would carry into the next.
      const float sum = follower.process_sum(block, c.attack, c.release);
      full_scale = std::max(full_scale, sum_reference);
      worst = std::max(worst, std::fabs(sum - sum_reference));
    }
    EXPECT_LT(worst, 1e-5 * full_scale) << c.name;
  }
}

// The envelope follower's two-sample fold against v' = (v - o) (rise or fall) + o per sample,
// with rise faster than fall, slower, equal, and instant.
TEST(ModFollowerForm, EnvelopeFollowerBlockMatchesThePerSampleEquation) {
  const dsp_denormal_guard guard;
  const struct {
    float rise, fall;
  } rates[] = {{0.955322f, 0.9995f}, {0.9995f, 0.955322f}, {0.99f, 0.99f}, {0.0f, 0.999f}, {0.999f, 0.0f}};
  for (const form_case_t& c : form_cases) {
    const std::vector<float> x = c.signal();
    for (const auto& r : rates) {
      float reference = 0.0f, value = 0.0f;
      double worst = 0.0, full_scale = 0.0;
      for (size_t start = 0; start + 48 <= x.size(); start += 48) {
        for (size_t i = 0; i < 48; ++i) {
          // The target is the square root of the level: a sample of 0.25 asks for 0.5.
          const float o = std::sqrt(std::fabs(x[start + i]));
          // At equality the choice of rate does not matter, since the difference is 0.
          reference = (reference - o) * (reference <= o ? r.rise : r.fall) + o;
          full_scale = std::max(full_scale, static_cast<double>(o));
        }
        // follow keeps no state of its own here: the value goes in and comes back, and can be
        // compared only at the end of each block.
        value = synth_dsp_mod_envelope_follower::follow(value, x.data() + start, r.rise, r.fall);
        worst = std::max(worst, std::fabs(static_cast<double>(value) - reference));
      }
      ASSERT_GT(full_scale, 0.1) << c.name;
      EXPECT_LT(worst, 1e-5 * full_scale) << c.name << " rise " << r.rise << " fall " << r.fall;
    }
  }
}

// The timbre follower's block form against the ladder and the power followers run per sample:
// gate, soft clip, resonance-free ladder with its 4th-order high-pass tap, and the two one-poles.
struct timbre_case_t {
  const char* name;
  std::vector<float> (*signal)();
  // A higher sensitivity means a lower cutoff: 0 is about 6.5 kHz and 127 is 80 Hz.
  float sensitivity, threshold;
};

std::vector<float> noise_with_faults() {
  // The first two faults must count as 0, while 2.5 is within the accepted range and goes on. They
  // fall on samples 40, 33 and 26 of their blocks, so different places in the block form are hit.
  std::vector<float> x = noise(0.7);
  x[1000] = 3.0e4f;
  x[2001] = std::numeric_limits<float>::quiet_NaN();
  x[3002] = 2.5f; // clipped to 1
  return x;
}

const timbre_case_t timbre_cases[] = {
    {"noise, 6.5 kHz, no threshold", [] { return noise(0.7); }, 0.0f, 0.0f},
    {"noise and faults, 80 Hz", noise_with_faults, 127.0f, 0.0f},
    {"noise, mid cutoff, threshold", [] { return noise(0.7); }, 64.0f, 0.3f},
    {"two low sines, mid cutoff", [] { return sines(55.0, 130.0); }, 64.0f, 0.0f},
    {"two high sines, 80 Hz", [] { return sines(3000.0, 9100.0); }, 127.0f, 0.05f},
    {"drum hits, 6.5 kHz", hits, 0.0f, 0.01f},
};

TEST(ModFollowerForm, TimbrePowersMatchThePerSampleEquations) {
  const dsp_denormal_guard guard;
  for (const timbre_case_t& c : timbre_cases) {
    const std::vector<float> x = c.signal();
    dsp_filter_ladder_multimode ladder;
    // The coefficients are set once per case, and the block form is given the same ladder.G, so
    // both forms filter with one cutoff.
    ladder.set_coefficients(synth_dsp_mod_timbre_follower::cutoff(c.sensitivity), 0.0f);
    synth_dsp_mod_timbre_powers powers;
    float input = 0.0f, high = 0.0f;
    double worst_input = 0.0, worst_high = 0.0, scale_input = 0.0, scale_high = 0.0;
    for (size_t start = 0; start + 48 <= x.size(); start += 48) {
      for (size_t i = 0; i < 48; ++i) {
        const float v = x[start + i];
        // A comparison with NaN is false, so this one test turns both NaN and values beyond 10000
        // into 0.
        const float sane = std::fabs(v) <= 1.0e4f ? v : 0.0f;
        const float gated = std::fabs(sane) >= c.threshold ? sane : 0.0f;
        ladder.process(gated, true);
        const float h = ladder.hp4();
        // The input power is taken from the gated sample before the ladder, so 2.5 enters as 6.25.
        // The factor falls to 1/1000 in about 4800 samples, 100 ms.
        input = (input - gated * gated) * 0.99856144f + gated * gated;
        high = (high - h * h) * 0.99856144f + h * h;
      }
      // The block form receives the raw samples, so it has to do the fault check and the gate
      // itself.
      powers.process(x.data() + start, ladder.G, c.threshold);
      ASSERT_TRUE(std::isfinite(powers.input_power) && std::isfinite(powers.highpass_power)) << c.name;
      scale_input = std::max(scale_input, static_cast<double>(input));
      scale_high = std::max(scale_high, static_cast<double>(high));
      worst_input = std::max(worst_input, std::fabs(static_cast<double>(powers.input_power) - input));
      worst_high = std::max(worst_high, std::fabs(static_cast<double>(powers.highpass_power) - high));
    }
    // The limit is small because these are squares, and low tones leave little power in the
    // high-pass tap.
    ASSERT_GT(scale_high, 1e-6) << c.name;
    EXPECT_LT(worst_input, 1e-5 * scale_input) << c.name;
    EXPECT_LT(worst_high, 1e-5 * scale_high) << c.name;
  }
}

} // namespace
