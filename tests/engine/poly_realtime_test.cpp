// Proof that the engine front end allocates nothing while it plays: ten seconds of random MIDI
// (notes, controllers, bend, pressure, program changes, mode messages, clock, System Exclusive
// of every size) and setting changes, block by block.
//
// The allocation counter replaces the global allocation functions of this binary
// (tests/engine/heap_counter.h).

#include "tests/engine/heap_counter.h"
#include "tests/engine/poly_fixture.h"

#include "patch/dsp_random.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

namespace {

using namespace poly_test;

// A small generator of its own, so the MIDI stream does not draw from the sound's pool.
struct stream_random {
  uint64_t state = 0x9E3779B97F4A7C15ull;
  uint32_t next() {
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<uint32_t>(state >> 33);
  }
  uint32_t below(uint32_t n) { return next() % n; }
  uint8_t data() { return static_cast<uint8_t>(below(128)); }
};

// Appends one random message (or a burst of random bytes) to `out`.
void random_message(stream_random& r, std::vector<uint8_t>& out) {
  const uint8_t channel = static_cast<uint8_t>(r.below(3));
  switch (r.below(14)) {
  case 0:
  case 1:
  case 2:
    out.insert(out.end(), {static_cast<uint8_t>(0x90 | channel), static_cast<uint8_t>(36 + r.below(48)), r.data()});
    break;
  case 3:
  case 4:
    out.insert(out.end(), {static_cast<uint8_t>(0x80 | channel), static_cast<uint8_t>(36 + r.below(48)), r.data()});
    break;
  case 5: {
    static constexpr uint8_t controllers[] = {1, 2, 6, 7, 11, 64, 74, 84, 100, 101, 120, 121, 123, 126, 127};
    out.insert(out.end(), {static_cast<uint8_t>(0xB0 | channel), controllers[r.below(std::size(controllers))], r.data()});
    break;
  }
  case 6:
    out.insert(out.end(), {static_cast<uint8_t>(0xE0 | channel), r.data(), r.data()});
    break;
  case 7:
    out.insert(out.end(), {static_cast<uint8_t>(0xA0 | channel), static_cast<uint8_t>(36 + r.below(48)), r.data()});
    break;
  case 8:
    out.insert(out.end(), {static_cast<uint8_t>(0xD0 | channel), r.data()});
    break;
  case 9:
    out.insert(out.end(), {static_cast<uint8_t>(0xC0 | channel), r.data()});
    break;
  case 10: {
    // A tuning message of random length and kind, sometimes longer than the buffer.
    const size_t body = r.below(8) == 0 ? 8000 + r.below(400) : r.below(420);
    out.push_back(0xF0);
    const uint8_t head[] = {static_cast<uint8_t>(0x7E + r.below(2)), 0x7F, 0x08, static_cast<uint8_t>(1 + r.below(2)),
                            r.data()};
    for (size_t i = 0; i < body; ++i)
      out.push_back(i < sizeof(head) ? head[i] : r.data());
    out.push_back(0xF7);
    break;
  }
  case 11:
    out.insert(out.end(), {0xF8, 0xFA, 0xF8});
    break;
  case 12:
    out.insert(out.end(), {static_cast<uint8_t>(0xB0 | channel), 101, 0, 100, 6, 6, static_cast<uint8_t>(r.below(2) * 15)});
    break;
  default:
    for (uint32_t i = r.below(6); i > 0; --i)
      out.push_back(static_cast<uint8_t>(r.below(256)));
    break;
  }
}

TEST(PolyRealTime, TenSecondsOfRandomMidiNeverAllocate) {
  const uint64_t probe = velor_test_heap_calls();
  void* volatile p = ::operator new(24);
  ::operator delete(p);
  ASSERT_GT(velor_test_heap_calls(), probe) << "the counter sees allocations";

  dsp_random_seed(5);
  poly_rig rig;
  uint64_t events = 0;
  rig->program_change_callback = [&events](uint64_t) { ++events; };
  rig->tuning_bulk_dump_callback = [&events](uint64_t, const char*, const uint8_t*) { ++events; };
  rig->tuning_single_note_callback = [&events](uint64_t, const uint8_t*, uint64_t) { ++events; };
  rig->mono_poly_callback = [&rig](bool poly) { rig->set_polyphonic(poly); };
  rig->mpe_callback = [&events](bool) { ++events; };
  rig.patch.data[87] = 1; // arpeggiator on: notes step on the tempo clock

  // The whole stream is made before counting starts.
  stream_random r;
  constexpr size_t blocks = 10000;
  std::vector<std::vector<uint8_t>> midi(blocks);
  for (std::vector<uint8_t>& m : midi) {
    m.reserve(9000);
    for (uint32_t k = r.below(4); k > 0; --k)
      random_message(r, m);
  }

  const uint64_t before = velor_test_heap_calls();
  for (size_t b = 0; b < blocks; ++b) {
    rig.send(midi[b]);
    switch (r.below(500)) {
    case 0:
      rig->set_polyphony(1 + r.below(16));
      break;
    case 1:
      rig->set_tempo(5 + r.below(496));
      break;
    case 2:
      rig->needs_reset();
      break;
    case 3:
      rig->all_sound_off();
      break;
    case 4:
      rig->set_limiter(!rig->limiter());
      break;
    default:
      break;
    }
    rig.run();
  }
  rig->reset();
  rig.run();
  EXPECT_EQ(velor_test_heap_calls(), before);
  EXPECT_GT(events, 0u) << "the stream reached the callbacks";
  EXPECT_TRUE(sound::all_finite(rig.out_left, block));
}

} // namespace
