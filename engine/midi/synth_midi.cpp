// The MIDI byte assembler.

#include "engine/midi/synth_midi.h"

synth_midi_parser::result_t synth_midi_parser::feed(uint8_t byte, midi_msg_t& msg) {
  if (byte >= 0xF8) {
    msg = {byte, 0, 0};
    return result_t::message;
  }

  if (byte < 0x80) {
    if (held_ == 0 || held_ >= buffer_size)
      return result_t::none;
    const uint8_t status = buffer_[0];
    if (expected_ != 0 && held_ == expected_) {
      if (status >= 0xF0) // system common messages do not run on
        return result_t::none;
      held_ = 1;
    }
    buffer_[held_++] = byte;
    if (held_ != expected_)
      return result_t::none;
    msg = {status, buffer_[1], expected_ > 2 ? buffer_[2] : uint8_t{0}};
    return result_t::message;
  }

  if (byte == 0xF7) {
    const bool deliver = held_ > 0 && buffer_[0] == 0xF0 && held_ < buffer_size;
    if (deliver)
      buffer_[held_++] = byte;
    sysex_size_ = deliver ? held_ - 2 : 0;
    held_ = 0;
    expected_ = 0;
    return deliver ? result_t::sysex : result_t::none;
  }

  buffer_[0] = byte;
  held_ = 1;
  expected_ = midi_msg_size(byte);
  if (expected_ != 1)
    return result_t::none;
  held_ = 0; // tune request and undefined system bytes: complete at once, nothing runs on
  msg = {byte, 0, 0};
  return result_t::message;
}
