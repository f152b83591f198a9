#pragma once
// A breath-driven reed waveguide: mouth pressure with shaped noise, a reed nonlinearity and a
// two-line bore with a commuted loss filter, a dispersion all-pass and a growl that modulates
// the bore length. Two identical cores take turns: a new note moves to the idle core and the
// engine crossfades to it over 25 ms while the old one rings out at its old pitch.

#include "engine/dsp/dsp_waveguide.h"

#include <cstddef>
#include <cstdint>

inline constexpr size_t dsp_phy_reed_line_size = 1024;
inline constexpr size_t dsp_phy_reed_first_note = 32;
inline constexpr size_t dsp_phy_reed_last_note = 104;
inline constexpr size_t dsp_phy_reed_note_count = dsp_phy_reed_last_note - dsp_phy_reed_first_note + 1;
inline constexpr size_t dsp_phy_reed_anchor_count = 6;

// The notes at which the per-note offsets T1..T5 are given; between them they are interpolated.
inline constexpr uint8_t dsp_phy_reed_anchor_notes[dsp_phy_reed_anchor_count] = {32, 48, 60, 72, 84, 104};

// One preset: its controls (normally 0..1) and per-note tables over notes 32..104.
struct dsp_phy_reed_preset_t {
  float reflection, split, growl, growl_ratio, growl_octave, pitch_modulation, growl_source, reed_shape,
      loss_filter_type, breath_brightness, brightness, am_depth, am_polarity, dc_cutoff, alternative_reed, noise,
      noise_lowpass1, noise_lowpass2, reed_offset, dispersion, octave_shift, transposition, reed_stiffness,
      pitch_modulation_base, stiffness_by_breath, noise_breath_shaping;
  float pitch_correction[dsp_phy_reed_note_count]; // T0, semitones
  // T1 reflection, T2 growl, T3 pitch modulation, T4 loss cutoff, T5 output gain offsets at the
  // anchor notes.
  float offsets[5][dsp_phy_reed_anchor_count];
};

inline constexpr size_t dsp_phy_reed_preset_count = 4;
// reed_one, flute, duduk, brisainet.
extern const dsp_phy_reed_preset_t dsp_phy_reed_presets[dsp_phy_reed_preset_count];

// Per-note offset t (0..4 for T1..T5) of a preset at note k in 32..104, linear between anchors.
float dsp_phy_reed_offset(const dsp_phy_reed_preset_t& preset, size_t t, int32_t k);

// The engine's parameters of one block.
struct dsp_phy_saxofony_t {
  float breath;
  float pitch;
  float reflection;
  float split;
  float noise;
  float noise_breath_shaping;
  float reed_stiffness;
  float stiffness_by_breath;
  float reed_offset;
  float growl;
  float note;
  int8_t growl_octave;        // -2..2
  uint8_t growl_ratio_index;  // 0..6
  float pitch_modulation;
  uint8_t growl_source;       // 0 none, 1 pressure, 2 reed, 3 LFO
  float am_depth;
  bool am_polarity;
  float reed_shape;
  float dc_cutoff;
  bool alternative_reed;
  float breath_brightness;
  float brightness;
  float loss_cutoff;
  uint8_t loss_filter_type;   // 1..5
  float dispersion;
  float noise_lowpass1;
  float noise_lowpass2;
  float output_gain;
};

// The parameters of a preset at a note (clamped to 32..104) with the live controls.
dsp_phy_saxofony_t dsp_phy_reed_one(const dsp_phy_reed_preset_t& preset, float note, float level, float loss_filter,
                                    float noise, float growl, float am_depth);

class dsp_phy_saxofony {
public:
  struct line_t {
    float* data = nullptr;
    uint32_t write = 0;
    float last = 0.0f;
    float read(float delay) const { return dsp_waveguide_read(data, dsp_phy_reed_line_size, write, delay); }
    void push(float x) {
      data[write] = x;
      write = (write + 1) & (dsp_phy_reed_line_size - 1);
    }
  };

  struct lowpass_t {
    float g = 0.0f, h = 0.0f, s = 0.0f;
    float process(float x) {
      const float lp = (g * x + s) * h;
      s += 2.0f * g * (x - lp);
      return lp;
    }
  };

  struct core_t {
    line_t line[2];
    lowpass_t stage_a, stage_b;
    float stage_c_k = 0.0f;
    dsp_allpass_lowpass stage_c;
    float reed_hp = 0.0f;
    float growl_smoothed = 0.0f;
    dsp_dispersion_allpass dispersion;
    float lfo_phase = 0.0f;
    float delay = 0.0f;
    float lfo_increment = 0.0f;
    float note = 0.0f;
    float target_delay = 0.0f;
  };

  // Binds the four lines (4 x 1024 floats: core 0's two, then core 1's) and clears them.
  void setup(float* lines);
  // Clears the lines and the breath envelope (a preset change).
  void clear_lines();

  void process(float* out, size_t count, bool gate, bool restart, const dsp_phy_saxofony_t& r);

  core_t core[2];
  float noise1 = 0.0f, noise2 = 0.0f;
  float incoming = 1.0f, outgoing = 0.0f;
  bool crossfade_running = false;
  float envelope[48] = {};
  float gate_smoothed = 0.0f;
  float breath_smoothed = 0.0f;
  float output_level = 1.0f; // 1 + the smoothed output-gain offset
  uint8_t active = 0;
  bool restart_pending = false;

private:
  // Both cores over the block, core 0 into out0 and core 1 into out1.
  void run_cores(const float* mouth, float* out0, float* out1, size_t count, const dsp_phy_saxofony_t& r, float pre,
                 float post, float hp_coefficient, float rho, float in_scale);
};
