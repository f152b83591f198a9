#pragma once
// The memory of all 16 voices and the rendering of one engine block: a working copy of the
// current patch, every voice in use (and one idle voice kept warm), the voice sum with the master
// gain and the optional output limiter, the bookkeeping that frees voices once they fall silent,
// soft and hard resets, and the live-feedback snapshot of one chosen voice.

#include "engine/voice/synth_dsp.h"
#include "engine/poly/velor_external_tuner.h"
#include "patch/patch.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

// The standalone program's output limiter. An envelope follows the peak of left, right and their
// difference, fast upward (0.05 per sample) and slowly downward (0.00002); the signal is scaled to
// 0.8 of that peak (0.8 while the peak is at most 1) and rounded by the soft clip
// y (y^2 + 27) / (9 y^2 + 27), which reaches 1 at |y| = 3 and is held there beyond.
struct synth_poly_limiter {
  float envelope = 0.5f;
  void process(float* left, float* right, size_t n);
};

class synth_poly_renderer {
public:
  static constexpr size_t voice_count = 16;
  static constexpr size_t no_voice = voice_count;
  // A released voice is freed after this long below the silence threshold.
  static constexpr uint32_t silence_ms = 200;
  // Sum of the magnitudes of a block's 96 samples (both channels) below which a voice is silent:
  // a mean level of about -86 dBFS.
  static constexpr float silence_threshold = 0.005f;

  // Allocates and prepares the memory of all voices (about 38 MB, zeroed by the allocator without
  // being touched: only the pages the voices' reverbs and modules write become resident); the
  // first block then performs a hard reset. Voice 0 starts in use.
  synth_poly_renderer();

  synth_poly_renderer(const synth_poly_renderer&) = delete;
  synth_poly_renderer& operator=(const synth_poly_renderer&) = delete;

  // Marks a voice in use (a note starts on it) or free. A voice taken into use counts as heard in
  // the last block, so it has the whole silence time to start sounding.
  void use_voice(size_t index, bool used);
  bool is_voice_used(size_t index) const { return index < voice_count && used_[index]; }
  bool is_voice_sounding(size_t index) const { return index < voice_count && sounding_[index]; }

  // The voice whose state the snapshot shows (and which feeds the meters and mapping outputs).
  void set_snapshot_voice_index(size_t index) { snapshot_voice_ = index; }
  size_t snapshot_voice_index() const { return snapshot_voice_; }
  void set_monitor_point(synth_dsp_monitor_point_t point) { monitor_ = point; }

  // Soft reset: the voices keep the old patch and fade out, then every voice is rebuilt from the
  // current patch. Hard reset: rebuilt at the start of the next block, which renders nothing.
  void needs_reset() { soft_reset_ = true; }
  void needs_hard_reset() { hard_reset_ = true; }
  // Back to the state of a newly built renderer, keeping its memory: the voices touched since
  // they were set up are rebuilt zeroed (the others still are) on their arenas as they are.
  void hard_reset();

  // The snapshot voice's head as of the last block; its `meters` and `mapping_outputs` point
  // into the renderer.
  const patch_snapshot_t* snapshot() const { return &snapshot_; }

  // Gain applied to the voices for a master value: 1.25 x the mean of the concave and linear
  // mapping curves at |master| (at most 1), with master's sign. 1 gives 1.25, 0.5 gives 0.9313.
  static float master_gain(float master);

  // How loud a voice's block is, for the silence test: the sum of the magnitudes of its 96
  // samples (signed samples would let a tail in anti-phase or a periodic wave sum to zero).
  static float block_level(const float* left, const float* right);
  // block_level(left, right) >= silence_threshold, summed in the lanes of vectors wherever that
  // tells alike.
  static bool is_heard(const float* left, const float* right);

  // Renders one block of 48 samples for voices 0..count-1 from the 960 bytes of `patch` and the
  // voices' input records. `warm_voice` (no_voice for none) is rendered while unused and its
  // output discarded, so the next note finds it ready. `tuner`, when given, detunes each voice's
  // last note.
  void process(const uint8_t* patch, const synth_input_t* inputs, size_t count, float master, bool limiter,
               size_t warm_voice, const tuning_table_t& tuning, uint32_t time, const float* in_left,
               const float* in_right, float* out_left, float* out_right, const VelorExternalTuner* tuner);

private:
  void reset_voices(size_t count);
  void setup_voice(size_t index);

  struct free_arenas {
    void operator()(uint8_t* arenas) const { std::free(arenas); }
  };
  std::unique_ptr<uint8_t[], free_arenas> arenas_;
  std::unique_ptr<synth_dsp[]> voices_;
  bool touched_[voice_count]{}; // processed or reset since set up

  // Every member below starts as hard_reset() leaves it.
  uint8_t working_[patch_param_bytes + 1]{};
  float meters_[synth_dsp_meter_count]{};
  float mapping_outputs_[synth_dsp_slot_count]{};
  synth_dsp_audio_snapshotter snapshotter_{};
  patch_snapshot_t snapshot_{};
  synth_dsp_monitor_point_t monitor_ = synth_dsp_monitor_none;
  synth_poly_limiter limiter_;
  bool used_[voice_count]{};
  bool sounding_[voice_count]{};
  uint32_t last_heard_[voice_count]{};
  size_t snapshot_voice_ = 0;
  bool soft_reset_ = true;
  bool hard_reset_ = true;
  uint32_t last_time_ = 0;
};
