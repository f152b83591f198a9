// MIDI input: dispatch of complete messages, the channel filter, controllers, pressure, pitch
// bend, the MPE configuration message, program changes and MIDI clock.

#include "engine/poly/synth_poly.h"

#include <algorithm>

namespace {

constexpr uint8_t rpn_mpe_configuration_msb = 0;
constexpr uint8_t rpn_mpe_configuration_lsb = 6;
constexpr uint32_t clock_timeout_ms = 1000;

// Maps 0..127 to 0..1, with 127 giving exactly 1.0 and 64 about 0.504.
float unit(uint8_t v) {
  return static_cast<float>(v) / 127.0f;
}

} // namespace

void synth_poly::process_midi(const uint8_t* data, size_t length, uint32_t time) {
  if (!data)
    return;
  // The parser keeps its state between calls, so a message may be split over several buffers, and
  // one buffer may complete several messages.
  for (size_t i = 0; i < length; ++i) {
    midi_msg_t msg{};
    switch (parser_.feed(data[i], msg)) {
    case synth_midi_parser::result_t::message:
      dispatch(msg, time);
      break;
    case synth_midi_parser::result_t::sysex: {
      const uint8_t* body = parser_.sysex_data();
      const size_t size = parser_.sysex_size();
      // Only universal bodies (0x7E non-real-time, 0x7F real-time) go on; other System Exclusive
      // data is dropped.
      if (size >= 3 && (body[0] == 0x7E || body[0] == 0x7F))
        process_universal_sysex(body, size, time);
      break;
    }
    case synth_midi_parser::result_t::none:
      break;
    }
  }
}

void synth_poly::dispatch(const midi_msg_t& msg, uint32_t time) {
  const uint8_t s = msg.status;
  const uint8_t c = s & 0x0F;
  const bool mpe_on = mpe();
  // The channel filter is off in MPE mode, where the channel tells notes apart, and system
  // messages from 0xF0 up carry no channel and pass it.
  if (s < 0xF0 && !mpe_on && mapping_->channel < synth_mapping_all_channels && mapping_->channel != c)
    return;

  switch (s < 0xF0 ? s & 0xF0 : s) {
  case 0x80:
    on_noteoff(msg.data1, msg.data2, time, c);
    break;
  case 0x90:
    // By MIDI convention a note-on with velocity 0 is a note-off.
    if (msg.data2 > 0)
      on_noteon(msg.data1, msg.data2, time, c);
    else
      on_noteoff(msg.data1, 0, time, c);
    break;
  case 0xA0:
    on_key_pressure(msg.data1, msg.data2, time, c);
    break;
  case 0xB0:
    on_controller(msg.data1, msg.data2, time, c);
    break;
  case 0xC0:
    // In MPE mode only the master channel, 0, may change the program.
    if ((!mpe_on || c == 0) && program_change_callback)
      program_change_callback(msg.data1);
    break;
  case 0xD0:
    // Channel pressure travels as controller 128, a number no 7-bit controller byte can have, so
    // it shares the mapping code.
    on_controller(synth_mapping_aftertouch, msg.data1, time, c);
    break;
  case 0xE0:
    on_pitch_bend(msg.data1, msg.data2, c);
    break;
  case 0xF8:
    on_clock(time);
    break;
  case 0xFA: // start
  case 0xFB: // continue
  case 0xFC: // stop
    // The flag is used up by the next clock message or the next block, whichever comes first;
    // either one sets the count to 0.
    restart_ = true;
    break;
  default:
    break;
  }
}

void synth_poly::on_clock(uint32_t time) {
  // A gap of up to 1000 ms counts as a running clock and adds a tick. After a longer silence the
  // count starts again at 0.
  if (time - last_clock_time_ <= clock_timeout_ms) {
    ticks_ += 1.0;
    if (restart_) {
      restart_ = false;
      ticks_ = 0.0;
    }
  } else {
    ticks_ = 0.0;
    restart_ = false;
  }
  last_clock_time_ = time;
  clock_message_seen_ = true;
  // advance_clock clears this once clock messages have been absent for longer than the timeout.
  external_clock_.store(true, std::memory_order_relaxed);
}

bool synth_poly::is_selected(const flags_t& f, size_t voice, uint8_t channel) const {
  // Mono mode plays on voice 0 alone, so no other voice is ever selected there.
  if (f.poly ? voice >= f.polyphony : voice != 0)
    return false;
  return !f.mpe || voices_[voice].channel == channel;
}

void synth_poly::on_expression(uint8_t value, uint32_t time, uint8_t channel) {
  const flags_t f = flags();
  const float x = unit(value);
  // The value is kept for the channel even when no voice is selected.
  channels_[channel].expression = x;
  for (size_t v = 0; v < voice_count; ++v) {
    if (!is_selected(f, v, channel))
      continue;
    inputs_[v].expression = x;
    inputs_[v].expression_active = true;
    managers_[v].set_expression_time(time);
  }
}

void synth_poly::on_control(size_t control, uint8_t value, uint8_t channel) {
  const flags_t f = flags();
  const float x = unit(value);
  channels_[channel].controls[control] = x;
  for (size_t v = 0; v < voice_count; ++v)
    if (is_selected(f, v, channel))
      inputs_[v].controls[control] = x;
}

void synth_poly::on_poly_expression(uint8_t note, uint8_t value, uint32_t time, uint8_t channel) {
  const flags_t f = flags();
  // In MPE mode per-note pressure is accepted on the master channel only.
  if (f.mpe && channel != 0)
    return;
  const size_t end = f.poly ? f.polyphony : 1;
  for (size_t v = 0; v < end; ++v) {
    // Free voices hold a negative note and cannot match. Every voice playing the note gets the
    // value, and the channel record is left untouched.
    if (voices_[v].note != static_cast<int8_t>(note))
      continue;
    inputs_[v].expression = unit(value);
    inputs_[v].expression_active = true;
    managers_[v].set_expression_time(time);
  }
}

void synth_poly::on_key_pressure(uint8_t note, uint8_t value, uint32_t time, uint8_t channel) {
  const flags_t f = flags();
  const synth_mapping_t& map = *mapping_;
  // Target 0 means none. With the default mapping outside MPE, aftertouch is the second controller
  // of control C (k = 2), so the target becomes 4 and the index below is 4 - 2 = 2.
  int32_t target = 0;
  if (f.mpe) {
    target = map.mpe_pressure;
    if (target >= synth_mapping_target_control_a && target < synth_mapping_target_control_a + 4 && channel != 0)
      return;
  } else if (std::count(map.expression, map.expression + 3, synth_mapping_aftertouch) > 0) {
    target = synth_mapping_target_expression;
  } else {
    for (int32_t k = 0; k < 4 && target == 0; ++k)
      if (map.controls[k][0] == synth_mapping_aftertouch || map.controls[k][1] == synth_mapping_aftertouch)
        target = synth_mapping_target_control_a + k;
  }

  if (target == synth_mapping_target_expression) {
    on_poly_expression(note, value, time, channel);
  } else if (target >= synth_mapping_target_control_a && target < synth_mapping_target_control_a + 4) {
    const size_t k = static_cast<size_t>(target - synth_mapping_target_control_a);
    const size_t end = f.poly ? f.polyphony : 1;
    for (size_t v = 0; v < end; ++v)
      if (voices_[v].note == static_cast<int8_t>(note))
        inputs_[v].controls[k] = unit(value);
  }
}

void synth_poly::on_controller(uint8_t controller, uint8_t value, uint32_t time, uint8_t channel) {
  const synth_mapping_t& map = *mapping_;
  // In MPE mode these two follow their own targets and return even when the target is none, so
  // they never reach the general mapping.
  if (mpe() && (controller == 74 || controller == synth_mapping_aftertouch)) {
    const int32_t target = controller == 74 ? map.mpe_slide : map.mpe_pressure;
    if (target == synth_mapping_target_expression)
      on_expression(value, time, channel);
    else if (target >= synth_mapping_target_control_a && target < synth_mapping_target_control_a + 4)
      on_control(static_cast<size_t>(target - synth_mapping_target_control_a), value, channel);
    return;
  }

  // The first match wins from here on: expression, controls, volume, pedal, then the channel mode
  // messages. A mode number such as 123 that is mapped to a control no longer releases notes.
  if (std::count(map.expression, map.expression + 3, controller) > 0) {
    on_expression(value, time, channel);
    return;
  }
  for (size_t k = 0; k < 4; ++k) {
    if (map.controls[k][0] == controller || map.controls[k][1] == controller) {
      on_control(k, value, channel);
      return;
    }
  }
  if (controller == map.volume) {
    // On a member channel the volume controller is consumed without effect.
    if (!mpe() || channel == 0)
      set_master(unit(value));
    return;
  }
  if (controller == map.hold_pedal) {
    // Values 0..63 lift the pedal and 64..127 press it.
    on_hold_pedal(value > 63, time, channel);
    return;
  }
  switch (controller) {
  case 120:
    on_all_sound_off(time, channel);
    break;
  case 121:
    on_reset_all_controllers(time, channel);
    break;
  case 123:
    on_all_notes_off(time, channel);
    break;
  case 126:
  case 127:
    // Notes are released while the old mode still holds. The mode itself is left to the callback,
    // which gets true for 127 (poly) and false for 126 (mono).
    on_all_notes_off(time, channel);
    if (mono_poly_callback)
      mono_poly_callback(controller == 127);
    break;
  default:
    if (rpn_.process(controller, value))
      on_rpn(time, channel);
    break;
  }
}

void synth_poly::on_rpn(uint32_t time, uint8_t channel) {
  if (rpn_.msb != rpn_mpe_configuration_msb || rpn_.lsb != rpn_mpe_configuration_lsb || channel != 0)
    return;
  // The release comes before the mode comparison, so repeating the current configuration still
  // ends the notes.
  on_all_notes_off(time, 0);
  // The data byte is the number of member channels; 0 turns MPE off.
  const bool on = rpn_.data_msb != 0;
  if (on == mpe())
    return;
  // The setting changes before the callback runs, so the callback reads the new mode; process
  // resets the voices at the next block.
  set_mpe(on);
  if (mpe_callback)
    mpe_callback(on);
}

void synth_poly::on_pitch_bend(uint8_t lsb, uint8_t msb, uint8_t channel) {
  const flags_t f = flags();
  // The 14-bit value is centred on 8192: bytes 0, 64 give 0 and 127, 127 give 8191, or 1.0. Bytes
  // 0, 0 give -8192, slightly past -1, hence the clamp.
  const int32_t raw = static_cast<int32_t>(msb) * 128 + lsb - 8192;
  const float x = std::clamp(static_cast<float>(raw) / 8191.0f, -1.0f, 1.0f);
  // A master channel bend reaches MPE member voices through this record, when build_block_inputs
  // adds it; the loop below skips them.
  channels_[channel].bend = x;
  for (size_t v = 0; v < voice_count; ++v)
    if (is_selected(f, v, channel))
      inputs_[v].bend = x;
}
