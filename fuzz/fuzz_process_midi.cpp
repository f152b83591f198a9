// Feeds arbitrary bytes to the engine's MIDI input the way a host does: in pieces stamped around
// the block clock (on time, late, early, far off, wrapping), between engine blocks, while the
// settings the processor owns change between blocks. Every output sample must be finite, and the
// tuning callbacks may read only the bytes they are handed (AddressSanitizer checks them).
// One engine serves every input: a hard reset returns it to the state of a newly built one (a test
// checks this bit for bit) and the random pool is seeded again, so each run can be reproduced
// alone. Building an engine per input (its voice memory is 16 x 2.3 MB) made runs many times slower.
//
// Input: a setup head, then commands.
//   byte 0  bit 0 mono, bit 1 MPE, bit 2 limiter, bit 3 a host position, bit 4 a controller
//           mapping from the next 24 bytes (raw, so every value of every field is tried)
//   byte 1  polyphony; byte 2 device id; byte 3 patch: 0 the default, n a factory slot
//   command 0x00..0x7F: the next (c + 1) bytes as MIDI stamped with the block clock
//   command 0x80..0xBF: a time byte t, then (c & 0x3F) + 1 bytes as MIDI stamped with the block
//                       clock plus (int8) t, in milliseconds or (t odd) in steps of 1009 ms
//   command 0xC0..0xDF: (c & 0x1F) + 1 engine blocks
//   command 0xE0..0xFF: a value byte v for setting c & 7: mono/poly, MPE, polyphony, tempo,
//                       master and limiter, a reset, a jump of the engine time, the host position

#include "engine/poly/synth_poly.h"
#include "patch/dsp_denormals.h"
#include "patch/dsp_random.h"
#include "patch/factory_bank.h"
#include "patch/patch_bank.h"
#include "patch/patch_default.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>

namespace {

constexpr size_t block = synth_dsp_block_size;
constexpr size_t max_blocks = 128; // per input, to keep the runs short
constexpr size_t mapping_bytes = sizeof(synth_mapping_t);

void check(bool condition) {
  if (!condition) {
    std::abort();
  }
}

struct factory_t {
  patch_t patches[patch_bank_capacity];
  size_t count = 0;
};

const factory_t& factory() {
  static const std::unique_ptr<factory_t> bank = [] {
    auto b = std::make_unique<factory_t>();
    b->count = patch_bank_read(b->patches, factory_bank_data, factory_bank_data_size);
    check(b->count > 0);
    return b;
  }();
  return *bank;
}

// Reads the bytes a callback is given, so that AddressSanitizer sees every one of them.
volatile uint32_t sink;
void touch(const uint8_t* data, size_t size) {
  uint32_t sum = 0;
  for (size_t i = 0; i < size; ++i) {
    sum += data[i];
  }
  sink = sum;
}

// Input bytes taken from the front, zero once they run out.
struct reader_t {
  const uint8_t* p;
  const uint8_t* end;
  size_t left() const { return static_cast<size_t>(end - p); }
  uint8_t next() { return p < end ? *p++ : 0; }
};

struct rig_t {
  synth_mapping_t mapping = synth_mapping_default();
  synth_poly poly{mapping};
  const uint8_t* patch = nullptr;
  patch_t default_patch = patch_default();
  uint32_t now = 0;
  double time_shift = 0.0;
  double host_ticks = 0.0;
  bool host = false;
  size_t blocks = 0;
  float in_left[block]{};
  float in_right[block]{};
  float out_left[block]{};
  float out_right[block]{};

  // The engine and the callbacks the processor would set, built once.
  rig_t() {
    const factory_t& bank = factory();
    poly.program_change_callback = [this, &bank](uint64_t program) {
      check(program < 128);
      patch = bank.patches[program % bank.count].data;
    };
    poly.tuning_bulk_dump_callback = [](uint64_t program, const char* name, const uint8_t* d) {
      check(program < 128);
      check(std::strlen(name) <= 16);
      touch(d, 128 * 3);
    };
    poly.tuning_single_note_callback = [](uint64_t program, const uint8_t* d, uint64_t length) {
      check(program < 128);
      touch(d, length);
    };
    poly.mono_poly_callback = [this](bool polyphonic) { poly.set_polyphonic(polyphonic); };
    poly.mpe_callback = [this](bool on) { check(poly.mpe() == on); };
    // A quiet tone on the audio input, for the followers.
    for (size_t i = 0; i < block; ++i) {
      in_left[i] = 0.25f * std::sin(static_cast<float>(i) * 0.2618f);
      in_right[i] = -in_left[i];
    }
  }

  // Back to the starting state for the next input.
  void restart() {
    poly.hard_reset();
    mapping = synth_mapping_default();
    patch = nullptr;
    now = 0;
    time_shift = 0.0;
    host_ticks = 0.0;
    host = false;
    blocks = 0;
  }

  void run() {
    if (blocks >= max_blocks) {
      return;
    }
    ++blocks;
    std::memset(out_left, 0, sizeof out_left);
    std::memset(out_right, 0, sizeof out_right);
    poly.process(patch, now, static_cast<double>(now) + time_shift, host ? &host_ticks : nullptr, 0, in_left,
                 in_right, out_left, out_right);
    for (size_t i = 0; i < block; ++i) {
      check(std::isfinite(out_left[i]) && std::isfinite(out_right[i]));
    }
    ++now;
    if (std::isfinite(host_ticks)) {
      host_ticks += 0.048; // 24 ticks per quarter at 120 BPM: 0.048 a millisecond
    }
  }

  void setting(uint8_t which, uint8_t v) {
    switch (which) {
    case 0:
      poly.set_polyphonic((v & 1) != 0);
      break;
    case 1:
      poly.set_mpe((v & 1) != 0);
      break;
    case 2:
      poly.set_polyphony(v);
      break;
    case 3:
      poly.set_tempo(static_cast<uint32_t>(v) * 4);
      break;
    case 4:
      poly.set_master(static_cast<float>(v >> 1) / 127.0f);
      poly.set_limiter((v & 1) != 0);
      break;
    case 5:
      if (v % 3 == 0) {
        poly.needs_reset();
      } else if (v % 3 == 1) {
        poly.reset();
      } else {
        poly.all_sound_off();
      }
      break;
    case 6:
      time_shift += static_cast<double>(static_cast<int8_t>(v)) * 250.0; // a host relocating
      break;
    default:
      if (v == 0x7F) {
        host_ticks = std::numeric_limits<double>::quiet_NaN();
      } else if (v == 0x80) {
        host_ticks = -std::numeric_limits<double>::infinity();
      } else {
        host_ticks = static_cast<double>(static_cast<int8_t>(v)) * 1.0e3; // a pre-roll or a jump
      }
      break;
    }
  }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const dsp_denormal_guard denormals;
  const factory_t& bank = factory();
  dsp_random_seed(1);

  reader_t in{data, data + size};
  static rig_t rig;
  rig.restart();
  const uint8_t setup = in.next();
  const uint8_t polyphony = in.next();
  const uint8_t device = in.next();
  const uint8_t slot = in.next();
  if (setup & 0x10) {
    uint8_t raw[mapping_bytes]{};
    for (uint8_t& b : raw) {
      b = in.next();
    }
    std::memcpy(&rig.mapping, raw, mapping_bytes);
  }
  rig.patch = slot == 0 ? rig.default_patch.data : bank.patches[(slot - 1) % bank.count].data;

  synth_poly& poly = rig.poly;
  poly.set_polyphonic((setup & 0x01) == 0);
  poly.set_mpe((setup & 0x02) != 0);
  poly.set_limiter((setup & 0x04) != 0);
  rig.host = (setup & 0x08) != 0;
  poly.set_polyphony(polyphony);
  poly.set_device_id(device & 0x7F);

  while (in.left() > 0 && rig.blocks < max_blocks) {
    const uint8_t c = in.next();
    if (c < 0xC0) {
      uint32_t time = rig.now;
      size_t length = static_cast<size_t>(c) + 1;
      if (c >= 0x80) {
        const uint8_t t = in.next();
        const int32_t offset = static_cast<int8_t>(t);
        time += static_cast<uint32_t>((t & 1) ? offset * 1009 : offset);
        length = static_cast<size_t>(c & 0x3F) + 1;
      }
      if (length > in.left()) {
        length = in.left();
      }
      poly.process_midi(in.p, length, time);
      in.p += length;
    } else if (c < 0xE0) {
      for (size_t b = 0; b <= static_cast<size_t>(c & 0x1F); ++b) {
        rig.run();
      }
    } else {
      rig.setting(c & 0x07, in.next());
    }
  }
  // The last messages reach the voices.
  for (size_t b = 0; b < 8; ++b) {
    rig.run();
  }
  return 0;
}
