#pragma once
// The engine object the processor owns: MIDI in (bytes with millisecond time stamps), voice
// choice and held notes for 16 voices, MIDI Tuning Standard messages handed to the processor, the
// tempo clock, and once per block the per-voice input records and the renderer.
//
// Everything runs on the audio thread. The settings are atomics so that the processor may write
// them from another thread between blocks; the engine reads each once per block or per message.
// Nothing after construction allocates, locks or throws: the System Exclusive buffer and every
// list have fixed sizes, and the callbacks are set once by the owner before audio starts.

#include "engine/voice/synth_input.h"
#include "engine/poly/synth_input_manager.h"
#include "engine/poly/synth_mapping.h"
#include "engine/midi/synth_midi.h"
#include "engine/poly/synth_poly_renderer.h"
#include "engine/poly/velor_external_tuner.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>

class synth_poly {
public:
  static constexpr size_t voice_count = synth_poly_renderer::voice_count;
  static constexpr size_t no_voice = voice_count;
  static constexpr uint32_t default_tempo = 120;
  static constexpr uint32_t tick_period_120 = 208333; // 100 ns units per clock tick at 120 BPM
  static constexpr uint8_t any_device = 127;

  // Called on the audio thread. Set them before audio starts and leave them alone afterwards.
  std::function<void(uint64_t program)> program_change_callback;
  std::function<void(uint64_t program, const char* name, const uint8_t* data)> tuning_bulk_dump_callback;
  std::function<void(uint64_t program, const uint8_t* data, uint64_t length)> tuning_single_note_callback;
  std::function<void(bool polyphonic)> mono_poly_callback;
  std::function<void(bool on)> mpe_callback;

  // Keeps a pointer to `mapping` (read at every message) and allocates all voice memory.
  explicit synth_poly(synth_mapping_t& mapping);

  synth_poly(const synth_poly&) = delete;
  synth_poly& operator=(const synth_poly&) = delete;

  // Settings.
  void set_external_tuner(const VelorExternalTuner* tuner) { external_tuner_.store(tuner, std::memory_order_relaxed); }
  // The active tuning; null selects twelve-tone equal temperament.
  void set_tuning(const tuning_table_t* tuning) { tuning_.store(tuning, std::memory_order_relaxed); }
  void set_polyphonic(bool on) { polyphonic_.store(on, std::memory_order_relaxed); }
  void set_mpe(bool on) { mpe_.store(on, std::memory_order_relaxed); }
  void set_master(float master) { master_.store(master, std::memory_order_relaxed); }
  void set_tempo(uint32_t bpm) { tempo_.store(bpm, std::memory_order_relaxed); }
  void set_device_id(uint8_t id) { device_id_.store(id, std::memory_order_relaxed); }
  // Voices in use, clamped to 1..16 (the voice arrays hold 16).
  void set_polyphony(uint64_t voices);
  void set_limiter(bool on) { limiter_.store(on, std::memory_order_relaxed); }

  bool polyphonic() const { return polyphonic_.load(std::memory_order_relaxed); }
  bool mpe() const { return mpe_.load(std::memory_order_relaxed); }
  float master() const { return master_.load(std::memory_order_relaxed); }
  uint32_t tempo() const { return tempo_.load(std::memory_order_relaxed); }
  uint8_t device_id() const { return device_id_.load(std::memory_order_relaxed); }
  uint64_t polyphony() const { return polyphony_.load(std::memory_order_relaxed); }
  bool limiter() const { return limiter_.load(std::memory_order_relaxed); }

  // Feeds MIDI bytes; every message they complete is handled at once with time stamp `time` (ms).
  void process_midi(const uint8_t* data, size_t length, uint32_t time);

  // One engine block. `patch`: the current patch's 960 parameter bytes; `now`: the millisecond
  // clock of the MIDI time stamps; `time`: engine time in ms; `host_ticks`: the host's position
  // in clock ticks (24 per quarter note), null when the host gives none; the int is unused; the
  // four buffers hold 48 samples.
  void process(const uint8_t* patch, uint32_t now, double time, const double* host_ticks, int, const float* in_left,
               const float* in_right, float* out_left, float* out_right);

  // Soft reset of the voices (they fade out, then are rebuilt from the current patch).
  void needs_reset() { renderer_.needs_reset(); }
  // Hard reset of the voices and release of every note and of the pedal.
  void reset();
  // Back to the state of a newly built engine, without building one: every voice (its memory
  // cleared), held notes, pedal, the MIDI parser with its running status and System Exclusive
  // buffer, clock and tempo, MPE, the settings, the arpeggiators and the snapshot. The mapping,
  // the callbacks and the random pool are the owner's. Not for the audio thread: it clears every
  // voice's memory.
  void hard_reset();
  // Releases every note on every voice, pedal or not.
  void all_sound_off();
  void set_monitor_point(synth_dsp_monitor_point_t point) { renderer_.set_monitor_point(point); }
  const patch_snapshot_t* snapshot() const { return renderer_.snapshot(); }
  // True while MIDI clock messages drive the tempo clock.
  bool is_using_external_clock() const { return external_clock_.load(std::memory_order_relaxed); }

  // Message handlers, reached through process_midi.
  void on_noteon(uint8_t note, uint8_t velocity, uint32_t time, uint8_t channel);
  void on_noteoff(uint8_t note, uint8_t velocity, uint32_t time, uint8_t channel);
  void on_hold_pedal(bool down, uint32_t time, uint8_t channel);
  void on_all_notes_off(uint32_t time, uint8_t channel);
  void on_all_sound_off(uint32_t time, uint8_t channel);
  void on_reset_all_controllers(uint32_t time, uint8_t channel);
  // A universal System Exclusive body (without 0xF0 and 0xF7): MIDI Tuning Standard bulk dumps
  // and single-note changes go to the tuning callbacks, anything else is ignored.
  void process_universal_sysex(const uint8_t* data, size_t length, uint32_t time);

  // The voice the next note-on takes (poly mode): a free silent voice, else the free voice that
  // started longest ago, else the voice that started longest ago. no_voice with no voice.
  size_t voice_index_for_next_note() const;

  // Inspection.
  const synth_input_t& input(size_t voice) const { return inputs_[voice]; }
  const synth_input_t& block_input(size_t voice) const { return block_inputs_[voice]; }
  int8_t voice_note(size_t voice) const { return voices_[voice].note; }
  uint8_t voice_channel(size_t voice) const { return voices_[voice].channel; }
  const synth_input_manager& input_manager(size_t voice) const { return managers_[voice]; }
  const synth_poly_renderer& renderer() const { return renderer_; }
  double clock_ticks() const { return ticks_; }
  uint32_t tick_period() const { return tick_period_; }
  bool hold_pedal() const { return pedal_; }

private:
  struct channel_record_t {
    float expression;
    float bend;
    float controls[4];
  };
  struct voice_entry_t {
    int8_t note;      // negative: no note
    uint8_t channel;  // 255: none
    uint32_t note_on_time;
  };
  // The settings a handler depends on, read once per message.
  struct flags_t {
    bool poly;
    bool mpe;
    size_t polyphony;
  };

  flags_t flags() const;
  void dispatch(const midi_msg_t& msg, uint32_t time);
  void on_clock(uint32_t time);
  void on_key_pressure(uint8_t note, uint8_t value, uint32_t time, uint8_t channel);
  void on_controller(uint8_t controller, uint8_t value, uint32_t time, uint8_t channel);
  void on_pitch_bend(uint8_t lsb, uint8_t msb, uint8_t channel);
  void on_rpn(uint32_t time, uint8_t channel);
  void on_expression(uint8_t value, uint32_t time, uint8_t channel);
  void on_control(size_t control, uint8_t value, uint8_t channel);
  void on_poly_expression(uint8_t note, uint8_t value, uint32_t time, uint8_t channel);
  // Voices a channel message addresses: [first, end) filtered by channel in MPE mode.
  bool is_selected(const flags_t& m, size_t voice, uint8_t channel) const;
  void copy_channel_state(size_t voice, uint8_t channel);
  void update_snapshot_voice_after_release(const flags_t& m);

  void bind_inputs();
  void clear_voice_table();
  void clear_channels();
  void clear_input(size_t voice);
  void advance_clock(uint32_t now, double time);
  uint32_t clock_position(const double* host_ticks) const;
  void build_block_inputs(size_t polyphony);

  synth_mapping_t* mapping_;

  // Every member below starts as hard_reset() leaves it.

  // Settings.
  std::atomic<const VelorExternalTuner*> external_tuner_{nullptr};
  std::atomic<const tuning_table_t*> tuning_{&tuning_table_equal};
  std::atomic<bool> polyphonic_{true};
  std::atomic<bool> mpe_{false};
  std::atomic<float> master_{1.0f};
  std::atomic<uint32_t> tempo_{default_tempo};
  std::atomic<uint8_t> device_id_{any_device};
  std::atomic<uint64_t> polyphony_{voice_count};
  std::atomic<bool> limiter_{false};

  // MIDI front end.
  synth_midi_parser parser_;
  midi_rpn_parser_generic<false, false> rpn_;
  channel_record_t channels_[16]{};
  uint32_t channel_note_on_[16]{};

  // Voices.
  synth_input_t inputs_[voice_count]{};
  synth_input_t block_inputs_[voice_count]{};
  uint8_t note_storage_[voice_count][3][2 * synth_note_list_capacity]{};
  synth_input_manager managers_[voice_count];
  voice_entry_t voices_[voice_count]{};
  bool pedal_ = false;

  // Block driver.
  uint64_t cached_polyphony_ = 0;
  bool cached_polyphonic_ = true;
  bool cached_mpe_ = false;
  uint32_t cached_tempo_ = default_tempo;
  uint32_t tick_period_ = tick_period_120;
  double previous_time_ = -1.0;
  double ticks_ = 0.0;
  uint32_t last_clock_time_ = 0;
  bool clock_message_seen_ = false; // before the first clock message the internal tempo runs
  bool restart_ = false;
  std::atomic<bool> external_clock_{false};
  bool host_position_ = false;

  synth_poly_renderer renderer_;
};
