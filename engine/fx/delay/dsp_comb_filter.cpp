/*
 * Runs a tuned feedback comb in integer arithmetic. process turns the pitch into one fixed delay
 * per call, reads the ring between two samples, writes input plus feedback back and outputs the
 * sum; the caller sets feedback beforehand, usually from feedback_q15.
 */
#include "engine/fx/delay/dsp_comb_filter.h"

#include "engine/dsp/dsp_math.h"

namespace {

int32_t limit_16(int32_t v) {
  return v < -32767 ? -32767 : v > 32767 ? 32767 : v;
}

} // namespace

int16_t dsp_comb_filter::feedback_q15(float position) {
  const int32_t g = static_cast<int32_t>(dsp_clamp(position, 0.0f, 1.0f) * 32767.0f);
  const int16_t* shape = dsp_comb_filter_feedback_shape;
  // g is at most 32767, so i is at most 255 and shape[i + 1] is still in the table; the low 7 bits
  // interpolate.
  const int32_t i = g >> 7;
  return static_cast<int16_t>(shape[i] + ((2 * (g & 127) * (shape[i + 1] - shape[i])) >> 8));
}

int32_t dsp_comb_filter::delay_16_16(float pitch) {
  // Pitch in 1/128 semitone; the clamp at 255 gives 32640, which still fits 16 bits.
  const int32_t a = static_cast<int16_t>(static_cast<int32_t>(128.0f * dsp_clamp(pitch, 0.0f, 255.0f)));
  if (a >= 16384)
    return dsp_comb_filter_delay[0] >> 12;
  // Octaves below note 116 shift the top octave's period left.
  const int32_t m = a > 14848 ? a : 14848;
  // Note 60: a = 7680 gives 5 shifts and b = 512, so entry 32 is read and shifted right by 6
  // rather than 11.
  const int32_t shifts = (m - a + 1535) / 1536;
  const int32_t b = a + 1536 * shifts - 14848;
  const int32_t* t = dsp_comb_filter_delay + (b >> 4);
  const int32_t d = (t[0] + (((b & 15) * (t[1] - t[0])) >> 4)) >> (11 - shifts);
  return d < (1 << 29) ? d : (1 << 29);
}

void dsp_comb_filter::process(int16_t* line, const float* in, float* out, size_t count, float pitch) {
  const int32_t d = delay_16_16(pitch);
  const uint32_t n = static_cast<uint32_t>(d >> 16);
  // With a 15-bit fraction, the product with a difference of two line samples fits 32 bits.
  const int32_t w15 = (d >> 1) & 0x7FFF;
  for (size_t i = 0; i < count; ++i) {
    // Quantised to 16 bits by wrapping, as the fixed-point design does: inputs beyond +-1 fold
    // over to the other sign.
    const int32_t wide = static_cast<int32_t>(dsp_clamp(in[i] * 32767.0f, -1.0e9f, 1.0e9f));
    const int32_t x = static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(wide)));
    const int32_t y0 = line[(write_index - n) & (length - 1)];
    const int32_t y1 = line[(write_index - n - 1) & (length - 1)];
    const int32_t y = y0 + (((y1 - y0) * w15) >> 15);
    // The input enters at half level, and the sum saturates here so that strong feedback cannot
    // wrap.
    line[write_index] = static_cast<int16_t>(limit_16(((feedback * y) >> 15) + (x >> 1)));
    out[i] = static_cast<float>(limit_16((x + 2 * y) >> 1)) * 0.000030518509f;
    write_index = (write_index + 1) & (length - 1);
  }
}
