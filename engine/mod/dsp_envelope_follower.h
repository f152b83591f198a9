#pragma once
// Three-band envelope follower for onset detection. Two fixed state-variable filters split the
// input into a low band (low-pass of A), a mid band (low-pass of B) and a high band (high-pass of
// B); each band's squared signal is peak-held between local maxima, then followed by a fast
// follower (attack and release chosen per call) and a slow one (about 1.4 s at 48 kHz).

#include <cmath>

class dsp_envelope_follower {
public:
  // One sample. Returns the envelope sqrt(F1 + F2 + F3) of the fast followers and writes the
  // timbre estimate (2 S3 + S2) / (S3 + S1 + 1 + S2) of the slow ones. `attack` and `release`
  // are per-sample one-pole coefficients.
  float process_with_timbre(float x, float attack, float release, float* timbre);
  // The envelope alone.
  float process(float x, float attack, float release);

private:
  struct svf_t {
    float g, k1, a; // g the integrator gain, k1 = 2 + g, a = 1 / (1 + g)^2
    float s1 = 0.0f, s2 = 0.0f;
    float hp = 0.0f, lp = 0.0f;

    void process(float x) {
      hp = (x - (k1 * s1 + s2)) * a;
      const float bp = s1 + g * hp;
      lp = s2 + g * bp;
      s1 = bp + g * hp;
      s2 = g * bp + lp;
    }
  };

  struct band_t {
    float older = 0.0f; // squared value two samples back
    float newer = 0.0f; // squared value one sample back
    float peak = 0.0f;
    float fast = 0.0f;
    float slow = 0.0f;

    void process(float e, float attack, float release);
  };

  svf_t a_{0.011306921f, 2.011307f, 0.977764f};
  svf_t b_{0.12120319f, 2.1212032f, 0.7954839f};
  band_t bands_[3];
};

inline void dsp_envelope_follower::band_t::process(float e, float attack, float release) {
  // Hold the peak while the squared signal rises; at a local maximum take it as the new peak.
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
  fast = (fast - u) * (fast < u ? attack : release) + u;
  slow = (slow - u) * 0.99928045f + u;
}

inline float dsp_envelope_follower::process(float x, float attack, float release) {
  a_.process(x);
  b_.process(x);
  bands_[0].process(a_.lp * a_.lp, attack, release);
  bands_[1].process(b_.lp * b_.lp, attack, release);
  bands_[2].process(b_.hp * b_.hp, attack, release);
  return std::sqrt(bands_[0].fast + bands_[1].fast + bands_[2].fast);
}

inline float dsp_envelope_follower::process_with_timbre(float x, float attack, float release, float* timbre) {
  const float envelope = process(x, attack, release);
  const float s1 = bands_[0].slow, s2 = bands_[1].slow, s3 = bands_[2].slow;
  *timbre = (2.0f * s3 + s2) / (s3 + s1 + 1.0f + s2);
  return envelope;
}
