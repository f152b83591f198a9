/*
 * Tests the heatshrink encoder and decoder, first apart and then against each other. A small bit
 * writer spells out tokens by hand, so the decoder can be checked without the encoder, and the
 * same writer gives the exact bytes the encoder must produce. Guard bytes of 0xEE reveal writes
 * beyond the given capacity. The random buffers come from fixed seeds, so a failing trial number
 * can be reproduced.
 */
#include "patch/heatshrink.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

// Builds a stream token by token, most significant bit first, padding the last byte with zeros.
class stream_builder {
public:
  // A literal is a set flag bit followed by the byte, nine bits in all: 'A' (0x41) is written as 1
  // 0100 0001.
  stream_builder& literal(uint8_t byte) { return bits(0x100u | byte, 9); }
  // Both fields are stored minus one, so reference(1, 5) copies 6 bytes from 2 back. The fields
  // fit only while index is at most 255 and count at most 15: (255 << 4) | 15 is 4095, which fills
  // the low 12 bits and leaves the flag bit clear.
  stream_builder& reference(uint32_t index, uint32_t count) { return bits((index << 4) | count, 13); }
  stream_builder& bits(uint32_t value, uint32_t count) {
    for (uint32_t k = count; k-- > 0;) {
      // A byte is opened only when a bit is about to go into it, so a stream that ends on a byte
      // boundary gets no extra zero byte.
      if (used_ % 8 == 0) {
        bytes_.push_back(0);
      }
      if ((value >> k) & 1) {
        bytes_.back() |= static_cast<uint8_t>(0x80u >> (used_ % 8));
      }
      ++used_;
    }
    return *this;
  }
  const std::vector<uint8_t>& bytes() const { return bytes_; }

private:
  std::vector<uint8_t> bytes_;
  uint32_t used_ = 0;
};

std::vector<uint8_t> decode(const std::vector<uint8_t>& stream, size_t cap) {
  std::vector<uint8_t> out(cap + 1, 0xEE); // one guard byte past cap
  // The decoder is told cap and not the real buffer size. With cap 0 the guard byte still keeps
  // the buffer non-empty.
  const size_t written = heatshrink_decode(stream.data(), stream.size(), out.data(), cap);
  EXPECT_LE(written, cap);
  EXPECT_EQ(out[cap], 0xEE) << "wrote past cap";
  out.resize(written);
  return out;
}

std::vector<uint8_t> bytes_of(const std::string& s) { return {s.begin(), s.end()}; }

struct decode_case {
  const char* what;
  stream_builder stream;
  size_t cap;
  std::vector<uint8_t> expected;
};

TEST(heatshrink, decodes_hand_made_streams) {
  // Literal 'A' plus reference(0, 4) gives 1 + 5 = 6 bytes, because each copied byte becomes the
  // source of the next. In the straddling case, distance 4 from position 1 reads positions -3 to
  // 0: three zeros, then 'x'. A single literal leaves 7 padding bits, fewer than the shortest
  // token, so they decode to nothing.
  const decode_case cases[] = {
      {"empty stream", stream_builder{}, 16, {}},
      {"one literal, padding ignored", stream_builder{}.literal('A'), 16, bytes_of("A")},
      {"overlapping copy repeats", stream_builder{}.literal('A').reference(0, 4), 16, bytes_of("AAAAAA")},
      {"period-two overlap", stream_builder{}.literal('A').literal('B').reference(1, 5), 16, bytes_of("ABABABAB")},
      {"copy before the start reads zeros", stream_builder{}.reference(2, 2), 16, {0, 0, 0}},
      {"copy straddling the start", stream_builder{}.literal('x').reference(3, 3), 16, {'x', 0, 0, 0, 'x'}},
      {"farthest reference, longest count", stream_builder{}.literal(7).reference(255, 15), 32,
       [] {
         // Distance 256 from position 1 reads positions -255 to -240, all before the start, so
         // only the literal is non-zero.
         std::vector<uint8_t> v(17, 0);
         v[0] = 7;
         return v;
       }()},
      {"trailing partial literal", stream_builder{}.literal('A').bits(0b10101, 5), 16, bytes_of("A")},
      {"trailing partial reference", stream_builder{}.literal('A').bits(0b0000011, 7), 16, bytes_of("A")},
      {"literal cut by cap", stream_builder{}.literal('A').literal('B').literal('C'), 2, bytes_of("AB")},
      {"copy cut by cap", stream_builder{}.literal('A').reference(0, 15), 5, bytes_of("AAAAA")},
      {"zero capacity", stream_builder{}.literal('A'), 0, {}},
  };
  for (const decode_case& c : cases) {
    EXPECT_EQ(decode(c.stream.bytes(), c.cap), c.expected) << c.what;
  }
}

TEST(heatshrink, encoder_writes_the_documented_bit_layout) {
  const std::vector<uint8_t> input = bytes_of("ABABABAB");
  std::array<uint8_t, 16> out{};
  const size_t size = heatshrink_encode(input.data(), input.size(), out.data(), out.size());
  const std::vector<uint8_t> expected = stream_builder{}.literal('A').literal('B').reference(1, 5).bytes();
  EXPECT_EQ(std::vector<uint8_t>(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(size)), expected);
}

TEST(heatshrink, encoder_refuses_a_short_output_without_writing_past_it) {
  std::vector<uint8_t> input(100);
  std::mt19937 rng(7);
  for (uint8_t& b : input) {
    b = static_cast<uint8_t>(rng());
  }
  std::vector<uint8_t> out(heatshrink_encode_bound(input.size()) + 1);
  const size_t needed = heatshrink_encode(input.data(), input.size(), out.data(), out.size());
  ASSERT_GT(needed, 0u);
  ASSERT_LE(needed, heatshrink_encode_bound(input.size()));

  std::vector<uint8_t> small(needed, 0xEE);
  // One byte too few must yield 0 and leave the byte past the stated size alone, while the exact
  // size must succeed.
  EXPECT_EQ(heatshrink_encode(input.data(), input.size(), small.data(), needed - 1), 0u);
  EXPECT_EQ(small[needed - 1], 0xEE);
  EXPECT_EQ(heatshrink_encode(input.data(), input.size(), small.data(), needed), needed);
  // Empty input returns 0 as well, so the return value alone does not tell it from a refusal.
  EXPECT_EQ(heatshrink_encode(input.data(), 0, small.data(), small.size()), 0u);
}

TEST(heatshrink, long_runs_compress) {
  const std::vector<uint8_t> zeros(1024, 0);
  std::vector<uint8_t> out(heatshrink_encode_bound(zeros.size()));
  // The 841 bits round up to 106 bytes. Opening with a reference to the zeros before the start
  // would take 64 x 13 = 832 bits, or 104 bytes, so this size also pins the leading literal.
  const size_t size = heatshrink_encode(zeros.data(), zeros.size(), out.data(), out.size());
  // One literal, then 64 references of 16 bytes (the last one 15): 9 + 64 x 13 bits.
  EXPECT_EQ(size, (9u + 64u * 13u + 7u) / 8u);
}

// Buffers resembling patch records: runs of a few common values, short repeated phrases, noise.
std::vector<uint8_t> patch_like(std::mt19937& rng, size_t size) {
  static constexpr uint8_t common[] = {0x00, 0x40, 0x7F, 0x80, 0x01, 0x14};
  std::vector<uint8_t> buffer;
  buffer.reserve(size);
  while (buffer.size() < size) {
    const uint32_t pick = rng() % 4;
    const size_t run = 1 + rng() % 24;
    for (size_t k = 0; k < run && buffer.size() < size; ++k) {
      if (pick == 0) {
        buffer.push_back(static_cast<uint8_t>(rng() & 0x7F));
      } else if (pick == 1 && buffer.size() > 20) {
        // Reading 20 back repeats the latest 20-byte phrase. Until the buffer holds more than 20
        // bytes, this pick falls through to the common values.
        buffer.push_back(buffer[buffer.size() - 20]);
      } else {
        buffer.push_back(common[(pick * 3 + rng() % 2) % std::size(common)]);
      }
    }
  }
  return buffer;
}

TEST(heatshrink, round_trips_random_and_patch_like_buffers) {
  std::mt19937 rng(20240601);
  std::vector<uint8_t> input;
  std::vector<uint8_t> stream(heatshrink_encode_bound(1024));
  std::vector<uint8_t> output(1024);
  for (int trial = 0; trial < 100000; ++trial) {
    // Mostly short buffers keep the test fast; every 1000th is a full 1024-byte record size.
    const size_t size = trial % 1000 == 0 ? 1024 : rng() % 300;
    // Full-size trials have even numbers, so they always take this branch.
    if (trial % 2 == 0) {
      input = patch_like(rng, size);
    } else {
      const uint32_t alphabet = 1 + rng() % 256; // small alphabets give many matches
      input.resize(size);
      for (uint8_t& b : input) {
        b = static_cast<uint8_t>(rng() % alphabet);
      }
    }
    // The size can be 0, in which case both calls must return 0.
    const size_t packed = heatshrink_encode(input.data(), input.size(), stream.data(), stream.size());
    ASSERT_LE(packed, heatshrink_encode_bound(size));
    const size_t unpacked = heatshrink_decode(stream.data(), packed, output.data(), output.size());
    ASSERT_EQ(unpacked, size) << "trial " << trial;
    ASSERT_TRUE(std::equal(input.begin(), input.end(), output.begin())) << "trial " << trial;
  }
}

} // namespace
