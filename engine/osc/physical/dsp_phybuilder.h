#pragma once
// A table-driven waveguide engine for wind and brass voices. A model table holds 52 normalised
// parameters with key scales, modulation mappings, a biquad chain, a per-note tuning table and
// switch bytes; each block the engine forms the parameter vector from the level, pitch, bend and
// four macros, then runs breath and noise through a reed, a drive band-pass and a dispersion
// all-pass into a two-line bore whose read positions crossfade on note changes.

#include "engine/dsp/dsp_waveguide.h"

#include <cstddef>
#include <cstdint>

inline constexpr size_t dsp_phybuilder_parameter_count = 52;
inline constexpr size_t dsp_phybuilder_note_rows = 84;
inline constexpr size_t dsp_phybuilder_line_size = 4096;
inline constexpr size_t dsp_phybuilder_macro_count = 5;

struct dsp_phybuilder_keyscale_t {
  float value[8];
  uint8_t note[8];
  uint8_t count;  // breakpoints in use
  uint8_t target; // parameter 0..51
};

struct dsp_phybuilder_mapping_t {
  float offset;
  float scale;
  float curve; // curve shape 0..1
  float min;
  float max;
  uint8_t source;
  uint8_t scale_source;
  uint8_t target;
};

// Transposed direct form II: y = b0 x + s1; s1 = b1 x - a1 y + s2; s2 = b2 x - a2 y.
struct dsp_phybuilder_section_t {
  float b0, b1, b2, a1, a2;
};

struct dsp_phybuilder_model_t {
  const float* parameters;        // P0..P51
  const int16_t (*note_table)[3]; // 84 rows of cents at the level breakpoints P49..P51, or null
  const dsp_phybuilder_keyscale_t* key_scales;
  const dsp_phybuilder_mapping_t* mappings;
  const dsp_phybuilder_section_t* sections;
  uint8_t key_scale_count;
  uint8_t mapping_count;
  uint8_t section_count;
  uint8_t reed_type; // 1 inverse-power reed, else soft-clip reed
  uint8_t tap_a;     // output taps 0..8 (see dsp_phybuilder_core::tap)
  uint8_t tap_b;
  uint8_t growl_source;
  uint8_t lfo_ratio_index;
  uint8_t line_a_select; // 1: line A's share is P28, else 1 - P27
  uint8_t lowest_note;
  uint8_t highest_note;
  uint8_t output_filter; // 1: run the two state-variable filters

  // Signs with which the bore's low-passed return enters line A's input, the mouthpiece's feedback
  // sum and line B. With -1, 1, 1 (the reeds) line A's own loop inverts: it rings at odd multiples
  // of 1 / (2 x its delay), like a pipe closed at one end, and line B fills in the rest. A bore
  // open at both ends, or a brass bore whose lips lock onto a full harmonic series, needs line A's
  // loop upright, ringing at every multiple of 1 / its delay.
  int8_t return_a = -1;
  int8_t return_feedback = 1;
  int8_t return_b = 1;
  // The lines hold samples within +-bore_limit. The bore's own reflection is linear, so a loop
  // whose gain exceeds 1 would grow until the reed alone held it; it settles where the bore
  // saturates instead. The output is scaled by 1 / bore_limit.
  float bore_limit = 1.0f;
  float tuning_trim = 0.0f; // cents added to the note table's offset
};

extern const dsp_phybuilder_model_t dsp_phybuilder_model_brass;
extern const dsp_phybuilder_model_t dsp_phybuilder_model_bassbrassphybuilder;
extern const dsp_phybuilder_model_t dsp_phybuilder_model_flutephybuilder;
extern const dsp_phybuilder_model_t dsp_phybuilder_model_pocketsax;
extern const dsp_phybuilder_model_t dsp_phybuilder_model_cylisaxphybuilder;

struct dsp_phybuilder_in_t {
  float level; // 0..1
  float pitch; // MIDI note 1..127 with fraction
  float bend;  // -1..1
  uint8_t note; // integer part of the pitch
  bool glide;
};

// Curve of shape s (0 concave, 0.5 linear, 1 convex) at x in 0..1.
float dsp_phybuilder_curve(float s, float x);

class dsp_phybuilder_core {
public:
  static constexpr uint32_t mute_blocks = 16; // silent blocks after an onset

  // Binds the two delay lines (2 x 4096 floats) and clears the state.
  void reset(float* lines);

  // One block of 48 samples; an engine never reset writes zeros.
  void process(const dsp_phybuilder_model_t& model, const dsp_phybuilder_in_t& in, const float* macros, float* out);

  // The parameter vector of this block: base values, key scales, sources and mappings, clamped.
  void apply_keyscales_mappings(const dsp_phybuilder_model_t& model, const dsp_phybuilder_in_t& in, bool onset,
                                const float* macros, float* p);

  // The model's tuning offset in semitones at a pitch and level.
  static float tuning_offset(const dsp_phybuilder_model_t& model, float pitch, float level, const float* p);

  // 4-point Hermite read of a 4096-entry line `delay` samples behind `write`; a delay beyond the
  // line reads 0.
  static float hermite(const float* line, uint32_t write, float delay);

  struct envelope {
    float process(bool onset);
    uint32_t counter = 0;
    bool decay = false;
    bool active = false;
    float attack_blocks = 1.0f;
    float decay_blocks = 1.0f;
  };

  struct bank {
    float cutoff = 0.0f;
    float target = 0.0f;
    float s1 = 0.0f, s2 = 0.0f;
    float lp = 0.0f, hp = 0.0f, bp = 0.0f;
  };

  // Modulation state.
  bool previous_gate = false;
  uint32_t blocks_since_onset = 65535;
  envelope envelope1;
  envelope envelope2;
  float lfo_phase[2] = {};
  float lfo_rate[2] = {};

  // Bore.
  float* line_a = nullptr;
  float* line_b = nullptr;
  uint32_t write = 0;
  float period = 0.0f;     // smoothed per sample toward the block's period
  float old_period = 0.0f; // read by the old positions during a crossfade
  float crossfade = 0.0f;
  bool crossfade_running = false;
  bool change_pending = false;
  uint8_t last_note = 0;
  uint8_t active_bank = 0;
  float stored_cutoff = 0.0f;
  bank banks[2];
  float line_a_out = 0.0f;
  float line_b_out = 0.0f;

  // Per-sample filters and smoothers.
  float biquad[3][2] = {};
  float noise1 = 0.0f, noise2 = 0.0f;
  float breath = 0.0f;
  float lfo_sample_phase = 0.0f, pitch_phase = 0.0f;
  float depth = 0.0f;
  float bore_cutoff = 0.0f;
  dsp_allpass_lowpass bore_lowpass;
  float previous_bl = 0.0f, dc = 0.0f;
  float flow = 0.0f, direct = 0.0f;
  float drive1 = 0.0f, drive2 = 0.0f;
  float rho = 0.0f;
  dsp_dispersion_allpass dispersion;
  float growl_smoothed = 0.0f, growl_depth = 0.0f, previous_growl = 0.0f, growl = 0.0f;
  float split_a = 0.0f, split_b = 0.0f;
  float tap_mix = 0.0f;
  float damping = 0.0f;
  float weight[4] = {};
  float wet = 0.0f;
  float gain = 0.0f;
  uint32_t release_counter = 0;
};
