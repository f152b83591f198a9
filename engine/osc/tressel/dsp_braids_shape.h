#pragma once
// The integer vocabulary of the Tressel cores: 16-bit wrapping and limits, table readers, the
// pitch-to-increment rule and the band-limited step shapes.
//
// Phases are uint32_t and wrap mod 2^32. A shape with the 32-bit increment inc uses h = inc >> 16:
// an edge E passed during a sample lies t = (phase - E) / h (in 1/65536 of the sample, at most
// 65535) before the sample's end; a jump of full height adds T(t) = t^2 >> 18 to the current
// sample and takes N(t) = (65535 - t)^2 >> 18 from the next (the opposite for a falling jump).

#include "engine/dsp/dsp_math.h"
#include "engine/osc/tressel/dsp_braids_tables.h"

#include <cstddef>
#include <cstdint>

// The low 16 bits of x as a signed value.
constexpr int32_t dsp_s16(int64_t x) { return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint64_t>(x))); }

// A 16-bit sample s leaves a core as s / 32767.
inline constexpr float dsp_braids_sample_scale = 1.0f / 32767.0f;

// Step of the 16-bit glides across a block of 48 samples: sample k (1..48) is k x 682 / 32768 of
// the way.
inline constexpr int32_t dsp_braids_ramp_step = 32767 / 48;

// (a x b) >> s through 64 bits.
constexpr int32_t dsp_braids_mul_shift(int64_t a, int64_t b, int s) { return static_cast<int32_t>((a * b) >> s); }

// x limited to -32767..32767.
constexpr int32_t dsp_clamp16(int64_t x) { return x < -32767 ? -32767 : x > 32767 ? 32767 : static_cast<int32_t>(x); }

// A parameter word: trunc(x x 32767) of a value 0..1.
inline int32_t dsp_braids_word(float x) { return static_cast<int32_t>(dsp_clamp(x, 0.0f, 1.0f) * 32767.0f); }

// trunc(f x 2^32) of an increment in cycles per sample (limited to 0..1 - 2^-24).
inline uint32_t dsp_braids_increment(float f) {
  return static_cast<uint32_t>(static_cast<int64_t>(dsp_clamp(f, 0.0f, 0.99999994f) * 4294967296.0f));
}

// Pitch in 1/128 semitone as the 16-bit value trunc(p x 128).
inline int32_t dsp_braids_pitch(float p) { return static_cast<int32_t>(dsp_clamp(p, -255.0f, 255.0f) * 128.0f); }

// 32-bit increment of pitch m in 1/128 semitone (m <= 16383): the table's octave read with a
// 4-bit interpolation, shifted down by the octaves below it.
inline uint32_t dsp_braids_pitch_increment(int32_t m) {
  m = m > 16383 ? 16383 : m < -16384 ? -16384 : m;
  const int32_t octaves = (16383 - m) / 1536;
  const int32_t i = (m + 1536 * octaves - 14848) >> 4; // 0..95
  const uint32_t a = dsp_braids_oscillator_increments[i];
  const uint32_t b = dsp_braids_oscillator_increments[i + 1];
  return (a + ((static_cast<uint32_t>(m & 15) * (b - a)) >> 4)) >> (octaves + 1);
}

// The 16-bit sine table at phase q, 16-bit interpolation.
inline int32_t dsp_braids_sine16(uint32_t q) {
  const uint32_t i = q >> 24;
  const int32_t a = dsp_braids_sine[i];
  const int32_t b = dsp_braids_sine[i + 1];
  return a + static_cast<int32_t>((static_cast<int64_t>((q >> 8) & 0xFFFF) * (b - a)) >> 16);
}

// A 257-entry curve at entry `index` plus fraction/256.
inline int32_t dsp_braids_curve8(const int16_t* t, uint32_t index, uint32_t fraction) {
  return t[index] + ((static_cast<int32_t>(fraction) * (t[index + 1] - t[index])) >> 8);
}

// A curve at a signed 16-bit input: its high byte, offset by 128, is the entry. The byte is taken
// unsigned before the offset so that a negative input cannot index below the table.
inline int32_t dsp_braids_curve_at16(const int16_t* t, int32_t s) {
  return dsp_braids_curve8(t, static_cast<uint8_t>(s >> 8) ^ 0x80u, static_cast<uint32_t>(s) & 0xFF);
}

// A curve at the upper 16 bits of a 32-bit product.
inline int32_t dsp_braids_curve_at32(const int16_t* t, int32_t v) {
  const uint32_t u = static_cast<uint32_t>(v);
  return dsp_braids_curve8(t, static_cast<uint8_t>(u >> 24) ^ 0x80u, (u >> 16) & 0xFF);
}

// A curve at a 15-bit word 0..32767.
inline int32_t dsp_braids_curve_at_word(const int16_t* t, int32_t w) {
  return dsp_braids_curve8(t, static_cast<uint32_t>(w) >> 7, (static_cast<uint32_t>(w) & 127) * 2);
}

// A wavefolder at a 32-bit product: bits 23..30 select the entry.
inline int32_t dsp_braids_fold_at(const int16_t* t, int32_t v) {
  const uint32_t u = static_cast<uint32_t>(v);
  return dsp_braids_curve8(t, ((u >> 23) & 0xFF) ^ 0x80u, (u >> 15) & 0xFF);
}

// A 257-entry unsigned curve at a 32-bit phase: entry ph >> 24, 16-bit interpolation.
inline int32_t dsp_braids_lookup_phase(const uint16_t* t, uint32_t ph) {
  const uint32_t i = ph >> 24;
  const int32_t a = t[i];
  const int32_t b = t[i + 1];
  return a + static_cast<int32_t>((static_cast<int64_t>(b - a) * ((ph >> 8) & 0xFFFF)) >> 16);
}

// The state-variable filter coefficient at position c (0..32767, 1/128 semitone of note c >> 7).
inline int32_t dsp_braids_svf_coefficient(int32_t c) {
  return dsp_braids_lookup_phase(dsp_braids_svf_cutoff, static_cast<uint32_t>(c) << 17);
}

// Edge position t of an edge `past` phase units behind the phase.
inline uint32_t dsp_braids_edge_position(uint32_t past, uint32_t h) {
  const uint32_t t = past / h;
  return t < 65535 ? t : 65535;
}

inline int32_t dsp_braids_blep_this(uint32_t t) { return static_cast<int32_t>((t * t) >> 18); }

inline int32_t dsp_braids_blep_next(uint32_t t) {
  const uint32_t u = 65535 - t;
  return static_cast<int32_t>((u * u) >> 18);
}

// The 16-bit sample of a unipolar value 0..32767: current x 2 - 32768, taken as 16 bits.
inline int32_t dsp_braids_bipolar(int32_t current) { return dsp_s16(static_cast<uint32_t>(current) * 2u ^ 0x8000u); }

// A triangle of peak 16384 at phase q (-16384 at 0, 16383 at 2^31), as the 2x-oversampled
// triangles sum it.
inline int32_t dsp_braids_half_triangle(uint32_t q) {
  const uint32_t folded = (q >> 15) ^ ((q & 0x80000000u) ? 0xFFFFFFFFu : 0u);
  return dsp_s16(static_cast<uint32_t>(dsp_s16(folded) >> 1) ^ 0xC000u);
}

// Sum of two half steps of the triangle: 2x oversampled, no band-limiting, taken as 16 bits.
inline int32_t dsp_braids_triangle_step(uint32_t& phase, uint32_t inc) {
  const uint32_t half = inc >> 1;
  const uint32_t q1 = phase + half;
  phase = q1 + half;
  return dsp_s16(dsp_braids_half_triangle(q1) + dsp_braids_half_triangle(phase));
}

// Phase, pending next sample and whether the phase has passed the width in this cycle.
struct dsp_braids_step_state {
  uint32_t phase = 0;
  int32_t next = 0;
  bool high = false;
};

// Corrections of a shape with a jump at the width (while low) and at the wrap (while high), in
// that order, then the width again when the wrapped phase already lies past it. Jumps are full
// height (Shift 18) or half (Shift 19); a sign of +1 rises, -1 falls.
template <int32_t WidthSign, int32_t WrapSign, int Shift>
void dsp_braids_edges(dsp_braids_step_state& s, uint32_t phase, bool wrapped, uint32_t h, uint32_t w, int32_t& current,
                      int32_t& correction) {
  auto jump = [&](int32_t sign, uint32_t past) {
    const uint32_t t = dsp_braids_edge_position(past, h);
    current += sign * static_cast<int32_t>((t * t) >> Shift);
    const uint32_t u = 65535 - t;
    correction -= sign * static_cast<int32_t>((u * u) >> Shift);
  };
  if (!s.high) {
    if (phase < w)
      return;
    jump(WidthSign, phase - w);
    s.high = true;
  }
  if (wrapped) {
    jump(WrapSign, phase);
    s.high = false;
    if (phase >= w) {
      jump(WidthSign, phase - w);
      s.high = true;
    }
  }
}

// Square: 0 below the width, 32767 from it on.
struct dsp_braids_square {
  static int32_t naive(uint32_t phase, uint32_t w) { return phase < w ? 0 : 32767; }
  static void edges(dsp_braids_step_state& s, uint32_t phase, bool wrapped, uint32_t h, uint32_t w, int32_t& current,
                    int32_t& correction) {
    dsp_braids_edges<1, -1, 18>(s, phase, wrapped, h, w, current, correction);
  }
  // A sync reset at t reached from phase g: high there, it falls by the full height.
  static void reset(uint32_t g, uint32_t w, uint32_t t, int32_t& current, int32_t& correction) {
    if (g >= w) {
      current -= dsp_braids_blep_this(t);
      correction += dsp_braids_blep_next(t);
    }
  }
};

// Variable saw: two ramps of 0..16383 offset by the width, each falling by half the height.
struct dsp_braids_variable_saw {
  static int32_t naive(uint32_t phase, uint32_t w) { return static_cast<int32_t>((phase >> 18) + ((phase - w) >> 18)); }
  static void edges(dsp_braids_step_state& s, uint32_t phase, bool wrapped, uint32_t h, uint32_t w, int32_t& current,
                    int32_t& correction) {
    dsp_braids_edges<-1, -1, 19>(s, phase, wrapped, h, w, current, correction);
  }
  // A sync reset at t reached from phase g jumps by J = value at 0 - value at g, in units of the
  // full height 32768.
  static void reset(uint32_t g, uint32_t w, uint32_t t, int32_t& current, int32_t& correction) {
    const int64_t j = naive(0, w) - naive(g, w);
    current += static_cast<int32_t>((dsp_braids_blep_this(t) * j) >> 15);
    correction -= static_cast<int32_t>((dsp_braids_blep_next(t) * j) >> 15);
  }
};

// Saw: 0..32767 over the cycle, falling by the full height at the wrap.
struct dsp_braids_saw {
  static int32_t naive(uint32_t phase, uint32_t) { return static_cast<int32_t>(phase >> 17); }
  static void edges(dsp_braids_step_state&, uint32_t phase, bool wrapped, uint32_t h, uint32_t, int32_t& current,
                    int32_t& correction) {
    if (wrapped) {
      const uint32_t t = dsp_braids_edge_position(phase, h);
      current -= dsp_braids_blep_this(t);
      correction += dsp_braids_blep_next(t);
    }
  }
};

// One sample of a band-limited shape. An increment below 2^16 gives 0 and holds the state.
template <class Shape> int32_t dsp_braids_step(dsp_braids_step_state& s, uint32_t inc, uint32_t w) {
  const uint32_t h = inc >> 16;
  if (h == 0)
    return 0;
  int32_t current = s.next;
  int32_t correction = 0;
  s.phase += inc;
  Shape::edges(s, s.phase, s.phase < inc, h, w, current, correction);
  s.next = correction + Shape::naive(s.phase, w);
  return dsp_braids_bipolar(current);
}

// Sync position of a master step: 1 + the part of the sample after the master's wrap in 1/128,
// 0 when it did not wrap.
inline uint32_t dsp_braids_sync_position(const dsp_braids_step_state& master, uint32_t inc) {
  if ((inc >> 16) == 0 || master.phase >= inc)
    return 0;
  return 1 + master.phase / (inc >> 7);
}

// One sample of a hard-synced shape; `sync` from the master's dsp_braids_sync_position. The edges
// before the reset are those of the phase reached at the reset; the reset's own jump goes from the
// shape's value there to its value at phase 0.
template <class Shape>
int32_t dsp_braids_synced_step(dsp_braids_step_state& s, uint32_t inc, uint32_t w, uint32_t sync) {
  if (sync == 0)
    return dsp_braids_step<Shape>(s, inc, w);
  const uint32_t h = inc >> 16;
  if (h == 0)
    return 0;
  int32_t current = s.next;
  int32_t correction = 0;
  // Phase at the reset. The master wrapped between (sync - 1) / 128 and sync / 128 of the sample
  // before its end; the slave advances to the earliest of those moments, so that a slave in step
  // with its master never appears to wrap by itself just before the reset. (sync reaches 129 when
  // the master wrapped at the very start of the sample: no advance then.)
  const uint32_t before = 65536 - 512 * (sync < 128 ? sync : 128);
  const uint32_t g = s.phase + before * h;
  Shape::edges(s, g, g < s.phase, h, w, current, correction);
  const uint32_t after = sync - 1;
  const uint32_t t = after >= 128 ? 65535 : after * 512;
  Shape::reset(g, w, t, current, correction);
  s.phase = after * 512 * h;
  s.high = false;
  // A reset past the width passes its edge in this sample too, as a wrap does.
  Shape::edges(s, s.phase, false, h, w, current, correction);
  s.next = correction + Shape::naive(s.phase, w);
  return dsp_braids_bipolar(current);
}
