// The engine block driver: settings, mode and polyphony changes, the tempo clock and the per-voice
// input of each block.

#include "engine/poly/synth_poly.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// The block's engine time and the clock positions arrive as doubles: wrap them to 32 bits the
// way unsigned millisecond and tick counters wrap, through a signed 64-bit integer so that
// negative positions (a host's pre-roll) wrap instead of being undefined.
uint32_t wrap32(double x) {
  // The limit sits just below 2^63 (about 9.22e18), so a clamped value always fits the signed
  // 64-bit conversion below.
  constexpr double limit = 9.0e18;
  // The negated test is also true for NaN, which a plain x <= -limit would let through; NaN
  // becomes 0.
  if (!(x > -limit))
    x = std::isnan(x) ? 0.0 : -limit;
  if (x > limit)
    x = limit;
  // Keeping the low 32 bits gives the wrap: -1.0 becomes 0xFFFFFFFF and 4294967297.0 becomes 1.
  return static_cast<uint32_t>(static_cast<uint64_t>(static_cast<int64_t>(x)));
}

constexpr double ms_to_us = 1000.0;
constexpr double us_per_second = 1.0e6;
constexpr uint32_t clock_timeout_ms = 1000;

} // namespace

// The zeroed member defaults would read as note 0 on channel 0 in every voice entry, so the table
// must be cleared before the first message.
synth_poly::synth_poly(synth_mapping_t& mapping) : mapping_(&mapping) {
  bind_inputs();
  clear_voice_table();
}

void synth_poly::bind_inputs() {
  std::memset(note_storage_, 0, sizeof(note_storage_));
  for (size_t v = 0; v < voice_count; ++v) {
    synth_input_t& in = inputs_[v];
    in = synth_input_t{};
    // Each of the voice's three rows is split into two halves of synth_note_list_capacity bytes,
    // one for each pointer of a list.
    uint8_t(&lists)[3][2 * synth_note_list_capacity] = note_storage_[v];
    in.held = {lists[0], lists[0] + synth_note_list_capacity, 0};
    in.phrase = {lists[1], lists[1] + synth_note_list_capacity, 0};
    in.chord = {lists[2], lists[2] + synth_note_list_capacity, 0};
    in.last_note = 64;
    managers_[v] = synth_input_manager{};
    // The manager was just replaced by a fresh one with a null input, so binding has to follow
    // that assignment.
    managers_[v].bind(&in);
    block_inputs_[v] = in;
  }
}

void synth_poly::hard_reset() {
  set_external_tuner(nullptr);
  set_tuning(&tuning_table_equal);
  set_polyphonic(true);
  set_mpe(false);
  set_master(1.0f);
  set_tempo(default_tempo);
  set_device_id(any_device);
  set_polyphony(voice_count);
  set_limiter(false);

  parser_ = synth_midi_parser{};
  rpn_ = {};
  clear_channels();
  bind_inputs();
  clear_voice_table();
  pedal_ = false;

  // Polyphony is at least 1, so 0 never matches it and the next block takes the polyphony-change
  // path in process.
  cached_polyphony_ = 0;
  cached_polyphonic_ = true;
  cached_mpe_ = false;
  cached_tempo_ = default_tempo;
  tick_period_ = tick_period_120;
  // A negative time means no earlier block, so the first block advances the clock by nothing.
  previous_time_ = -1.0;
  ticks_ = 0.0;
  last_clock_time_ = 0;
  clock_message_seen_ = false;
  restart_ = false;
  external_clock_.store(false, std::memory_order_relaxed);
  host_position_ = false;

  renderer_.hard_reset();
}

void synth_poly::set_polyphony(uint64_t voices) {
  polyphony_.store(std::clamp<uint64_t>(voices, 1, voice_count), std::memory_order_relaxed);
}

synth_poly::flags_t synth_poly::flags() const {
  return {polyphonic(), mpe(), static_cast<size_t>(std::min<uint64_t>(polyphony(), voice_count))};
}

void synth_poly::clear_voice_table() {
  // All bits set gives note -1 (free) and channel 255, which no MIDI channel 0..15 matches.
  std::memset(voices_, 0xFF, sizeof(voices_));
  renderer_.set_snapshot_voice_index(0);
}

void synth_poly::clear_channels() {
  std::memset(channels_, 0, sizeof(channels_));
  std::memset(channel_note_on_, 0, sizeof(channel_note_on_));
}

void synth_poly::clear_input(size_t voice) {
  managers_[voice].clear();
  inputs_[voice].hold = false;
}

// The pedal flag stays as it is; reset() is the call that also lifts it.
void synth_poly::all_sound_off() {
  for (size_t v = 0; v < voice_count; ++v)
    clear_input(v);
  clear_voice_table();
}

void synth_poly::reset() {
  all_sound_off();
  renderer_.needs_hard_reset();
  pedal_ = false;
}

void synth_poly::advance_clock(uint32_t now, double time) {
  const uint32_t bpm = tempo();
  // The period is in 100 ns units: a minute is 600000000 of them, so 120 BPM gives 600000000 /
  // 2880 = 208333. Capping the tempo at 25000000 keeps the product with 24 inside 32 bits and the
  // period at 1 or more. Tempo 0 gets the longest period instead of a division by zero.
  if (bpm != cached_tempo_) {
    cached_tempo_ = bpm;
    tick_period_ = bpm == 0 ? UINT32_MAX : 600000000u / (24u * std::min<uint32_t>(bpm, 600000000u / 24u));
  }

  const double delta_us = previous_time_ < 0.0 ? 0.0 : (time - previous_time_) * ms_to_us;
  previous_time_ = time;
  // A time stamp ahead of the block clock would make the unsigned difference below huge and look
  // like a timeout, so it is pulled back to now.
  if (now < last_clock_time_)
    last_clock_time_ = now;

  // Start, continue or stop, or a jump of the engine time (a host relocating): back to beat one.
  // The time jumped over does not move the clock on; nor does time that runs backwards (engine
  // time restarting at 0).
  const bool jump = !(delta_us >= 0.0 && delta_us <= us_per_second);
  // Because jump is a negated range test, a NaN delta counts as a jump and never reaches ticks_.
  if (restart_ || jump) {
    restart_ = false;
    ticks_ = 0.0;
  }
  // Without MIDI clock for a second (or none yet) the internal tempo drives the clock.
  if ((!clock_message_seen_ || now - last_clock_time_ > clock_timeout_ms) && tick_period_ != 0) {
    // A tenth of the period is microseconds per tick: at 120 BPM, 1000 us / 20833.3 us adds 0.048
    // tick.
    external_clock_.store(false, std::memory_order_relaxed);
    if (!jump)
      ticks_ += delta_us / (static_cast<double>(tick_period_) * 0.1);
  }
}

uint32_t synth_poly::clock_position(const double* host_ticks) const {
  return host_ticks ? wrap32(*host_ticks) : wrap32(ticks_);
}

void synth_poly::build_block_inputs(size_t polyphony) {
  const synth_mapping_t& map = *mapping_;
  const bool member_bend = mpe();
  const float range = static_cast<float>(map.bend_range);
  const float mpe_range = static_cast<float>(map.mpe_bend_range);
  // This is the full scale for the normalised bend; the floor of 1 avoids dividing by zero when
  // both ranges are 0.
  const float n = std::clamp(std::max(range, mpe_range), 1.0f, 127.0f);
  const channel_record_t& master_channel = channels_[0];
  for (size_t v = 0; v < polyphony; ++v) {
    // The sums go into a copy, because adding the master channel into inputs_ would pile it up
    // again at every block.
    synth_input_t& in = block_inputs_[v];
    in = inputs_[v];
    // A member channel's bend adds to the master channel's, and so do its controls.
    if (member_bend && voices_[v].channel != 0) {
      // With ranges 2 and 48, a master bend of 0.5 and a member bend of 0.25 give 1 + 12 = 13
      // semitones, and the normalised bend is 13 / 48, about 0.27.
      const float s = std::clamp(range * master_channel.bend + mpe_range * in.bend, -n, n);
      in.bend_semitones = s;
      in.bend = std::clamp(s / n, -1.0f, 1.0f);
      for (size_t k = 0; k < 4; ++k)
        in.controls[k] = std::clamp(in.controls[k] + master_channel.controls[k], 0.0f, 1.0f);
    } else {
      in.bend_semitones = std::clamp(in.bend * range, -range, range);
    }
  }
}

void synth_poly::process(const uint8_t* patch, uint32_t now, double time, const double* host_ticks, int,
                         const float* in_left, const float* in_right, float* out_left, float* out_right) {
  const flags_t f = flags();
  // Every voice is cleared, including those above the new count, so none brings back old notes
  // when polyphony grows again.
  if (f.polyphony != cached_polyphony_) {
    cached_polyphony_ = f.polyphony;
    renderer_.needs_hard_reset();
    renderer_.needs_reset();
    pedal_ = false;
    for (size_t v = 0; v < voice_count; ++v)
      clear_input(v);
    clear_voice_table();
    clear_channels();
  }
  // A mode change asks only for the soft reset and leaves the pedal alone; voices with hold set
  // keep their note lists.
  if (f.poly != cached_polyphonic_ || f.mpe != cached_mpe_) {
    cached_polyphonic_ = f.poly;
    cached_mpe_ = f.mpe;
    renderer_.needs_reset();
    for (size_t v = 0; v < voice_count; ++v)
      if (!inputs_[v].hold)
        managers_[v].clear();
    clear_voice_table();
    clear_channels();
  }

  advance_clock(now, time);
  const uint32_t position = clock_position(host_ticks);
  // Host position and internal count are unrelated numbers, so switching between them flags a
  // restart for this one block.
  const bool source_changed = (host_ticks != nullptr) != host_position_;
  host_position_ = host_ticks != nullptr;

  build_block_inputs(f.polyphony);
  for (size_t v = 0; v < f.polyphony; ++v) {
    block_inputs_[v].clock_ticks = position;
    block_inputs_[v].clock_restart = source_changed;
  }

  // In mono mode this is voice 0. In poly mode it is the first voice that has no note, is silent
  // and is unused, or no_voice if there is none.
  size_t warm = 0;
  if (f.poly) {
    warm = no_voice;
    for (size_t v = 0; v < f.polyphony && warm == no_voice; ++v)
      if (voices_[v].note < 0 && !renderer_.is_voice_sounding(v) && !renderer_.is_voice_used(v))
        warm = v;
  }

  const VelorExternalTuner* tuner = external_tuner_.load(std::memory_order_relaxed);
  const tuning_table_t* active = tuning_.load(std::memory_order_relaxed);
  // With an external tuner, or with no table set, the renderer gets equal temperament as its
  // table.
  const tuning_table_t& tuning = tuner || !active ? tuning_table_equal : *active;
  renderer_.process(patch, block_inputs_, f.polyphony, master(), limiter(), warm, tuning, wrap32(time), in_left,
                    in_right, out_left, out_right, tuner);

  // A note-on is an event for one block: the renderer has seen it in the copy, and leaving it set
  // would trigger the note again next block.
  for (size_t v = 0; v < f.polyphony; ++v)
    inputs_[v].note_on = false;
}
