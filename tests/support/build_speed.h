#pragma once
// Whether this build runs the code under test many times slower than the optimised one: the
// sanitizer builds and unoptimised builds take the same paths twenty to fifty times slower, so the
// longest sweeps run a sample of their cases there.

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__) || !defined(__OPTIMIZE__)
inline constexpr bool slow_build = true;
#else
inline constexpr bool slow_build = false;
#endif
