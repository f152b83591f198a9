#pragma once
// MIDI byte handling shared by the voice manager: message sizes, the byte assembler (running
// status, real-time bytes between data bytes, System Exclusive buffering) and the registered
// parameter parser. Fixed-size state only: nothing here allocates.

#include <cstddef>
#include <cstdint>

// One short message: status and up to two data bytes, zero beyond the message's size.
struct midi_msg_t {
  uint8_t status;
  uint8_t data1;
  uint8_t data2;
};

// Bytes in a message with this status, the status included: 3 for notes, key pressure,
// controllers and bend, 2 for program change and channel pressure, 0 for System Exclusive (it
// ends with 0xF7) and a stray 0xF7, 1..3 for system common messages, 1 for real-time bytes.
constexpr size_t midi_msg_size(uint8_t status) {
  if (status < 0xF0) {
    switch (status & 0xF0) {
    case 0xC0:
    case 0xD0:
      return 2;
    default:
      return 3;
    }
  }
  switch (status) {
  case 0xF0:
  case 0xF7:
    return 0;
  case 0xF1:
  case 0xF3:
    return 2;
  case 0xF2:
    return 3;
  default:
    return 1;
  }
}

// Assembles complete messages from a byte stream.
class synth_midi_parser {
public:
  // The buffer holds the status byte 0xF0, the message and the closing 0xF7: System Exclusive
  // messages of up to 8190 bytes between them are delivered, longer ones are dropped whole.
  static constexpr size_t buffer_size = 8192;
  static constexpr size_t sysex_max = buffer_size - 2;

  enum class result_t : uint8_t {
    none,    // the byte was taken (or dropped); nothing is complete yet
    message, // a short message or a real-time byte is complete in `msg`
    sysex,   // a System Exclusive is complete: sysex_data()[0..sysex_size())
  };

  // Takes one byte. Running status: data bytes after a complete channel message start the next
  // message with the same status. A real-time byte (0xF8..0xFF) is delivered at once and leaves
  // the message being assembled undisturbed. A System Exclusive is delivered without its 0xF0
  // and 0xF7 and is forgotten afterwards, as is a complete system common message, so a stray
  // 0xF7 or data byte that follows is ignored.
  result_t feed(uint8_t byte, midi_msg_t& msg);

  // The body of the System Exclusive just delivered; valid until the next `feed`.
  const uint8_t* sysex_data() const { return buffer_ + 1; }
  size_t sysex_size() const { return sysex_size_; }

private:
  uint8_t buffer_[buffer_size]{}; // byte 0 is the status of the message being assembled
  size_t held_ = 0;               // bytes held, the status included; 0 = no status
  size_t expected_ = 0;           // size of the held status (0: ends with 0xF7)
  size_t sysex_size_ = 0;
};

// Registered (and optionally non-registered) parameter numbers from controllers 101/100 (99/98)
// and data entry 6 (and 38). `process` returns true when a data entry completes a parameter
// whose number is set: `msb`/`lsb` name it, `data_msb`/`data_lsb` hold the value. Setting either
// half of a number clears the data. Number 127/127 is the null parameter and completes nothing.
template <bool with_nrpn, bool with_data_lsb>
class midi_rpn_parser_generic {
public:
  static constexpr uint8_t unset = 0xFF;

  bool process(uint8_t controller, uint8_t value) {
    switch (controller) {
    case 101:
      return select(value, lsb, false);
    case 100:
      return select(msb, value, false);
    case 99:
      return with_nrpn && select(value, lsb, true);
    case 98:
      return with_nrpn && select(msb, value, true);
    case 6:
      if (!is_set())
        return false;
      data_msb = value;
      return true;
    case 38:
      if (!with_data_lsb || !is_set())
        return false;
      data_lsb = value;
      return true;
    default:
      return false;
    }
  }

  uint8_t msb = unset;
  uint8_t lsb = unset;
  uint8_t data_msb = unset;
  uint8_t data_lsb = unset;
  bool nrpn = false; // the number came from controllers 99/98

private:
  bool select(uint8_t new_msb, uint8_t new_lsb, bool non_registered) {
    msb = new_msb;
    lsb = new_lsb;
    nrpn = non_registered;
    data_msb = unset;
    data_lsb = 0;
    return false;
  }
  bool is_set() const { return msb < 128 && lsb < 128 && !(msb == 127 && lsb == 127); }
};
