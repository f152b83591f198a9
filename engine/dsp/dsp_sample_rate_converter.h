#pragma once
// Polyphase FIR converters between the engine rate and 2 or 4 times it, and the wrappers that run
// a nonlinearity on one 48-sample block at the high rate. Every prototype has 48 symmetric taps
// (linear phase, a delay of 23.5 samples at its own rate); the up-converter scales its taps by the
// ratio so that a zero-stuffed signal keeps its level. Histories start at zero.
//
// An up/down pair delays by 47 high-rate samples; each output is read at the last of its R
// high-rate samples, R - 1 of them ahead of the engine sample's own instant, so the pair delays
// the engine-rate signal by (47 - (R - 1)) / R: 23 samples at 2x, 11 at 4x.

#include <cstddef>

enum class SampleRateConversionDirection { up = 0, down = 1 };

namespace dsp_sample_rate_converter_private {

inline constexpr size_t taps = 48;

template <size_t N>
struct half_taps {
  float h[N];
};

// h[0..23] of each prototype; h[47 - k] = h[k].
inline constexpr half_taps<24> up2 = {{
    1.2248192e-06f, 7.37574e-06f, 1.817363e-05f, 1.1327317e-05f, -5.8606667e-05f, -0.00019102586f,
    -0.00022212509f, 0.00014374426f, 0.0009443306f, 0.0014411625f, 0.00031110918f, -0.002840114f,
    -0.005666048f, -0.0036453174f, 0.0054207104f, 0.016023787f, 0.015606507f, -0.004828785f,
    -0.036551896f, -0.050024223f, -0.01232228f, 0.08391454f, 0.20432608f, 0.28818035f}};
inline constexpr half_taps<24> down2 = {{
    0.0016786678f, -0.00038805985f, -0.0023150116f, -0.0004174436f, 0.00349962f, 0.0023268044f,
    -0.00450488f, -0.005381159f, 0.0042314744f, 0.009780192f, -0.0019248014f, -0.014682058f,
    -0.0037392573f, 0.019116163f, 0.013547088f, -0.020999448f, -0.028674085f, 0.01766191f,
    0.050747443f, -0.003656223f, -0.08655803f, -0.038992703f, 0.18433185f, 0.40583712f}};
inline constexpr half_taps<24> both4 = {{
    -0.0001503593f, -0.00027900687f, -0.00038689247f, -0.00032215202f, 6.9672154e-05f, 0.0008823357f,
    0.002050789f, 0.0032724265f, 0.0040005f, 0.0035476866f, 0.0013077597f, -0.0029447891f,
    -0.008766847f, -0.014883131f, -0.019249834f, -0.019394755f, -0.012996242f, 0.0014259293f,
    0.023898996f, 0.052666515f, 0.08428276f, 0.11416509f, 0.1375022f, 0.15030135f}};

// The 48 taps of a prototype times `scale` (a power of two, so the scaling is exact).
constexpr half_taps<taps> unfold(const half_taps<24>& half, float scale) {
  half_taps<taps> full{};
  for (size_t k = 0; k < 24; ++k) {
    full.h[k] = half.h[k] * scale;
    full.h[taps - 1 - k] = half.h[k] * scale;
  }
  return full;
}

template <SampleRateConversionDirection D, size_t R, size_t N>
struct SRC_FIR;

template <>
struct SRC_FIR<SampleRateConversionDirection::up, 2, taps> {
  static constexpr half_taps<taps> h = unfold(up2, 2.0f);
};
template <>
struct SRC_FIR<SampleRateConversionDirection::down, 2, taps> {
  static constexpr half_taps<taps> h = unfold(down2, 1.0f);
};
template <>
struct SRC_FIR<SampleRateConversionDirection::up, 4, taps> {
  static constexpr half_taps<taps> h = unfold(both4, 4.0f);
};
template <>
struct SRC_FIR<SampleRateConversionDirection::down, 4, taps> {
  static constexpr half_taps<taps> h = unfold(both4, 1.0f);
};

template <SampleRateConversionDirection D, size_t R, size_t N>
class SampleRateConverter;

// Up by R: y[R n + p] = sum over k < N/R of (R h)[R k + p] x[n - k].
template <size_t R, size_t N>
class SampleRateConverter<SampleRateConversionDirection::up, R, N> {
public:
  static constexpr size_t phase_taps = N / R;
  static constexpr size_t max_block = 48;

  // n <= 48 inputs to n x R outputs.
  void Process(const float* in, float* out, size_t n) {
    constexpr const float* c = SRC_FIR<SampleRateConversionDirection::up, R, N>::h.h;
    float x[phase_taps - 1 + max_block]; // oldest first: the history, then the new inputs
    for (size_t k = 0; k + 1 < phase_taps; ++k)
      x[k] = history_[k];
    for (size_t i = 0; i < n; ++i)
      x[phase_taps - 1 + i] = in[i];
    for (size_t i = 0; i < n; ++i) {
      const float* newest = &x[phase_taps - 1 + i];
      for (size_t p = 0; p < R; ++p) {
        float sum = 0.0f;
        for (size_t k = 0; k < phase_taps; ++k)
          sum += c[R * k + p] * newest[-static_cast<ptrdiff_t>(k)];
        out[R * i + p] = sum;
      }
    }
    for (size_t k = 0; k + 1 < phase_taps; ++k)
      history_[k] = x[n + k];
  }

private:
  float history_[phase_taps] = {}; // the previous N/R - 1 inputs, oldest first
};

// Down by R: each output is sum over k < N of h[k] s[k], s[0] being the last of the R high-rate
// samples that belong to it and s[k] the one k samples earlier.
template <size_t R, size_t N>
class SampleRateConverter<SampleRateConversionDirection::down, R, N> {
public:
  static constexpr size_t max_block = 48 * R;

  // n x R high-rate inputs (n <= 48) to n outputs.
  void Process(const float* in, float* out, size_t n) {
    constexpr const float* c = SRC_FIR<SampleRateConversionDirection::down, R, N>::h.h;
    float x[N - 1 + max_block];
    for (size_t k = 0; k + 1 < N; ++k)
      x[k] = history_[k];
    for (size_t i = 0; i < n * R; ++i)
      x[N - 1 + i] = in[i];
    for (size_t j = 0; j < n; ++j) {
      const float* newest = &x[N - 1 + R * j + R - 1];
      float sum = 0.0f;
      for (size_t k = 0; k < N; ++k)
        sum += c[k] * newest[-static_cast<ptrdiff_t>(k)];
      out[j] = sum;
    }
    for (size_t k = 0; k + 1 < N; ++k)
      history_[k] = x[n * R + k];
  }

private:
  float history_[N] = {}; // the previous N - 1 high-rate samples, oldest first
};

} // namespace dsp_sample_rate_converter_private

template <size_t R>
using dsp_sample_rate_up = dsp_sample_rate_converter_private::SampleRateConverter<SampleRateConversionDirection::up, R,
                                                                                   dsp_sample_rate_converter_private::taps>;
template <size_t R>
using dsp_sample_rate_down =
    dsp_sample_rate_converter_private::SampleRateConverter<SampleRateConversionDirection::down, R,
                                                           dsp_sample_rate_converter_private::taps>;

// One input up, f(buffer, 48 R) in place at the high rate, down into `out` (may be `in`).
template <size_t R>
class dsp_sample_rate_converter_fx {
public:
  template <class F>
  void process(const float* in, float* out, F&& f) {
    float high[48 * R];
    up.Process(in, high, 48);
    f(high, 48 * R);
    down.Process(high, out, 48);
  }

  dsp_sample_rate_up<R> up;
  dsp_sample_rate_down<R> down;
};

// Two inputs up, f(buffer1, buffer2, 48 R) leaving its result in buffer1, down into `out`.
template <size_t R>
class dsp_sample_rate_converter_fx2 {
public:
  template <class F>
  void process(const float* in1, const float* in2, float* out, F&& f) {
    float high1[48 * R];
    float high2[48 * R];
    up1.Process(in1, high1, 48);
    up2.Process(in2, high2, 48);
    f(high1, high2, 48 * R);
    down.Process(high1, out, 48);
  }

  dsp_sample_rate_up<R> up1;
  dsp_sample_rate_up<R> up2;
  dsp_sample_rate_down<R> down;
};

// f(buffer, 48 R) generates the high-rate samples, which go down into `out`.
template <size_t R>
class dsp_sample_rate_converter_osc {
public:
  template <class F>
  void process(float* out, F&& f) {
    float high[48 * R];
    f(high, 48 * R);
    down.Process(high, out, 48);
  }

  dsp_sample_rate_down<R> down;
};

// The `oversampling` byte of the nonlinear effects: 1 runs at 2x, 2 at 4x, anything else at the
// engine rate without a converter. Both converters are always kept; the idle one keeps its history.
template <class Converter2, class Converter4>
struct dsp_oversampling_pair {
  Converter2 x2;
  Converter4 x4;
};

class dsp_oversampler : public dsp_oversampling_pair<dsp_sample_rate_converter_fx<2>, dsp_sample_rate_converter_fx<4>> {
public:
  // out = the block from `in` through f(buffer, count) at the chosen rate; `out` may be `in`.
  template <class F>
  void process(unsigned mode, const float* in, float* out, F&& f) {
    if (mode == 1) {
      x2.process(in, out, f);
    } else if (mode == 2) {
      x4.process(in, out, f);
    } else {
      for (size_t i = 0; i < 48; ++i)
        out[i] = in[i];
      f(out, size_t{48});
    }
  }
};

class dsp_oversampler2
    : public dsp_oversampling_pair<dsp_sample_rate_converter_fx2<2>, dsp_sample_rate_converter_fx2<4>> {
public:
  // out = f(buffer1, buffer2, count) on the two inputs at the chosen rate, leaving its result in
  // buffer1; `temp` is a block the direct path may use for the second input.
  template <class F>
  void process(unsigned mode, const float* in1, const float* in2, float* out, float* temp, F&& f) {
    if (mode == 1) {
      x2.process(in1, in2, out, f);
    } else if (mode == 2) {
      x4.process(in1, in2, out, f);
    } else {
      for (size_t i = 0; i < 48; ++i) {
        out[i] = in1[i];
        temp[i] = in2[i];
      }
      f(out, temp, size_t{48});
    }
  }
};
