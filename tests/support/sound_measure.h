#pragma once
// Measurements of rendered sound for the tests: level, pitch, partials, spectrum and health.
// Plain C++; every function takes the samples from index `from` on and, where time matters,
// the sample rate (48 kHz, the engine's rate, unless given).

#include <algorithm>
#include <bit>
#include <cmath>
#include <complex>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace sound {

inline constexpr double sample_rate = 48000.0;
inline constexpr double pi = 3.14159265358979323846;

// ---- Conversions

inline double to_db(double amplitude) { return 20.0 * std::log10(amplitude); }
inline double from_db(double db) { return std::pow(10.0, db / 20.0); }

// Interval from `reference_hz` up to `hz` in cents (negative when lower).
inline double cents(double hz, double reference_hz) { return 1200.0 * std::log2(hz / reference_hz); }

// `amplitude` sin(2 pi hz n / rate + phase) for n = 0 .. samples - 1.
inline std::vector<float> sine_wave(double hz, size_t samples, double amplitude = 1.0, double phase = 0.0,
                                    double rate = sample_rate) {
  std::vector<float> x(samples);
  for (size_t n = 0; n < samples; ++n)
    x[n] = static_cast<float>(amplitude * std::sin(2.0 * pi * hz * static_cast<double>(n) / rate + phase));
  return x;
}

// ---- Level and health

inline float rms(const std::vector<float>& x, size_t from = 0) {
  double sum = 0.0;
  for (size_t i = from; i < x.size(); ++i)
    sum += static_cast<double>(x[i]) * x[i];
  return static_cast<float>(std::sqrt(sum / static_cast<double>(x.size() - from)));
}

inline float peak(const float* x, size_t n) {
  float p = 0.0f;
  // A NaN sample is passed over, as fmax would, without fmax's library call per sample.
  for (size_t i = 0; i < n; ++i) {
    const float a = std::fabs(x[i]);
    if (a > p)
      p = a;
  }
  return p;
}

inline float peak(const std::vector<float>& x, size_t from = 0) { return peak(x.data() + from, x.size() - from); }

// Mean value: the DC offset.
inline double dc(const std::vector<float>& x, size_t from = 0) {
  double s = 0.0;
  for (size_t i = from; i < x.size(); ++i)
    s += x[i];
  return s / static_cast<double>(x.size() - from);
}

inline bool all_finite(const float* x, size_t n) {
  for (size_t i = 0; i < n; ++i)
    if (!std::isfinite(x[i]))
      return false;
  return true;
}

inline bool all_finite(const std::vector<float>& x) { return all_finite(x.data(), x.size()); }

// Finite and not subnormal: what audio code must keep its output. Read from the bits, since with
// denormals-are-zero set a subnormal compares equal to zero.
inline bool healthy(float x) {
  const uint32_t bits = std::bit_cast<uint32_t>(x);
  const uint32_t exponent = bits & 0x7F800000u;
  return exponent != 0x7F800000u && (exponent != 0 || (bits & 0x007FFFFFu) == 0);
}

inline bool all_healthy(const float* x, size_t n) {
  for (size_t i = 0; i < n; ++i)
    if (!healthy(x[i]))
      return false;
  return true;
}

inline bool all_healthy(const std::vector<float>& x) { return all_healthy(x.data(), x.size()); }

// Largest second difference |x[n] - 2 x[n-1] + x[n-2]|: a sine of amplitude A and angular step w
// never exceeds 4 A sin^2(w / 2); a lost, repeated or misplaced sample shows as a much larger one.
inline float largest_second_difference(const std::vector<float>& x) {
  float largest = 0.0f;
  for (size_t i = 2; i < x.size(); ++i)
    largest = std::fmax(largest, std::fabs(x[i] - 2.0f * x[i - 1] + x[i - 2]));
  return largest;
}

// ---- Pitch

// Frequency from the mean spacing of rising zero crossings.
inline double zero_crossing_hz(const std::vector<float>& x, size_t from = 0, double rate = sample_rate) {
  double first = -1.0, last = -1.0;
  size_t count = 0;
  for (size_t i = from + 1; i < x.size(); ++i) {
    if (x[i - 1] < 0.0f && x[i] >= 0.0f) {
      const double t = static_cast<double>(i - 1) + x[i - 1] / (x[i - 1] - x[i]);
      if (first < 0.0)
        first = t;
      last = t;
      ++count;
    }
  }
  return count < 2 ? 0.0 : rate * static_cast<double>(count - 1) / (last - first);
}

// Frequency from the autocorrelation in its difference form d(t) = sum (x[i] - x[i + t])^2 over a
// window of fixed length, for lags up to rate / lowest_hz and at most half the samples. The period
// is the first lag where d, divided by its running mean, dips below 0.1 (else its deepest point),
// placed between lags by a parabola through the dip's three lowest points; the dips near 2, 4,
// 8 ... periods then refine it, each dividing the interpolation error by its multiple. For a sine
// d(t) is 2 sin^2(w t / 2) times a near-constant: its dips sit exactly on the multiples of the
// period. Returns 0 when no period is found.
inline double autocorrelation_hz(const std::vector<float>& x, size_t from = 0, double rate = sample_rate,
                                 double lowest_hz = 20.0) {
  const size_t n = x.size() - from;
  const size_t max_lag = std::min(static_cast<size_t>(rate / lowest_hz) + 2, n / 2);
  if (max_lag < 4)
    return 0.0;
  const size_t window = n - max_lag;
  const float* s = x.data() + from;
  std::vector<double> cache(max_lag + 1, -1.0);
  const auto d = [&](size_t t) {
    if (cache[t] < 0.0) {
      double sum = 0.0;
      for (size_t i = 0; i < window; ++i) {
        const double e = static_cast<double>(s[i]) - s[i + t];
        sum += e * e;
      }
      cache[t] = sum;
    }
    return cache[t];
  };
  // The lowest of lags around `guess` (kept inside 2 .. max_lag - 1), between lags.
  const auto dip = [&](size_t guess, size_t reach) {
    const size_t lo = std::max<size_t>(guess > reach ? guess - reach : 0, 2);
    const size_t hi = std::min(guess + reach, max_lag - 1);
    size_t lag = std::clamp(guess, lo, hi);
    for (size_t t = lo; t <= hi; ++t)
      if (d(t) < d(lag))
        lag = t;
    const double l = d(lag - 1), c = d(lag), r = d(lag + 1);
    const double curvature = l - 2.0 * c + r;
    return static_cast<double>(lag) + (curvature > 0.0 ? 0.5 * (l - r) / curvature : 0.0);
  };
  size_t first = 0;
  double running = 0.0, deepest = 1.0;
  for (size_t t = 1; t < max_lag; ++t) {
    running += d(t);
    const double normalised = running > 0.0 ? d(t) * static_cast<double>(t) / running : 1.0;
    if (t >= 2 && normalised < 0.1) {
      while (t + 1 < max_lag && d(t + 1) < d(t))
        ++t;
      first = t;
      break;
    }
    if (t >= 2 && normalised < deepest) {
      deepest = normalised;
      first = t;
    }
  }
  if (first < 2)
    return 0.0;
  double period = dip(first, 0);
  for (double m = 2.0; m * period + 3.0 < static_cast<double>(max_lag); m *= 2.0)
    period = dip(static_cast<size_t>(std::lround(m * period)), 2) / m;
  return rate / period;
}

// ---- Partials

// Magnitude of the component at `hz` (Goertzel), as the amplitude of a sine of that frequency.
inline float amplitude_at(const std::vector<float>& x, double hz, size_t from = 0, double rate = sample_rate) {
  const double w = 2.0 * pi * hz / rate;
  const double c = 2.0 * std::cos(w);
  double s1 = 0.0, s2 = 0.0;
  for (size_t i = from; i < x.size(); ++i) {
    const double s0 = x[i] + c * s1 - s2;
    s2 = s1;
    s1 = s0;
  }
  const double power = s1 * s1 + s2 * s2 - c * s1 * s2;
  return static_cast<float>(2.0 * std::sqrt(std::fabs(power)) / static_cast<double>(x.size() - from));
}

inline std::vector<double> hann_window(size_t n) {
  std::vector<double> w(n);
  for (size_t i = 0; i < n; ++i)
    w[i] = 0.5 - 0.5 * std::cos(2.0 * pi * static_cast<double>(i) / static_cast<double>(n));
  return w;
}

// Amplitude of the sinusoid at `hz` in x[from ..] weighted by `window` (of the same length).
inline double weighted_amplitude_at(const std::vector<float>& x, const std::vector<double>& window, double hz,
                                    size_t from = 0, double rate = sample_rate) {
  const std::complex<double> step = std::polar(1.0, -2.0 * pi * hz / rate);
  std::complex<double> rot = 1.0, sum = 0.0;
  double wsum = 0.0;
  for (size_t i = 0; i < window.size(); ++i) {
    sum += window[i] * static_cast<double>(x[from + i]) * rot;
    wsum += window[i];
    rot *= step;
  }
  return 2.0 * std::abs(sum) / wsum;
}

// Amplitude of the sinusoid at `hz` through a Hann window: exact for a sinusoid at that frequency,
// and its leakage falls off fast enough to read partials 60 dB and more below their neighbours.
inline double windowed_amplitude_at(const std::vector<float>& x, double hz, size_t from = 0,
                                    double rate = sample_rate) {
  return weighted_amplitude_at(x, hann_window(x.size() - from), hz, from, rate);
}

// Frequency of the strongest partial within 1 Hz of `guess`: a scan in 0.05 Hz steps, then a
// parabola through the log amplitudes around the peak.
inline double partial_hz_near(const std::vector<float>& x, double guess, size_t from = 0, double rate = sample_rate) {
  const double d = 0.05;
  double best = guess;
  double best_a = 0.0;
  for (double f = guess - 1.0; f <= guess + 1.0; f += d) {
    const double a = windowed_amplitude_at(x, f, from, rate);
    if (a > best_a) {
      best_a = a;
      best = f;
    }
  }
  const double l = std::log(windowed_amplitude_at(x, best - d, from, rate)), c = std::log(best_a),
               r = std::log(windowed_amplitude_at(x, best + d, from, rate));
  return best + 0.5 * d * (l - r) / (l - 2.0 * c + r);
}

// Total harmonic distortion of a tone at f0 in dB: the root sum of the squared amplitudes of
// harmonics 2, 3, ... below Nyquist (or up to `highest_harmonic` when given), relative to the
// fundamental's.
inline double thd_db(const std::vector<float>& x, double f0, size_t from = 0, double rate = sample_rate,
                     size_t highest_harmonic = 0) {
  const std::vector<double> window = hann_window(x.size() - from);
  const double fundamental = weighted_amplitude_at(x, window, f0, from, rate);
  double harmonics = 0.0;
  for (size_t k = 2; static_cast<double>(k) * f0 < 0.5 * rate && (highest_harmonic == 0 || k <= highest_harmonic);
       ++k) {
    const double a = weighted_amplitude_at(x, window, static_cast<double>(k) * f0, from, rate);
    harmonics += a * a;
  }
  return 10.0 * std::log10(harmonics / (fundamental * fundamental));
}

// ---- Spectrum

// In-place radix-2 FFT (forward, unscaled); the size must be a power of two.
inline void fft(std::vector<std::complex<double>>& a) {
  const size_t n = a.size();
  for (size_t i = 1, j = 0; i < n; ++i) {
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
}

// FFT of the longest power-of-two stretch from `from` on, through a Hann window.
inline std::vector<std::complex<double>> windowed_fft(const std::vector<float>& x, size_t from = 0) {
  size_t n = 1;
  while (n * 2 <= x.size() - from)
    n *= 2;
  const std::vector<double> window = hann_window(n);
  std::vector<std::complex<double>> a(n);
  for (size_t i = 0; i < n; ++i)
    a[i] = x[from + i] * window[i];
  fft(a);
  return a;
}

struct spectrum_t {
  std::vector<double> db; // bins 0 .. n / 2; a sine of amplitude 1 centred on a bin reads 0 dB
  double bin_hz;

  size_t bin_of(double hz) const { return static_cast<size_t>(std::lround(hz / bin_hz)); }
  // The loudest bin from `first` on (bin 0 is DC).
  size_t loudest_bin(size_t first = 1) const {
    return static_cast<size_t>(std::max_element(db.begin() + static_cast<std::ptrdiff_t>(first), db.end()) -
                               db.begin());
  }
};

// Magnitude spectrum in dB through a Hann window (whose coherent gain of 1/2 is made up), floored
// at -400 dB.
inline spectrum_t spectrum(const std::vector<float>& x, size_t from = 0, double rate = sample_rate) {
  const std::vector<std::complex<double>> a = windowed_fft(x, from);
  const size_t n = a.size();
  spectrum_t s{std::vector<double>(n / 2 + 1), rate / static_cast<double>(n)};
  for (size_t k = 0; k <= n / 2; ++k)
    s.db[k] = to_db(std::max(4.0 * std::abs(a[k]) / static_cast<double>(n), 1e-20));
  return s;
}

// Share of the power (DC and the lowest bins left out) that lies away from the harmonics of f0:
// the aliases of a tone that should hold only harmonics.
inline double alias_share(const std::vector<float>& x, double f0, size_t from = 0, double rate = sample_rate) {
  const std::vector<std::complex<double>> a = windowed_fft(x, from);
  const size_t n = a.size();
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

} // namespace sound
