#pragma once
// Flush-to-zero and denormals-are-zero for the calling thread while the guard lives.
// Every place that runs audio (the processor's block, tests, benchmarks) holds one.

#include <cstdint>
#include <xmmintrin.h>

class dsp_denormal_guard {
public:
  dsp_denormal_guard() : saved_(_mm_getcsr()) { _mm_setcsr(saved_ | flush_bits); }
  ~dsp_denormal_guard() { _mm_setcsr(saved_); }
  dsp_denormal_guard(const dsp_denormal_guard&) = delete;
  dsp_denormal_guard& operator=(const dsp_denormal_guard&) = delete;

private:
  static constexpr uint32_t flush_bits = 0x8040; // FTZ (bit 15) | DAZ (bit 6)
  uint32_t saved_;
};
