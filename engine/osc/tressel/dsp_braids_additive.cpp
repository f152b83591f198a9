/*
 * Integer sine synthesis on 32-bit phases, where one cycle is 2^32 and overflow is the wrap. The
 * harmonic core weights twelve sines by two peaks, normalises the weights and lets the amplitudes
 * slide towards them. The three FM cores share a pattern: derive carrier and modulator increments
 * from the pitch, ramp the index across the block, shift the carrier's phase by index times
 * modulator, then store the index for the next block.
 */
#include "engine/osc/tressel/dsp_braids_additive.h"

namespace {

// Index of sample k (1..count) on its way from `previous` to `index`.
int64_t ramped_index(int32_t previous, int32_t index, uint64_t k) {
  // The product is formed in 64 bits, as it can exceed 32; the shift rounds towards minus
  // infinity.
  return previous + ((static_cast<int64_t>(index - previous) * static_cast<int64_t>(k) * dsp_braids_ramp_step) >> 15);
}

// Phase shifted by a modulation product, mod 2^32.
uint32_t shifted(uint32_t phase, int64_t shift) { return phase + static_cast<uint32_t>(static_cast<uint64_t>(shift)); }

int32_t clamp_pitch(int32_t m, int32_t lo, int32_t hi) { return m < lo ? lo : m > hi ? hi : m; }

} // namespace

void dsp_braids_harmonics::process(float* out, uint64_t count, float increment) {
  const uint32_t f = dsp_braids_increment(increment);
  // A centre of 16384 gives 1536, exactly on harmonic index 6; the second peak then lies at 768 +
  // 1536 = 2304, index 9.
  const int32_t c = (centre * 12) >> 7; // 1/256 harmonic steps
  // Folds the bandwidth around its middle: both ends give s = 0 and the narrowest peaks (width 4),
  // the middle gives 255, then 63, and a width of 3973.
  int32_t s = bandwidth < 16384 ? bandwidth >> 6 : 511 - (bandwidth >> 6);
  s = (s * s) >> 10;
  const uint32_t width = static_cast<uint32_t>(s * s + 4);
  // Grows with the square of the bandwidth, from no second peak at 0 to almost the first peak's
  // 4194304 at 32767.
  const uint32_t second_weight = (static_cast<uint32_t>(bandwidth * bandwidth) >> 8) & ~127u;

  uint32_t a[count_of_harmonics];
  uint32_t total = 0;
  for (size_t i = 0; i < count_of_harmonics; ++i) {
    const int32_t x = 256 * static_cast<int32_t>(i);
    const int32_t d1 = x - c;
    const int32_t d2 = x - (c >> 1) - 1536; // half the centre plus six harmonics
    a[i] = 4194304u / (static_cast<uint32_t>(d1 * d1) / width + 128) +
           second_weight / (static_cast<uint32_t>(d2 * d2) / width + 128);
    total += a[i];
  }
  // The total cannot be zero: with the centre in range, the first peak gives each harmonic at
  // least 1. After scaling, the weights add up to at most 32767.
  const uint32_t attenuation = 2147483647u / total;
  int32_t target[count_of_harmonics];
  for (size_t i = 0; i < count_of_harmonics; ++i) {
    // Harmonics above a quarter of the rate (12 kHz) are silent.
    const bool audible = (f >> 16) * (i + 1) <= 16384;
    target[i] = audible ? static_cast<int32_t>((static_cast<uint64_t>(a[i]) * attenuation) >> 16) : 0;
  }

  // Integer sums do not depend on their order: each harmonic runs over a part of the block with
  // its amplitude in a register, and a harmonic silent from start to end adds nothing.
  constexpr uint64_t part = 48;
  for (uint64_t start = 0; start < count; start += part) {
    const uint64_t n = count - start < part ? count - start : part;
    uint32_t phases[part];
    int64_t sum[part] = {};
    for (uint64_t k = 0; k < n; ++k) {
      phase += f;
      phases[k] = phase;
    }
    for (size_t i = 0; i < count_of_harmonics; ++i) {
      int32_t amp = amplitude[i];
      const int32_t t = target[i];
      // Skipping loses no phase, because each harmonic's phase is derived from the common one.
      if (amp == 0 && t == 0)
        continue;
      const uint32_t m = static_cast<uint32_t>(i + 1);
      // The shift rounds down, so a rising amplitude stops up to 255 short, while a falling one
      // still moves by -1 per sample and lands exactly on its target. That lets a silenced
      // harmonic reach 0 and be skipped.
      if ((t - amp) >> 8 == 0) { // within a step of its target: the amplitude stays
        for (uint64_t k = 0; k < n; ++k)
          sum[k] += (static_cast<int64_t>(amp) * dsp_braids_sine16(phases[k] * m)) >> 15;
        continue;
      }
      for (uint64_t k = 0; k < n; ++k) {
        sum[k] += (static_cast<int64_t>(amp) * dsp_braids_sine16(phases[k] * m)) >> 15;
        amp += (t - amp) >> 8;
      }
      amplitude[i] = amp;
    }
    for (uint64_t k = 0; k < n; ++k)
      out[start + k] = static_cast<float>(dsp_clamp16(sum[k])) * dsp_braids_sample_scale;
  }
}

void dsp_braids_fm::process(float* out, uint64_t count, float pitch) {
  const int32_t p = dsp_braids_pitch(pitch);
  const uint32_t carrier = dsp_braids_pitch_increment(p);
  const uint32_t modulator = dsp_braids_pitch_increment(clamp_pitch(p + modulator_offset, 128, 16383)) >> 1;
  for (uint64_t k = 1; k <= count; ++k) {
    modulator_phase += modulator;
    carrier_phase += carrier;
    const int64_t m = dsp_braids_sine16(modulator_phase);
    // With index and m both near 32767 the shift is about 4 x 2^30, one whole cycle.
    out[k - 1] =
        static_cast<float>(dsp_braids_sine16(shifted(carrier_phase, 4 * ramped_index(previous_index, index, k) * m))) *
        dsp_braids_sample_scale;
  }
  previous_index = index;
}

void dsp_braids_fbfm::process(float* out, uint64_t count, float pitch) {
  const int32_t p = dsp_braids_pitch(pitch);
  const uint32_t carrier = dsp_braids_pitch_increment(p);
  const uint32_t modulator = dsp_braids_pitch_increment(clamp_pitch(p + modulator_offset, 128, 16383)) >> 1;
  // Full up to a modulator pitch of 84 semitones, then 512 less per semitone, reaching 0 about 64
  // semitones higher.
  const int64_t attenuation = clamp_pitch(32767 - 4 * (p + attenuation_offset), 0, 32767);
  for (uint64_t k = 1; k <= count; ++k) {
    carrier_phase += carrier;
    modulator_phase += modulator;
    // Uses the last output before it is replaced below; a full-scale sample pushes the phase by
    // about 2^29, an eighth of a cycle.
    const int64_t m = dsp_braids_sine16(shifted(modulator_phase, static_cast<int64_t>(previous_sample) << 14));
    const int64_t d = (attenuation * ramped_index(previous_index, index, k)) >> 15;
    previous_sample = dsp_braids_sine16(shifted(carrier_phase, 2 * d * m));
    out[k - 1] = static_cast<float>(previous_sample) * dsp_braids_sample_scale;
  }
  previous_index = index;
}

void dsp_braids_wtfm::process(float* out, uint64_t count, float pitch) {
  const int32_t p = dsp_braids_pitch(pitch);
  const uint32_t carrier = dsp_braids_pitch_increment(p);
  const uint32_t modulator = dsp_braids_pitch_increment(p + modulator_offset) >> 9;
  for (uint64_t k = 1; k <= count; ++k) {
    // The modulator is read before it moves, since its step depends on the output computed from
    // this reading.
    const int64_t m = dsp_braids_sine16(modulator_phase);
    carrier_phase += carrier;
    const int32_t s = dsp_braids_sine16(shifted(carrier_phase, 2 * ramped_index(previous_index, index, k) * m));
    out[k - 1] = static_cast<float>(s) * dsp_braids_sample_scale;
    // 65/512 to 192/512 of the nominal rate, following the output.
    modulator_phase += modulator * static_cast<uint32_t>((s >> 9) + 129);
  }
  previous_index = index;
}
