// Prints hashes of everything the engine and the patch model produce from seeded inputs: one voice
// over random patches, input and every monitor point (samples, meters, mapping outputs, value
// sources, trigger and gate lanes); the 16-voice engine over the factory bank and random MIDI;
// patch records and bank images of random patches. A change meant to keep behaviour must leave
// every line the same: run it before and after and compare the output. The poly line also follows
// the factory bank's content; the records line does not. With --bank it prints one hash per factory
// patch instead (a short phrase of single notes and a triad, each patch from a reset engine), so a
// change of sound can be traced to the patches it touches.
//
//   engine_hash [--quick | --bank]

#include "engine/voice/synth_dsp.h"
#include "engine/poly/synth_poly.h"
#include "patch/dsp_random.h"
#include "patch/factory_bank.h"
#include "patch/patch_bank.h"
#include "patch/patch_default.h"
#include "patch/patch_random.h"
#include "patch/patch_record.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <memory>
#include <vector>
#include <xmmintrin.h>

namespace {

constexpr size_t block = synth_dsp_block_size;

// 64-bit FNV-1a, carried on across calls to add. No lengths or separators are mixed in, so two
// adds of 4 bytes hash like one add of the same 8; the order of the adds is part of the result.
struct fnv1a {
  uint64_t h = 0xcbf29ce484222325ull;
  void add(const void* p, size_t n) {
    const auto* b = static_cast<const uint8_t*>(p);
    for (size_t i = 0; i < n; ++i)
      h = (h ^ b[i]) * 0x100000001b3ull;
  }
  template <class T>
  void add(const T& v) {
    add(&v, sizeof v);
  }
};

// Draws 0..n-1 from the upper bits of the pool's number: 7 with n = 5 gives 2. n must not be 0. An
// added, dropped or reordered draw shifts all that follow and so changes the hash.
uint32_t below(uint32_t n) {
  return (dsp_random() >> 16) % n;
}

// Scales a 32-bit draw to 0..1. The end value 1 can occur: 0xFFFFFFFF * 2^-32 is just below 1 as a
// double and rounds to 1.0f.
float unit() {
  return static_cast<float>(static_cast<double>(dsp_random()) * 0x1p-32);
}

// Random bytes whose module slots favour the models of the build and whose mappings mostly reach
// real destinations; every kind byte 0..255 still turns up.
void random_patch(uint8_t* d) {
  // First pass over all parameter bytes: about seven in eight are 0..127, the rest 128..175. The
  // loops below overwrite chosen bytes, so they must come after it.
  for (size_t i = 0; i < patch_param_bytes; ++i)
    d[i] = below(8) == 0 ? static_cast<uint8_t>(0x80 + below(48)) : static_cast<uint8_t>(below(128));
  // Slots lie 20 bytes apart: these three start at 128, 148 and 168, the next five at 188..268,
  // the last sixteen at 288..588. Here two thirds of the draws are kept to 34..38.
  for (size_t i = 0; i < 3; ++i)
    d[128 + 20 * i] = static_cast<uint8_t>(below(3) == 0 ? below(256) : 34 + below(5));
  for (size_t i = 0; i < 5; ++i)
    d[188 + 20 * i] = static_cast<uint8_t>(below(3) == 0 ? 34 : below(256));
  for (size_t i = 0; i < 16; ++i)
    d[288 + 20 * i] = static_cast<uint8_t>(below(256));
  // 32 mappings of 11 bytes fill 608..959. Four bytes of each are drawn again from narrower
  // ranges; the other seven keep the first pass.
  for (size_t k = 0; k < 32; ++k) {
    uint8_t* m = d + 608 + 11 * k;
    m[0] = static_cast<uint8_t>(below(48));
    m[1] = static_cast<uint8_t>(below(70));
    m[2] = static_cast<uint8_t>(below(12));
    m[9] = static_cast<uint8_t>(below(48));
  }
}

uint64_t hash_voice(size_t patches, size_t blocks_per_patch) {
  dsp_random_seed(0x5EED);
  fnv1a h;
  auto voice = std::make_unique<synth_dsp>();
  auto arena = std::make_unique<uint8_t[]>(synth_dsp::arena_size);
  voice->setup(arena.get());
  patch_t patch = patch_default();
  uint8_t notes[3][32]{}, velocities[3][32]{};
  synth_input_t input{};
  synth_note_list_t* lists[3] = {&input.held, &input.phrase, &input.chord};
  for (size_t i = 0; i < 3; ++i)
    *lists[i] = {notes[i], velocities[i], 0};
  input.last_note = 64;
  float in_l[block]{}, in_r[block]{}, out_l[block]{}, out_r[block]{};
  float meters[synth_dsp_meter_count]{}, mapping_outputs[synth_dsp_slot_count]{};
  synth_dsp_audio_snapshotter snapshotter{};
  voice->head.meters = meters;
  voice->head.mapping_outputs = mapping_outputs;
  // Starting well above 0 keeps note_on_time from wrapping: the earliest value drawn is 1000 - 39
  // + 2 = 963.
  uint32_t time = 1000;
  float master = 1.0f;
  auto monitor = synth_dsp_monitor_none;
  for (size_t p = 0; p < patches; ++p) {
    random_patch(patch.data);
    // About one patch in three starts from a reset voice; the others take over the state the
    // previous patch left, so patch changes on a running voice are hashed too.
    if (below(3) == 0)
      voice->reset(patch.data);
    for (size_t b = 0; b < blocks_per_patch; ++b) {
      // A new performance is drawn about every 25 blocks and stays in place between draws. With no
      // held notes, last_note and velocity keep their earlier values.
      if (below(25) == 0) {
        input.held.count = 0;
        input.chord.count = 0;
        const uint32_t held = below(5);
        for (uint32_t i = 0; i < held; ++i) {
          const auto note = static_cast<uint8_t>(below(128));
          const auto velocity = static_cast<uint8_t>(below(128));
          input.held.notes[input.held.count] = note;
          input.held.velocities[input.held.count++] = velocity;
          if (input.chord.count < 3) {
            input.chord.notes[input.chord.count] = note;
            input.chord.velocities[input.chord.count++] = velocity;
          }
          input.last_note = note;
          input.velocity = static_cast<float>(velocity) / 127.0f;
        }
        input.note_on = below(2) == 0;
        input.note_on_time = time - below(40) + 2;
        input.expression = unit();
        input.expression_active = below(3) == 0;
        for (float& c : input.controls)
          c = unit();
        input.bend = unit() * 2.0f - 1.0f;
        input.bend_semitones = input.bend * 48.0f;
        input.hold = below(4) == 0;
        input.clock_restart = below(50) == 0;
        input.clock_ticks += below(3);
        master = unit() * 1.25f;
        monitor = static_cast<synth_dsp_monitor_point_t>(below(14));
      }
      for (size_t i = 0; i < block; ++i) {
        in_l[i] = unit() * 2.0f - 1.0f;
        in_r[i] = unit() * 2.0f - 1.0f;
      }
      const bool fade = below(200) == 0;
      const bool done = voice->process(input, in_l, in_r, out_l, out_r, patch.data, master, fade, 0, time,
                                       tuning_table_equal, &snapshotter, monitor);
      // A note start lasts one block; the other fields of input stay until the next draw.
      input.note_on = false;
      ++time;
      h.add(done);
      h.add(out_l, sizeof out_l);
      h.add(out_r, sizeof out_r);
      h.add(meters, sizeof meters);
      h.add(mapping_outputs, sizeof mapping_outputs);
      h.add(voice->head.target_offset, sizeof voice->head.target_offset);
      h.add(voice->head.target_value, sizeof voice->head.target_value);
      h.add(voice->head.value_sources, sizeof voice->head.value_sources);
      h.add(voice->head.lane_time, sizeof voice->head.lane_time);
      h.add(voice->head.gate_lanes, sizeof voice->head.gate_lanes);
      h.add(voice->trigger_lanes(), synth_dsp_trigger_lane_count);
      h.add(voice->note_sources(), synth_dsp_note_source_count * sizeof(float));
      h.add(patch.data, patch_param_bytes);
    }
  }
  return h.h;
}

// Steps one engine through the bank, 2000 blocks per patch: 20000 blocks make 10 steps and 200000
// make 100, going round to the first patch after the last slot.
uint64_t hash_poly(size_t blocks) {
  dsp_random_seed(0xB0A7);
  std::vector<patch_t> bank(patch_bank_capacity, patch_default());
  patch_bank_read(bank.data(), factory_bank_data, factory_bank_data_size);
  synth_mapping_t mapping = synth_mapping_default();
  auto poly = std::make_unique<synth_poly>(mapping);
  fnv1a h;
  float in_l[block]{}, in_r[block]{}, out_l[block]{}, out_r[block]{};
  size_t slot = 0;
  patch_t patch = bank[0];
  for (size_t b = 0; b < blocks; ++b) {
    const auto now = static_cast<uint32_t>(b);
    if (b % 2000 == 0) {
      patch = bank[slot++ % patch_bank_capacity];
      poly->set_polyphonic(below(2) == 0);
      poly->reset();
    }
    const uint32_t messages = below(4) == 0 ? below(4) : 0;
    for (uint32_t m = 0; m < messages; ++m) {
      uint8_t msg[3];
      const uint32_t kind = below(10);
      // Of ten equally likely kinds six are note on, two note off, one control change and one
      // pitch bend, on the first or second channel. A note on may carry velocity 0, which MIDI
      // treats as a release.
      msg[0] = static_cast<uint8_t>((kind < 6 ? 0x90 : kind < 8 ? 0x80 : kind < 9 ? 0xB0 : 0xE0) | below(2));
      msg[1] = static_cast<uint8_t>(kind < 8 ? 36 + below(60) : below(128));
      msg[2] = static_cast<uint8_t>(below(128));
      poly->process_midi(msg, 3, now);
    }
    poly->process(patch.data, now, static_cast<double>(now), nullptr, 0, in_l, in_r, out_l, out_r);
    h.add(out_l, sizeof out_l);
    h.add(out_r, sizeof out_r);
    // Zeroed for each block, so fields the copy leaves alone hash the same. Without a snapshot
    // nothing is added, so its presence also shows in the hash.
    patch_snapshot_values_t values{};
    if (const patch_snapshot_t* head = poly->snapshot()) {
      patch_snapshot_copy(*head, values);
      h.add(values);
    }
  }
  return h.h;
}

uint64_t hash_records(size_t patches) {
  dsp_random_seed(0xD0C5);
  fnv1a h;
  std::vector<patch_t> bank(patch_bank_capacity, patch_default());
  std::vector<uint8_t> image(patch_bank_write_bound(patch_bank_capacity));
  uint8_t record[1024];
  for (size_t p = 0; p < patches; ++p) {
    patch_t& patch = bank[p % patch_bank_capacity];
    // Back to the default first, so nothing from the patch that last used this slot survives where
    // the random fill does not write.
    patch = patch_default();
    metapatch_init_random(patch.data);
    h.add(patch.data, sizeof patch.data);
    // Only the n bytes written are hashed; what an earlier, longer record left behind them stays
    // out.
    const size_t n = patch_write(patch, record);
    h.add(record, n);
    if (p % patch_bank_capacity == patch_bank_capacity - 1) {
      const size_t size = patch_bank_write(bank.data(), patch_bank_capacity, image.data());
      h.add(image.data(), size);
    }
  }
  return h.h;
}

// Notes 36, 60 and 84, then the triad 48/52/55, then a tail: 2 s per patch.
void hash_bank_patches() {
  std::vector<patch_t> bank(patch_bank_capacity, patch_default());
  patch_bank_read(bank.data(), factory_bank_data, factory_bank_data_size);
  synth_mapping_t mapping = synth_mapping_default();
  auto poly = std::make_unique<synth_poly>(mapping);
  float in_l[block]{}, in_r[block]{}, out_l[block]{}, out_r[block]{};
  struct event {
    uint32_t time;
    uint8_t status, note;
  };
  // Must stay sorted by time: the loop below moves on only when the next event's time equals now,
  // so an event listed too late would never play and would hold back all after it.
  static constexpr event phrase[] = {{0, 0x90, 36},    {250, 0x80, 36},  {300, 0x90, 60},  {550, 0x80, 60},
                                     {600, 0x90, 84},  {850, 0x80, 84},  {900, 0x90, 48},  {900, 0x90, 52},
                                     {900, 0x90, 55},  {1300, 0x80, 48}, {1300, 0x80, 52}, {1300, 0x80, 55}};
  for (size_t p = 0; p < patch_bank_capacity; ++p) {
    // Seeding again for each patch, before the reset, keeps its line from depending on how many
    // draws the patches before it made.
    dsp_random_seed(0xBA4C + static_cast<uint32_t>(p));
    poly->set_polyphonic(true);
    poly->reset();
    fnv1a h;
    size_t next = 0;
    for (uint32_t now = 0; now < 2000; ++now) {
      for (; next < std::size(phrase) && phrase[next].time == now; ++next) {
        const uint8_t msg[3] = {phrase[next].status, phrase[next].note, 100};
        poly->process_midi(msg, 3, now);
      }
      poly->process(bank[p].data, now, static_cast<double>(now), nullptr, 0, in_l, in_r, out_l, out_r);
      h.add(out_l, sizeof out_l);
      h.add(out_r, sizeof out_r);
    }
    std::printf("bank %3zu %016" PRIx64 " %s\n", p + 1, h.h, bank[p].name);
  }
}

} // namespace

int main(int argc, char** argv) {
  _mm_setcsr(_mm_getcsr() | 0x8040); // flush to zero, denormals are zero
  if (argc > 1 && std::strcmp(argv[1], "--bank") == 0) {
    hash_bank_patches();
    return 0;
  }
  // Each hash function seeds the pool itself, so the three lines do not depend on each other.
  // Quick hashes cover fewer blocks and can only be compared with other quick ones.
  const bool quick = argc > 1 && std::strcmp(argv[1], "--quick") == 0;
  std::printf("voice   %016" PRIx64 "\n", hash_voice(quick ? 40 : 400, 250));
  std::printf("poly    %016" PRIx64 "\n", hash_poly(quick ? 20000 : 200000));
  std::printf("records %016" PRIx64 "\n", hash_records(quick ? 400 : 2000));
  return 0;
}
