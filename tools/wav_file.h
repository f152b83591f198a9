/*
 * Builds the file in memory in one forward pass: the sizes come from the sample count up front, so
 * no header field is patched later, and small writers append each value low byte first whatever
 * the host's byte order.
 */
#pragma once
// A 48 kHz stereo WAV file from interleaved samples: 16-bit integers (clipped, non-finite samples
// written as 0) or 32-bit floats as they are.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

inline std::vector<uint8_t> wav_file_bytes(const std::vector<float>& interleaved, bool float_samples) {
  const uint32_t frames = static_cast<uint32_t>(interleaved.size() / 2);
  const uint32_t sample_bytes = float_samples ? 4 : 2;
  const uint32_t data_bytes = frames * 2 * sample_bytes;
  std::vector<uint8_t> out;
  out.reserve(64 + data_bytes);
  auto u16 = [&](uint32_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
  };
  auto u32 = [&](uint32_t v) {
    u16(v & 0xFFFF);
    u16(v >> 16);
  };
  auto tag = [&](const char* t) {
    for (size_t i = 0; i < 4; ++i)
      out.push_back(static_cast<uint8_t>(t[i]));
  };
  // Counts everything after this field: one 16-bit frame gives 36 + 4 = 40, in a 48-byte file. The
  // float form adds 12 for its fact chunk.
  tag("RIFF");
  u32(4 + 8 + 16 + (float_samples ? 12 : 0) + 8 + data_bytes);
  tag("WAVE");
  tag("fmt ");
  u32(16);
  u16(float_samples ? 3 : 1); // IEEE float or PCM
  u16(2);
  u32(48000);
  u32(48000 * 2 * sample_bytes);
  u16(2 * sample_bytes);
  u16(8 * sample_bytes);
  if (float_samples) {
    tag("fact");
    u32(4);
    u32(frames);
  }
  tag("data");
  u32(data_bytes);
  for (const float x : interleaved) {
    if (float_samples) {
      uint32_t bits;
      std::memcpy(&bits, &x, sizeof(bits));
      u32(bits);
    } else {
      // The finite test comes first because clamp would let a NaN through to lrint. Infinities
      // become silence, not full scale; -1.0 gives -32767.
      const float clipped = std::isfinite(x) ? std::clamp(x, -1.0f, 1.0f) : 0.0f;
      u16(static_cast<uint16_t>(static_cast<int16_t>(std::lrint(clipped * 32767.0f))));
    }
  }
  return out;
}
