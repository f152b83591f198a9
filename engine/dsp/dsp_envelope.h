#pragma once
// Multi-segment envelope generator, run once per block (1 ms): one output value per call.
//
// The owner fills the segment table (start level, time as a 0..1 position in the envelope time
// table, shape), the segment count, the end level, the sustain and loop points and the restart
// mode, then calls `process` every block. Each segment ramps from its start value toward the
// next segment's level (or the end level after the last one) along a concave, linear or convex
// curve; segments whose time is 0 take no time and are skipped, except the sustain segment.
// Plain data, no heap memory; owners embed it and set the fields directly.

#include <cstddef>
#include <cstdint>

struct dsp_envelope_segment_t {
  float level; // level at which the segment starts
  float rate;  // segment time, 0..1: position 0..256 in dsp_lut_envelope_time (2 ms .. 8 s)
  float shape; // 0 strongly concave, 0.5 linear, 1 convex
};

inline constexpr size_t dsp_envelope_shape_size = 258;

// Segment curves over the phase at 256 steps; entry 257 is 1.0 for interpolation at the end.
extern const float dsp_envelope_shape_concave[dsp_envelope_shape_size];
extern const float dsp_envelope_shape_linear[dsp_envelope_shape_size];
extern const float dsp_envelope_shape_convex[dsp_envelope_shape_size];

class dsp_envelope {
public:
  static constexpr uint64_t max_segments = 8;

  // Where the running segment starts from: a segment's level (0..7), the held output, or
  // nowhere while the envelope has not been started or has finished.
  static constexpr int32_t from_idle = -1;
  static constexpr int32_t from_held = -2;

  // Advances one block and returns the new output (also kept in `output`). A trigger or a rising
  // gate starts the envelope, a falling gate releases it from the sustain segment. When given,
  // `rate_multipliers` holds one factor per segment that scales that segment's speed.
  float process(bool gate, bool trigger, const float* rate_multipliers);

  // Forgets the running state (segment, start and target, held value, output, phase, previous
  // gate, finished) and keeps the configuration.
  void reset_state();

  // Configuration, written by the owner.
  dsp_envelope_segment_t segments[max_segments] = {};
  uint64_t count = 0;         // segments in use, 1..8
  float end_level = 0.0f;     // level reached after the last segment
  uint64_t sustain_index = 0; // segment held while the gate is on; 0 = no sustain
  uint64_t loop_start = 0;    // segment that replaces the loop end when it is reached
  uint64_t loop_end = 0;      // 0 = no loop
  bool hard_restart = false;  // restarts begin at the start segment's level, never mid-way

  // Running state, read by the owner.
  uint64_t segment = 0;
  int32_t from = from_idle; // segment index, from_held or from_idle
  uint64_t to = 0;          // segment whose level is the target; count or more = end level
  float held = 0.0f;
  float output = 0.0f;
  float phase = 0.0f;
  bool previous_gate = false;
  bool finished = false;

private:
  uint64_t next_segment(uint64_t i, uint64_t n, uint64_t sustain) const;
  void start(uint64_t n, uint64_t sustain);
  void set_target(uint64_t n, uint64_t sustain);
  void evaluate(bool gate, const float* rate_multipliers, uint64_t n, uint64_t sustain);
};
