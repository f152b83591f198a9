#pragma once
// Patches played through the engine as a new instance plays them: 48 kHz, global mode mono (so a
// patch plays polyphonically only when its polyphony mode says "Polyphonic", as the processor
// decides before every block), master volume 160 of 255, tempo 120, 16 voices, no limiter, the
// random pool seeded so that every render of the same patch and the same performance gives the same
// samples.

#include "engine/poly/synth_poly.h"
#include "patch/patch.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

namespace factory_bank {

inline constexpr double sample_rate = 48000.0;
inline constexpr uint8_t default_master_volume = 160;
inline constexpr uint32_t default_tempo = 120;
inline constexpr uint64_t audition_seed = 0x56454C4F5242414Eull;

struct stereo_t {
  std::vector<float> left;
  std::vector<float> right;
};

// The engine in the default state, one millisecond block at a time.
class audition_engine {
public:
  audition_engine();
  audition_engine(const audition_engine&) = delete;
  audition_engine& operator=(const audition_engine&) = delete;

  // The first block of a new engine (it rebuilds every voice and plays nothing), then the notes
  // pressed together.
  void start(const patch_t& patch, const std::vector<uint8_t>& notes, uint8_t velocity);
  void send(std::initializer_list<uint8_t> bytes);
  void note_on(uint8_t note, uint8_t velocity) { send({0x90, note, velocity}); }
  void note_off(uint8_t note) { send({0x80, note, 0}); }
  // Renders `blocks` blocks of the patch and appends them to `out`.
  void run(const patch_t& patch, size_t blocks, stereo_t& out);
  // No voice holds a note or is still heard: the next note takes voice 0.
  bool voices_free() const { return poly_->voice_index_for_next_note() == 0; }

private:
  synth_mapping_t mapping_;
  std::unique_ptr<synth_poly> poly_;
  uint32_t now_ = 0;
};

// The notes pressed together at velocity `velocity`, held for hold_ms, then the render goes on
// until length_ms.
stereo_t render_held(const patch_t& patch, const std::vector<uint8_t>& notes, uint8_t velocity, double hold_ms,
                     double length_ms);

struct level_t {
  double loudest_rms_db; // RMS over both channels of the loudest window, dBFS
  double peak_db;        // largest sample magnitude, dBFS
};

// Windows start every 10 ms.
level_t measure_level(const stereo_t& audio, double window_ms);

double to_db(double amplitude);
// RMS over both channels, dBFS.
double rms_db(const stereo_t& audio);
// RMS of the sample-by-sample difference of two renders, over their common length, dBFS.
double difference_db(const stereo_t& a, const stereo_t& b);

} // namespace factory_bank
