#include "patch/patch_sysex.h"

#include "patch/heatshrink.h"
#include "patch/patch_record.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr uint8_t sysex_start = 0xF0;
constexpr uint8_t sysex_end = 0xF7;
constexpr uint8_t manufacturer[] = {0x00, 0x59, 0x6B};
constexpr uint8_t model_written = 0x4C;
constexpr uint8_t model_read_last = 0x4E;
constexpr uint8_t command_patch_dump = 0x10;
constexpr size_t header_size = 6; // F0, manufacturer, model, command: the flags byte follows
constexpr uint8_t escape_plain = 0x61;
constexpr uint8_t escape_high = 0x62;
constexpr uint8_t first_realtime = 0xF8;
// The file walk keeps a System Exclusive message in 4096 bytes, F7 included.
constexpr size_t collected_max = 4095;

size_t escape(uint8_t byte, uint8_t* out) {
  if (byte == escape_plain || byte == escape_high) {
    out[0] = escape_plain;
    out[1] = byte;
    return 2;
  }
  if (byte & 0x80) {
    out[0] = escape_high;
    out[1] = byte & 0x7F;
    return 2;
  }
  out[0] = byte;
  return 1;
}

bool is_dump_message(const uint8_t* message, size_t length) {
  return length >= 8 && message[0] == sysex_start && std::equal(manufacturer, manufacturer + 3, message + 1) &&
         message[4] >= model_written && message[4] <= model_read_last && message[5] == command_patch_dump;
}

} // namespace

void patch_sysex_writer::reset(const patch_t& patch) {
  uint8_t record[patch_record_size];
  patch_write(patch, record);
  size = heatshrink_encode(record, sizeof record, compressed, sizeof compressed);
  position = 0;
}

size_t patch_sysex_writer::next_message(uint8_t* out) {
  if (position >= size) {
    return 0;
  }
  const uint64_t remaining = size - position;
  const size_t n = static_cast<size_t>(std::min<uint64_t>(remaining, patch_sysex_chunk_size));
  size_t length = 0;
  out[length++] = sysex_start;
  std::memcpy(out + length, manufacturer, sizeof manufacturer);
  length += sizeof manufacturer;
  out[length++] = model_written;
  out[length++] = command_patch_dump;
  out[length++] = static_cast<uint8_t>((position == 0 ? patch_sysex_flag_first : 0) |
                                       (remaining <= patch_sysex_chunk_size ? patch_sysex_flag_last : 0));
  for (size_t k = 0; k < n; ++k) {
    length += escape(compressed[position + k], out + length);
  }
  out[length++] = sysex_end;
  position += n;
  return length;
}

bool patch_sysex_reader::process(const uint8_t* data, uint64_t size, patch_t& patch) {
  if (size == 0) {
    return false;
  }
  const uint8_t flags = data[0];
  if (flags & patch_sysex_flag_first) {
    count = 0;
    overflowed = false;
  }
  // An escape byte at the very end has no partner and gives nothing.
  for (uint64_t k = 1; k < size && !overflowed; ++k) {
    uint8_t byte = data[k];
    if (byte == escape_plain || byte == escape_high) {
      if (++k == size) {
        break;
      }
      byte = byte == escape_high ? static_cast<uint8_t>(data[k] | 0x80) : data[k];
    }
    // No valid dump is longer than the buffer: one that outgrows it is dropped whole.
    if (count == sizeof buffer) {
      overflowed = true;
      count = 0;
      break;
    }
    buffer[count++] = byte;
  }
  if (!(flags & patch_sysex_flag_last) || overflowed) {
    return false;
  }
  // One byte more than a record, so that an over-long result shows.
  uint8_t record[patch_record_size + 1];
  const size_t decoded = heatshrink_decode(buffer, static_cast<size_t>(count), record, sizeof record);
  count = 0;
  return decoded == patch_record_size && patch_read(patch, record, patch_record_size);
}

std::vector<uint8_t> QELDataFromPatch(const patch_t& patch) {
  patch_sysex_writer writer;
  writer.reset(patch);
  std::vector<uint8_t> dump;
  uint8_t message[patch_sysex_message_max];
  while (const size_t length = writer.next_message(message)) {
    dump.insert(dump.end(), message, message + length);
  }
  return dump;
}

bool patch_sysex_read_file(const uint8_t* data, size_t size, patch_t& patch) {
  if (patch_read(patch, data, size)) {
    return true;
  }
  patch_sysex_reader reader;
  // Only System Exclusive messages matter: any other status byte ends the one being collected, and
  // the bytes of other messages are never part of a dump, so their lengths need not be known.
  std::vector<uint8_t> message;
  message.reserve(collected_max + 1);
  for (size_t k = 0; k < size; ++k) {
    const uint8_t byte = data[k];
    if (byte >= first_realtime) {
      continue; // real-time bytes may sit inside any message
    }
    if (byte == sysex_end && !message.empty()) {
      message.push_back(byte);
      if (is_dump_message(message.data(), message.size()) &&
          reader.process(message.data() + header_size, message.size() - header_size - 1, patch)) {
        return true;
      }
      message.clear();
    } else if (byte == sysex_start) {
      message.assign(1, byte);
    } else if (byte & 0x80) {
      message.clear();
    } else if (!message.empty() && message.size() < collected_max) {
      message.push_back(byte);
    }
  }
  // A dump whose last message lacked its flag, or was cut off, decodes from what was collected.
  constexpr uint8_t last_only = patch_sysex_flag_last;
  return reader.process(&last_only, 1, patch);
}
