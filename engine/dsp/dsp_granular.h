#pragma once
// Granular processor: the input is recorded continuously into a one-second ring and played back as
// up to 16 overlapping enveloped grains, each from a chosen distance back, transposed, optionally
// reversed; a four-stage all-pass diffuser smears the sum, which is soft-clipped and, high-passed,
// can be fed back into the recording. Mono, 48-sample blocks at 48 kHz.

#include <cstddef>
#include <cstdint>

namespace dsp_granular_processor_private {

inline constexpr size_t block_size = 48;
inline constexpr int32_t grain_capacity = 16;

struct Parameters {
  float position;  // 0..1: how far back grains start
  float size;      // 0..1: grain length, 512 to 32768 samples
  float pitch;     // semitones, -12..12
  float density;   // 0..1: grain rate and overlap
  float shape;     // 0..1: square, ramp up, ramp down, triangle
  float feedback;  // 0..1
  float diffusion; // 0..1
  uint8_t reverse;
  uint8_t random;
};

// The recording ring: `size` samples and an 8-sample tail that mirrors the first 8, so that an
// interpolated read at the last sample finds its successor without wrapping.
struct AudioBuffer {
  static constexpr int32_t capacity = 47998;
  static constexpr int32_t tail = 8;

  float* samples = nullptr;
  int32_t size = capacity;
  int32_t write_head = 0;
};

struct Grain {
  // Adds this grain's next `count` samples into `out`; `envelope` is scratch of `count` floats.
  void OverlapAdd(const AudioBuffer& buffer, float* out, float* envelope, size_t count);

  int32_t start = 0;
  int32_t size = 0;
  uint32_t phase = 0;    // 16.16 read offset from start
  int32_t increment = 0; // 16.16, negative when reversed
  int32_t pre_delay = 0;
  float slope = 0.0f;
  float envelope_phase = 2.0f; // 0..2 over the grain
  float envelope_increment = 0.0f;
  float peak = 0.0f;
  uint8_t active = 0;
  uint8_t reverse = 0;
};

class GranularSamplePlayer {
public:
  void Init();
  void Play(const AudioBuffer& buffer, const Parameters& parameters, float* out);
  void ScheduleGrain(Grain& grain, const Parameters& parameters, int32_t pre_delay, int32_t buffer_size,
                     int32_t head);

  Grain grains[grain_capacity];
  int32_t free_grains[grain_capacity]{};
  float envelope[block_size]{};
  int32_t grain_count = grain_capacity;
  float active_grains = 0.0f; // smoothed
  float gain = 1.0f;
  float grain_size = 512.0f; // smoothed, samples
  float grain_clock = 0.0f;  // samples since the last grain started
};

// Four all-passes (coefficient 0.625) in a 2048-float ring; the output crossfades from the input
// by `amount`.
struct Diffuser {
  static constexpr size_t ring_size = 2048;

  void Process(float* samples, size_t count);

  int32_t write = 0;
  float* ring = nullptr;
  float amount = 0.0f;
};

class GranularProcessor {
public:
  static constexpr size_t diffuser_bytes = Diffuser::ring_size * sizeof(float);
  static constexpr size_t buffer_bytes =
      diffuser_bytes + (AudioBuffer::capacity + AudioBuffer::tail) * sizeof(float);

  // Lays out and zeroes the two rings in `data` (buffer_bytes, 4-byte aligned).
  void Init(uint8_t* data);
  // One 48-sample block; `in` and `out` may be the same buffer.
  void Process(const float* in, float* out, const Parameters& parameters);

  GranularSamplePlayer player;
  float feedback_buffer[block_size]{};
  Diffuser diffuser;
  AudioBuffer buffer;
  float g = 0.0f, r = 1.0f, h = 0.0f, s1 = 0.0f, s2 = 0.0f; // feedback high-pass
};

} // namespace dsp_granular_processor_private
