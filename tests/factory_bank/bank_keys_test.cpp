// Physical models between the keys the sound check plays. The check sweeps every sixth key (the
// tests every octave); these models went off their note between those keys: a bowed string an
// octave up at 23 of 53 keys, two reeds fifty cents out and stuck at the top of their tuning
// tables, a soprano reed whose table jumps between two neighbouring keys, flue pipes a twelfth up.
// Every key of each one's range is held as the check holds a single note, in an engine of its own
// warmed as the check's, and must sound on its note (or the interval its recipe declares).

#include "tests/factory_bank/bank_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

using namespace bank_test;

constexpr const char* models_between_the_keys[] = {"Fiddle Wire", "Apricot Reed", "Ebony Reed", "Curly Reed",
                                                   "Chapel Pipes"};

size_t slot_named(const char* name) {
  for (const size_t i : designed_slots())
    if (std::strcmp(factory_patches()[i].name, name) == 0)
      return i;
  ADD_FAILURE() << "no patch named " << name;
  return 0;
}

// Renders on until the output has stayed below the silence level for 100 ms (at most the release
// limit), then until the voices are free again.
void release(audition_engine& engine, const patch_t& patch) {
  stereo_t tail;
  const auto span = static_cast<size_t>(sample_rate / 10.0);
  for (double ms = 0.0; ms < release_limit_ms; ms += 10.0) {
    engine.run(patch, 10, tail);
    if (tail.left.size() < span)
      continue;
    float peak = 0.0f;
    for (size_t i = tail.left.size() - span; i < tail.left.size(); ++i)
      peak = std::max({peak, std::fabs(tail.left[i]), std::fabs(tail.right[i])});
    if (to_db(peak) < silence_db)
      break;
  }
  for (int b = 0; b < 300 && !engine.voices_free(); ++b)
    engine.run(patch, 1, tail);
}

// The pitch of `note` held as the check holds a single note, after the check's warm chord.
double held_pitch_cents(const patch_t& patch, uint8_t note) {
  audition_engine engine;
  engine.start(patch, {}, 0);
  for (const uint8_t n : triad_notes)
    engine.note_on(n, audition_velocity);
  engine.note_on(touch_note, audition_velocity);
  stereo_t warm;
  engine.run(patch, 300, warm);
  for (const uint8_t n : triad_notes)
    engine.note_off(n);
  engine.note_off(touch_note);
  release(engine, patch);
  segment_t held;
  held.notes = {note};
  engine.note_on(note, audition_velocity);
  engine.run(patch, static_cast<size_t>(single_hold_ms), held.audio);
  held.held_samples = held.audio.left.size();
  return measure_segment(held, note_60_window_ms, true).pitch_cents;
}

struct key_t {
  size_t slot;
  uint8_t note;
};

TEST(FactoryBankKeys, PhysicalModelsPlayEveryKeyOfTheirRangeOnItsNote) {
  std::vector<key_t> keys;
  for (const char* name : models_between_the_keys) {
    const size_t slot = slot_named(name);
    const pitch_plan_t& pitch = plan().slots[slot].recipe->pitch;
    for (unsigned n = std::max(sweep_lowest, pitch.lowest); n <= std::min(sweep_highest, pitch.highest); ++n)
      keys.push_back({slot, static_cast<uint8_t>(n)});
  }
  const std::vector<double> cents = run_in_workers<double>(
      keys.size(), [&](size_t k) { return held_pitch_cents(factory_patches()[keys[k].slot], keys[k].note); });
  for (size_t k = 0; k < keys.size(); ++k) {
    const double expected = 100.0 * plan().slots[keys[k].slot].recipe->pitch.interval;
    EXPECT_LE(std::fabs(cents[k] - expected), pitch_tolerance_cents)
        << slot_label(keys[k].slot) << " note " << unsigned(keys[k].note) << ": " << cents[k] << " cents";
  }
}

} // namespace
