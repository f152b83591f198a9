#include "engine/osc/tressel/synth_dsp_osc_tressel_pluk.h"

#include "engine/osc/synth_dsp_osc_trigger.h"
#include "engine/osc/tressel/dsp_braids_svf16.h"
#include "patch/metapatch_modules.h"

namespace b = metapatch_osc_tressel_pluk_param;

size_t dsp_braids_pluk::count_draws(size_t count, int32_t d) const {
  size_t n = 0;
  for (const string_cursor& s : strings) {
    const size_t filling = s.fill < count ? s.fill : count;
    n += filling;
    if (d < 16384 || filling == count || s.length == 0)
      continue;
    // A sample steps from the position to its target. While no sample passes the whole line, the
    // steps after the first add up to the entries the phase passes.
    const uint32_t bits = s.shift + 22;
    const uint32_t first = s.phase + s.increment;
    n += ((first >> bits) + 2 - s.position) & s.mask;
    if (static_cast<uint64_t>(s.increment) < (static_cast<uint64_t>(s.mask) << bits)) {
      const uint64_t last = first + static_cast<uint64_t>(s.increment) * (count - filling - 1);
      n += static_cast<size_t>((last >> bits) - (first >> bits));
      continue;
    }
    uint32_t phase = first;
    for (size_t k = filling + 1; k < count; ++k) {
      const uint32_t from = phase >> bits;
      phase += s.increment;
      n += ((phase >> bits) - from) & s.mask;
    }
  }
  return n;
}

inline int32_t dsp_braids_pluk::step(string_cursor& s, int16_t* line, int32_t d, int32_t loss, uint32_t chance,
                                     float level, dsp_random_words& random) {
  if (s.fill > 0) {
    --s.fill;
    const int32_t noise = dsp_braids_random_s16(random);
    line[s.fill] = static_cast<int16_t>(static_cast<float>((noise * 3 + line[s.fill]) >> 2) * level);
    if (s.fill == 0)
      line[s.length] = line[0];
    return line[s.fill];
  }
  s.phase += s.increment;
  const uint32_t target = ((s.phase >> (s.shift + 22)) + 2) & s.mask;
  while (s.position != target) {
    const int32_t x = line[s.position], y = line[(s.position + 1) & s.mask];
    if (d < 16384 || (random() & 0xFFFF) <= chance) {
      const int32_t v = (x + y) / 2;
      line[s.position] = static_cast<int16_t>(loss ? (v * (32768 - loss)) >> 15 : v);
    }
    if (s.position == 0)
      line[s.length] = line[0];
    s.position = (s.position + 1) & s.mask;
  }
  const uint32_t ph = s.phase >> s.shift;
  const uint32_t j = ph >> 22;
  return line[j] + dsp_braids_mul_shift((ph >> 6) & 0xFFFF, line[j + 1] - line[j], 16);
}

void dsp_braids_pluk::process(float* out, size_t count, float pitch, float pluck, float damping, float position) {
  const int32_t p = dsp_braids_pitch(pitch);
  const uint32_t i = dsp_braids_pitch_increment(p < 16383 ? p : 16383);
  const uint32_t i2 = i & ~1u;
  if (pluck > 0.0f) {
    offset = 0;
    level = dsp_clamp(pluck, 0.0f, 1.0f);
    active = next_string;
    next_string = static_cast<uint8_t>((next_string + 1) % 3);
    string& s = strings[active];
    // Short lines for high notes: the line is read at most about two entries a sample.
    s.shift = i2 > 0x800000u ? 1 : 0;
    while (s.shift > 0 && (i2 >> (s.shift - 1)) > 0x1000001u)
      ++s.shift;
    s.length = line_size >> s.shift;
    s.mask = s.length - 1;
    s.position = 0;
    s.pitch = i2;
    s.limit = 2 * i2;
    const uint32_t q = static_cast<uint32_t>(dsp_braids_word(position));
    s.fill = (((q >> 1) + q + 8192) * s.length) >> 16; // 1/8 to 7/8 of the line
  }
  string& a = strings[active];
  a.pitch = a.limit < i2 ? a.limit : i2;
  // Above half damping every step averages and loses up to an eighth, less for high strings: each
  // string by its own pitch, so that the damping silences the strings of earlier notes (a stolen
  // voice's low string under a high note) as fast as it would silence them alone.
  const int32_t d = dsp_braids_word(damping);
  const uint32_t chance = static_cast<uint32_t>(131072 - 31 * (d >> 3));
  // A step sets entry n to the mean of entries n and n + 1: a linear-phase filter that moves every
  // partial of the wave half an entry toward the read. With a share a of the steps averaging, a
  // line of L entries closes its loop in L - a / 2 of them, sharp by 1200 log2(2L / (2L - a))
  // cents: 0.85 on the full line, 27 on the 32 entries of notes 91 to 102. The phase step is the
  // pitch's times (1 - a / 2L), so that the loop lasts the note's period.
  const uint64_t averaging = d < 16384 || chance >= 65535 ? 65536 : chance + 1; // a in 1/65536
  int32_t losses[3] = {};
  for (size_t k = 0; k < 3; ++k) {
    string& s = strings[k];
    s.increment = s.pitch - static_cast<uint32_t>((s.pitch * averaging) >> (27 - s.shift));
    if (d < 16384) {
      const int32_t f = dsp_s16(4096 - static_cast<int32_t>(s.pitch >> 14));
      losses[k] = ((16384 - d) * (f > 256 ? f : 256)) >> 14;
    }
  }
  // Integer sums do not depend on their order, so the strings can run one after the other over
  // the block, each in registers, as long as their draws from the random pool keep their order:
  // below half damping only a filling string draws.
  size_t filling = 0;
  for (const string& s : strings)
    filling += s.fill > 0 ? 1 : 0;
  dsp_random_words random(count_draws(count, d));
  int32_t sums[64];
  for (size_t start = 0; start < count; start += 64) {
    const size_t n = count - start < 64 ? count - start : 64;
    if (d < 16384 && filling <= 1) {
      for (size_t k = 0; k < n; ++k)
        sums[k] = 0;
      for (size_t j = 0; j < 3; ++j) {
        string_cursor c = strings[j];
        for (size_t k = 0; k < n; ++k)
          sums[k] += step(c, strings[j].line, d, losses[j], chance, level, random);
        static_cast<string_cursor&>(strings[j]) = c;
      }
    } else {
      for (size_t k = 0; k < n; ++k) {
        int32_t sum = 0;
        for (size_t j = 0; j < 3; ++j)
          sum += step(strings[j], strings[j].line, d, losses[j], chance, level, random);
        sums[k] = sum;
      }
    }
    for (size_t k = 0; k < n; ++k) {
      const int32_t sum = sums[k];
      still = sum == previous_sum ? still + (still < rest_samples ? 1 : 0) : 0;
      previous_sum = sum;
      if (still == rest_samples) {
        // Toward the resting sum by 1/2048 a sample, rounded away from zero so that it arrives.
        const int32_t e = sum - offset;
        offset += (e + (e > 0 ? 2047 : 0)) >> 11;
      }
      out[start + k] = static_cast<float>(dsp_clamp16(sum - offset)) * dsp_braids_sample_scale;
    }
  }
}

void synth_dsp_osc_tressel_pluk::process(synth_dsp_osc_process_param_t& param) {
  const float d = 1.0f - tressel_unipolar(damping, param, b::damping);
  const float x = tressel_unipolar(position, param, b::position);
  const bool plucked = synth_dsp_osc_triggered(param, param.record[b::trigger]);
  core.process(param.out, synth_dsp_block_size, synth_dsp_osc_pitch(param), plucked ? param.level : 0.0f, d, x);
}
