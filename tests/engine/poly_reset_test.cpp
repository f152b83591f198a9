// A hard reset returns an engine to the state of a newly built one: after any history, the reset
// engine and a fresh one turn the same input into the same samples and snapshots, bit for bit.
// The history drives every piece of state there is (held notes and pedal, a half-sent message
// under running status, an unfinished System Exclusive, MIDI clock, MPE, settings, monitor
// point, patches with arpeggiators and modulators); the input that follows starts with bytes
// that such leftovers would read differently.

#include "engine/poly/synth_poly.h"
#include "patch/dsp_denormals.h"
#include "patch/dsp_random.h"
#include "patch/factory_bank.h"
#include "patch/patch_bank.h"
#include "patch/patch_default.h"
#include "patch/patch_random.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

namespace {

constexpr size_t block = synth_dsp_block_size;

// The factory bank, decoded once.
const std::vector<patch_t>& factory() {
  static const std::vector<patch_t> bank = [] {
    std::vector<patch_t> patches(patch_bank_capacity);
    patches.resize(patch_bank_read(patches.data(), factory_bank_data, factory_bank_data_size));
    return patches;
  }();
  return bank;
}

// A patch to play: the default, a factory patch, or a generated one.
patch_t pick_patch(std::mt19937& rng) {
  const uint32_t kind = rng() % 3;
  if (kind == 0)
    return patch_default();
  if (kind == 1)
    return factory()[rng() % factory().size()];
  patch_t p = patch_default();
  dsp_random_seed(rng());
  metapatch_init_random(p.data);
  return p;
}

// Random MIDI: channel messages of every kind, running status, clock and transport, tuning and
// other System Exclusive messages, and loose bytes.
std::vector<uint8_t> random_midi(std::mt19937& rng, size_t messages) {
  std::vector<uint8_t> out;
  const auto data = [&] { return static_cast<uint8_t>(rng() & 0x7F); };
  for (size_t m = 0; m < messages; ++m) {
    const uint32_t kind = rng() % 12;
    const uint8_t channel = static_cast<uint8_t>(rng() % 3 == 0 ? rng() & 0x0F : 0);
    switch (kind) {
    case 0:
    case 1:
    case 2:
      out.insert(out.end(), {static_cast<uint8_t>(0x90 | channel), static_cast<uint8_t>(36 + rng() % 48),
                             static_cast<uint8_t>(1 + rng() % 127)});
      break;
    case 3:
      out.insert(out.end(), {static_cast<uint8_t>(0x80 | channel), static_cast<uint8_t>(36 + rng() % 48), data()});
      break;
    case 4: {
      // Pedal, modulation, MPE configuration (RPN 0/6) and the rest of the controllers.
      static constexpr uint8_t controllers[] = {64, 64, 1, 2, 11, 74, 101, 100, 6, 120, 121, 123, 126, 127};
      const uint8_t c = rng() % 4 == 0 ? data() : controllers[rng() % std::size(controllers)];
      const uint8_t v = c == 101 || c == 100 ? static_cast<uint8_t>(c == 100 ? 6 : 0) : data();
      out.insert(out.end(), {static_cast<uint8_t>(0xB0 | channel), c, v});
      break;
    }
    case 5:
      out.insert(out.end(), {static_cast<uint8_t>(0xE0 | channel), data(), data()});
      break;
    case 6:
      out.insert(out.end(), {static_cast<uint8_t>((rng() % 2 ? 0xA0 : 0xD0) | channel), data(), data()});
      if (out[out.size() - 3] >= 0xD0)
        out.pop_back();
      break;
    case 7:
      // Running status: data bytes alone.
      out.insert(out.end(), {data(), data()});
      break;
    case 8: {
      static constexpr uint8_t realtime[] = {0xF8, 0xF8, 0xF8, 0xFA, 0xFB, 0xFC, 0xFE, 0xFF};
      out.push_back(realtime[rng() % std::size(realtime)]);
      break;
    }
    case 9: {
      // A single-note tuning change, a bulk dump's head, or another System Exclusive; often left
      // unfinished.
      out.insert(out.end(), {0xF0, 0x7F, 0x7F, 0x08, static_cast<uint8_t>(rng() % 2 ? 0x02 : 0x01), 0x00});
      const size_t n = rng() % 40;
      for (size_t i = 0; i < n; ++i)
        out.push_back(data());
      if (rng() % 2)
        out.push_back(0xF7);
      break;
    }
    case 10:
      out.insert(out.end(), {static_cast<uint8_t>(0xC0 | channel), data()});
      break;
    default:
      out.push_back(static_cast<uint8_t>(rng()));
      break;
    }
  }
  return out;
}

struct rig_t {
  synth_mapping_t mapping = synth_mapping_default();
  std::unique_ptr<synth_poly> poly = std::make_unique<synth_poly>(mapping);
  uint32_t now = 0;
  double host_ticks = 0.0;
  float in_left[block]{};
  float in_right[block]{};
  std::vector<uint8_t> messages; // what the callbacks were handed

  rig_t() {
    for (size_t i = 0; i < block; ++i) {
      in_left[i] = 0.25f * static_cast<float>(i % 12) / 12.0f;
      in_right[i] = -in_left[i];
    }
    poly->program_change_callback = [this](uint64_t program) { messages.push_back(static_cast<uint8_t>(program)); };
    poly->tuning_single_note_callback = [this](uint64_t program, const uint8_t* data, uint64_t length) {
      messages.push_back(static_cast<uint8_t>(program));
      messages.insert(messages.end(), data, data + length);
    };
  }

  void run(const patch_t& patch, bool host, std::vector<float>* record, std::vector<uint8_t>* snapshots) {
    float left[block];
    float right[block];
    poly->process(patch.data, now, static_cast<double>(now), host ? &host_ticks : nullptr, 0, in_left, in_right,
                  left, right);
    ++now;
    host_ticks += 0.048;
    if (record) {
      record->insert(record->end(), left, left + block);
      record->insert(record->end(), right, right + block);
    }
    if (snapshots) {
      patch_snapshot_values_t values{};
      patch_snapshot_copy(*poly->snapshot(), values);
      const auto* bytes = reinterpret_cast<const uint8_t*>(&values);
      snapshots->insert(snapshots->end(), bytes, bytes + sizeof values);
    }
  }
};

// A random history: MIDI between blocks, settings that change, patches that change. Returns the
// patch it played last.
patch_t drive(rig_t& rig, uint32_t seed) {
  std::mt19937 rng(seed);
  dsp_random_seed(seed);
  synth_poly& poly = *rig.poly;
  patch_t patch = pick_patch(rng);
  for (size_t step = 0; step < 120; ++step) {
    const std::vector<uint8_t> midi = random_midi(rng, rng() % 6);
    poly.process_midi(midi.data(), midi.size(), rig.now + rng() % 3);
    switch (rng() % 24) {
    case 0:
      poly.set_polyphonic(rng() % 2);
      break;
    case 1:
      poly.set_mpe(rng() % 2);
      break;
    case 2:
      poly.set_polyphony(1 + rng() % 16);
      break;
    case 3:
      poly.set_tempo(20 + rng() % 300);
      break;
    case 4:
      poly.set_master(static_cast<float>(rng() % 128) / 127.0f);
      poly.set_limiter(rng() % 2);
      break;
    case 5:
      poly.set_device_id(static_cast<uint8_t>(rng() % 128));
      break;
    case 6:
      poly.set_monitor_point(static_cast<synth_dsp_monitor_point_t>(rng() % 12));
      break;
    case 7:
      patch = pick_patch(rng);
      break;
    case 8:
      poly.needs_reset();
      break;
    default:
      break;
    }
    rig.run(patch, step % 50 > 30, nullptr, nullptr);
  }
  // Leave something behind: held keys under the pedal and a note half sent, or an unfinished
  // single-note tuning change.
  const std::vector<uint8_t> leftovers = seed % 2 ? std::vector<uint8_t>{0xB0, 64, 127, 0x90, 60, 100, 0x90, 64}
                                                  : std::vector<uint8_t>{0xF0, 0x7F, 0x7F, 0x08, 0x02, 0x00, 0x01};
  poly.process_midi(leftovers.data(), leftovers.size(), rig.now);
  return patch;
}

struct take_t {
  std::vector<float> samples;
  std::vector<uint8_t> snapshots;
  std::vector<uint8_t> messages;
};

// The same input for both engines: loose data bytes first (which a leftover running status or
// System Exclusive would take), then random MIDI between blocks.
take_t play(rig_t& rig, const patch_t& patch, uint32_t seed) {
  std::mt19937 rng(seed);
  dsp_random_seed(seed);
  take_t take;
  rig.messages.clear();
  const uint8_t loose[] = {0x3E, 0x5A, 0x3C, 0x7F, 0xF7};
  rig.poly->process_midi(loose, sizeof loose, rig.now);
  for (size_t step = 0; step < 160; ++step) {
    const std::vector<uint8_t> midi = random_midi(rng, rng() % 4);
    rig.poly->process_midi(midi.data(), midi.size(), rig.now);
    rig.run(patch, false, &take.samples, &take.snapshots);
  }
  take.messages = rig.messages;
  return take;
}

class PolyHardReset : public ::testing::TestWithParam<uint32_t> {};

TEST_P(PolyHardReset, LeavesTheEngineAsANewOne) {
  const dsp_denormal_guard denormals;
  const uint32_t seed = GetParam();
  rig_t used;
  const patch_t last = drive(used, seed);
  used.poly->hard_reset();
  used.now = 0;
  used.host_ticks = 0.0;
  // Half the cases play on with the patch of the history, so that the same modules are rebuilt
  // in the same memory.
  std::mt19937 rng(seed);
  const patch_t patch = seed % 4 < 2 ? last : pick_patch(rng);
  const take_t after_reset = play(used, patch, seed + 1000);

  rig_t fresh;
  const take_t from_new = play(fresh, patch, seed + 1000);

  ASSERT_EQ(after_reset.samples.size(), from_new.samples.size());
  EXPECT_EQ(0, std::memcmp(after_reset.samples.data(), from_new.samples.data(),
                           after_reset.samples.size() * sizeof(float)));
  EXPECT_EQ(after_reset.snapshots, from_new.snapshots);
  EXPECT_EQ(after_reset.messages, from_new.messages);
}

// The hard reset also returns the settings, the clock and the held notes to their first values.
TEST(PolyHardResetState, RestoresSettingsClockAndNotes) {
  const dsp_denormal_guard denormals;
  rig_t used;
  drive(used, 7);
  used.poly->hard_reset();
  rig_t fresh;
  const synth_poly& a = *used.poly;
  const synth_poly& b = *fresh.poly;
  EXPECT_EQ(a.polyphonic(), b.polyphonic());
  EXPECT_EQ(a.mpe(), b.mpe());
  EXPECT_EQ(a.master(), b.master());
  EXPECT_EQ(a.tempo(), b.tempo());
  EXPECT_EQ(a.device_id(), b.device_id());
  EXPECT_EQ(a.polyphony(), b.polyphony());
  EXPECT_EQ(a.limiter(), b.limiter());
  EXPECT_EQ(a.hold_pedal(), b.hold_pedal());
  EXPECT_EQ(a.clock_ticks(), b.clock_ticks());
  EXPECT_EQ(a.tick_period(), b.tick_period());
  EXPECT_EQ(a.is_using_external_clock(), b.is_using_external_clock());
  for (size_t v = 0; v < synth_poly::voice_count; ++v) {
    EXPECT_EQ(a.voice_note(v), b.voice_note(v)) << "voice " << v;
    EXPECT_EQ(a.input(v).held.count, 0u) << "voice " << v;
    EXPECT_EQ(a.renderer().is_voice_used(v), b.renderer().is_voice_used(v)) << "voice " << v;
  }
}

INSTANTIATE_TEST_SUITE_P(Histories, PolyHardReset, ::testing::Values(1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u));

} // namespace
