#include "patch/heatshrink.h"

namespace {

constexpr uint32_t literal_bits = 1 + 8;
constexpr uint32_t reference_bits = 1 + heatshrink_window_bits + heatshrink_lookahead_bits;

// A reference (13 bits) beats literals from two bytes on (18 bits).
constexpr size_t min_reference_length = 2;

struct bit_writer {
  uint8_t* out;
  size_t cap;
  size_t size = 0;
  uint32_t pending = 0; // the low `pending_bits` bits are not yet written
  uint32_t pending_bits = 0;
  bool overflow = false;

  void put(uint32_t value, uint32_t bits) {
    pending = (pending << bits) | value;
    pending_bits += bits;
    while (pending_bits >= 8) {
      pending_bits -= 8;
      emit(static_cast<uint8_t>(pending >> pending_bits));
    }
    pending &= (uint32_t{1} << pending_bits) - 1;
  }

  void flush() {
    if (pending_bits > 0) {
      emit(static_cast<uint8_t>(pending << (8 - pending_bits)));
      pending = 0;
      pending_bits = 0;
    }
  }

  void emit(uint8_t byte) {
    if (size < cap) {
      out[size] = byte;
      ++size;
    } else {
      overflow = true;
    }
  }
};

struct bit_reader {
  const uint8_t* in;
  size_t n;
  size_t next = 0;
  uint64_t bits = 0; // the low `available` bits are unread, the oldest highest
  uint32_t available = 0;

  bool fill(uint32_t need) {
    while (available < need && next < n) {
      bits = (bits << 8) | in[next];
      ++next;
      available += 8;
    }
    return available >= need;
  }

  uint32_t take(uint32_t count) {
    available -= count;
    return static_cast<uint32_t>(bits >> available) & ((uint32_t{1} << count) - 1);
  }
};

} // namespace

size_t heatshrink_encode(const uint8_t* in, size_t n, uint8_t* out, size_t cap) {
  // Earlier positions whose next two bytes hash alike, newest first: head[h] is the latest position
  // with hash h, chain[p % 256] the one before p. Positions further back than the window are never
  // followed, so a ring of window size holds every link that can still be used.
  constexpr size_t hash_size = 4096;
  constexpr int64_t no_position = -1;
  int64_t head[hash_size];
  int64_t chain[heatshrink_window_size];
  for (int64_t& h : head) {
    h = no_position;
  }
  auto hash = [&](size_t position) { return ((size_t{in[position]} << 4) ^ in[position + 1]) % hash_size; };
  auto insert = [&](size_t position) {
    if (position + 1 < n) { // a match needs two bytes
      const size_t h = hash(position);
      chain[position % heatshrink_window_size] = head[h];
      head[h] = static_cast<int64_t>(position);
    }
  };

  bit_writer writer{out, cap};
  size_t p = 0;
  while (p < n && !writer.overflow) {
    const size_t limit = (n - p < heatshrink_max_copy) ? n - p : heatshrink_max_copy;
    size_t best_length = 0;
    size_t best_distance = 0;
    // Only references into bytes already emitted: the stream never relies on the zero history.
    for (int64_t q = limit >= min_reference_length ? head[hash(p)] : no_position; q != no_position;
         q = chain[static_cast<size_t>(q) % heatshrink_window_size]) {
      const size_t distance = p - static_cast<size_t>(q);
      if (distance > heatshrink_window_size) {
        break;
      }
      const uint8_t* candidate = in + (p - distance);
      if (candidate[best_length] != in[p + best_length]) {
        continue; // cannot be longer than the best so far
      }
      size_t length = 0;
      while (length < limit && candidate[length] == in[p + length]) {
        ++length;
      }
      if (length > best_length) {
        best_length = length;
        best_distance = distance;
        if (length == limit) {
          break;
        }
      }
    }

    if (best_length >= min_reference_length) {
      const uint32_t index = static_cast<uint32_t>(best_distance - 1);
      const uint32_t count = static_cast<uint32_t>(best_length - 1);
      writer.put((index << heatshrink_lookahead_bits) | count, reference_bits);
      for (size_t k = 0; k < best_length; ++k) {
        insert(p + k);
      }
      p += best_length;
    } else {
      writer.put(0x100u | in[p], literal_bits);
      insert(p);
      ++p;
    }
  }
  writer.flush();
  return writer.overflow ? 0 : writer.size;
}

size_t heatshrink_decode(const uint8_t* in, size_t n, uint8_t* out, size_t cap) {
  bit_reader reader{in, n};
  size_t written = 0;
  while (written < cap) {
    if (!reader.fill(1)) {
      break;
    }
    if (reader.take(1) == 1) {
      if (!reader.fill(8)) {
        break;
      }
      out[written] = static_cast<uint8_t>(reader.take(8));
      ++written;
      continue;
    }
    if (!reader.fill(heatshrink_window_bits + heatshrink_lookahead_bits)) {
      break;
    }
    const size_t back = size_t{reader.take(heatshrink_window_bits)} + 1;
    size_t count = size_t{reader.take(heatshrink_lookahead_bits)} + 1;
    for (; count > 0 && written < cap; --count) {
      out[written] = written >= back ? out[written - back] : 0;
      ++written;
    }
  }
  return written;
}
