#pragma once
// One oscillator model built through the factory in an instance area of its own, with a
// hand-filled argument record, and the measurements the Tressel tests share: a precise partial
// frequency (Hann-windowed DFT scan refined by a parabola), partial amplitudes and an alias share.

#include "engine/osc/synth_dsp_osc_factory.h"
#include "tests/support/module_rig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstring>
#include <vector>

namespace tressel_test {

constexpr size_t block = synth_dsp_block_size;
constexpr double rate = 48000.0;
constexpr double pi = 3.14159265358979323846;

inline double note_hz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

struct osc_rig : module_rig::inputs {
  alignas(synth_dsp_instance_alignment) uint8_t instance[synth_dsp_osc_instance_size];
  uint8_t data[synth_dsp_osc_buffer_size];
  synth_dsp_osc* osc = nullptr;
  uint8_t record[20] = {};
  float out[block] = {};
  synth_dsp_osc_process_param_t param = {};

  osc_rig(const osc_rig&) = delete;
  osc_rig& operator=(const osc_rig&) = delete;

  // Model `ordinal` at `note` with bytes 4.. set to the catalogue's 64 unless given.
  explicit osc_rig(uint8_t ordinal, float note = 60.0f) {
    for (size_t i = 4; i < 20; ++i)
      record[i] = 64;
    record[1] = 1; // played pitch
    record[2] = 64;
    record[3] = 64;
    note_sources[1] = note;
    param = module_rig::osc_param(*this, record, out);
    build(ordinal);
  }

  ~osc_rig() {
    if (osc)
      osc->~synth_dsp_osc();
  }

  // Replaces the model, as a voice does when the slot's ordinal changes.
  void build(uint8_t ordinal) {
    if (osc)
      osc->~synth_dsp_osc();
    record[0] = ordinal;
    osc = synth_dsp_make_osc(ordinal, instance, data);
  }

  template <class T> T& as() { return *static_cast<T*>(osc); }

  void run() {
    param.level = 1.0f;
    osc->process(param);
  }

  // `blocks` blocks after 400 in which the smoothers and glides settle.
  std::vector<float> settled(size_t blocks) {
    render(400);
    return render(blocks);
  }

  std::vector<float> render(size_t blocks) {
    std::vector<float> x;
    x.reserve(blocks * block);
    for (size_t b = 0; b < blocks; ++b) {
      run();
      x.insert(x.end(), out, out + block);
    }
    return x;
  }
};

// A signal through a Hann window, ready for single-frequency DFTs.
struct windowed {
  std::vector<double> x;
  double gain = 0.0; // 2 / sum of the window

  explicit windowed(const std::vector<float>& signal) : x(signal.size()) {
    const size_t n = signal.size();
    double wsum = 0.0;
    for (size_t i = 0; i < n; ++i) {
      const double w = 0.5 - 0.5 * std::cos(2.0 * pi * static_cast<double>(i) / static_cast<double>(n));
      x[i] = w * static_cast<double>(signal[i]);
      wsum += w;
    }
    gain = 2.0 / wsum;
  }

  // Amplitude of the sinusoid at `hz`.
  double amplitude(double hz) const {
    const std::complex<double> step = std::polar(1.0, -2.0 * pi * hz / rate);
    std::complex<double> rot = 1.0, sum = 0.0;
    for (size_t i = 0; i < x.size(); ++i) {
      sum += x[i] * rot;
      if ((i & 1023) == 1023) // renormalise the rotor
        rot = std::polar(1.0, -2.0 * pi * hz * static_cast<double>(i + 1) / rate);
      else
        rot *= step;
    }
    return gain * std::abs(sum);
  }
};

inline double amplitude_at(const std::vector<float>& x, double hz) { return windowed(x).amplitude(hz); }

// Frequency of the strongest partial within 30 cents of `guess`: a scan in steps of a tenth of
// the window's bin, then a parabola through the log amplitudes around the best point.
inline double partial_hz(const windowed& w, double guess) {
  const double bin = rate / static_cast<double>(w.x.size());
  const double span = guess * (std::pow(2.0, 30.0 / 1200.0) - 1.0) + bin;
  // Coarse scan at half a bin, then a fine one at a tenth of a bin around the best point.
  double best = guess, best_a = 0.0;
  auto scan = [&](double from, double to, double d) {
    for (double f = from; f <= to; f += d) {
      const double a = w.amplitude(f);
      if (a > best_a) {
        best_a = a;
        best = f;
      }
    }
  };
  scan(guess - span, guess + span, 0.5 * bin);
  const double d = 0.1 * bin;
  scan(best - 0.5 * bin, best + 0.5 * bin, d);
  const double l = std::log(w.amplitude(best - d)), c = std::log(best_a), r = std::log(w.amplitude(best + d));
  return best + 0.5 * d * (l - r) / (l - 2.0 * c + r);
}

inline double partial_hz(const std::vector<float>& x, double guess) { return partial_hz(windowed(x), guess); }

// The fundamental of a periodic signal near f0, measured on its strongest partial among the first
// eight (a formant model's fundamental may be weak) and divided by that partial's number.
inline double fundamental_hz(const std::vector<float>& x, double f0) {
  const windowed w(x);
  int best_h = 1;
  double best_a = 0.0;
  for (int h = 1; h <= 8 && h * f0 < 20000.0; ++h) {
    const double a = w.amplitude(h * f0);
    if (a > best_a) {
      best_a = a;
      best_h = h;
    }
  }
  return partial_hz(w, best_h * f0) / best_h;
}

inline double cents(double hz, double reference) { return 1200.0 * std::log2(hz / reference); }

inline double db(double ratio) { return 20.0 * std::log10(ratio); }

inline double rms(const std::vector<float>& x) {
  double sum = 0.0;
  for (float v : x)
    sum += static_cast<double>(v) * v;
  return std::sqrt(sum / static_cast<double>(x.size()));
}

inline double peak(const std::vector<float>& x, size_t from = 0) {
  double m = 0.0;
  for (size_t i = from; i < x.size(); ++i)
    m = std::fmax(m, std::fabs(static_cast<double>(x[i])));
  return m;
}

// Share of the power (DC removed) that lies away from the harmonics of f0 (the aliases), from a
// Hann-windowed FFT over the largest power of two of samples.
inline double alias_share(const std::vector<float>& x, double f0) {
  size_t n = 1;
  while (n * 2 <= x.size())
    n *= 2;
  std::vector<std::complex<double>> a(n);
  for (size_t i = 0; i < n; ++i)
    a[i] = x[i] * (0.5 - 0.5 * std::cos(2.0 * pi * static_cast<double>(i) / static_cast<double>(n)));
  for (size_t i = 1, j = 0; i < n; ++i) { // in-place radix-2 FFT
    size_t bit = n >> 1;
    for (; j & bit; bit >>= 1)
      j ^= bit;
    j ^= bit;
    if (i < j)
      std::swap(a[i], a[j]);
  }
  for (size_t len = 2; len <= n; len <<= 1) {
    const std::complex<double> w = std::polar(1.0, -2.0 * pi / static_cast<double>(len));
    for (size_t i = 0; i < n; i += len) {
      std::complex<double> wk = 1.0;
      for (size_t k = 0; k < len / 2; ++k) {
        const std::complex<double> u = a[i + k], v = a[i + k + len / 2] * wk;
        a[i + k] = u + v;
        a[i + k + len / 2] = u - v;
        wk *= w;
      }
    }
  }
  const double bin = rate / static_cast<double>(n);
  double total = 0.0, alias = 0.0;
  for (size_t k = 4; k < n / 2; ++k) {
    const double p = std::norm(a[k]);
    const double hz = static_cast<double>(k) * bin;
    const double h = std::round(hz / f0);
    total += p;
    if (h < 1.0 || std::fabs(hz - h * f0) > 4.0 * bin)
      alias += p;
  }
  return alias / total;
}

} // namespace tressel_test
