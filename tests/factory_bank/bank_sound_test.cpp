// The factory bank as sound, category by category, on the engine as a new instance runs it: every
// patch passes the sound check (level, peaks, offset, release, pitch), stays finite while its
// controls are swept, and every macro it wires changes the sound. Each audition is also written to
// the build's artefacts folder (artefacts/factory_bank/NNN Name.wav).

#include "tests/factory_bank/bank_fixture.h"

#include "patch/dsp_random.h"
#include "patch/metapatch_modules.h"
#include "tests/support/sound_measure.h"
#include "tools/factory_bank/build_patch.h"
#include "tools/wav_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>

namespace {

using namespace bank_test;

constexpr double artefact_ms = 4000.0;

// Controls A..D: the default MIDI mapping's first controller of each.
constexpr uint8_t control_cc[4] = {1, 75, 76, 12};

// Made before the workers start, which write into it side by side.
std::filesystem::path artefact_folder() {
  const std::filesystem::path folder = std::filesystem::path(VELOR_ARTEFACTS_DIR) / "factory_bank";
  std::filesystem::create_directories(folder);
  return folder;
}

void write_artefact(const std::filesystem::path& folder, size_t slot, const stereo_t& audio) {
  char file[64];
  std::snprintf(file, sizeof(file), "%03zu %s.wav", slot + 1, factory_patches()[slot].name);
  std::vector<float> interleaved;
  const auto n = static_cast<size_t>(artefact_ms * sample_rate / 1000.0);
  for (size_t i = 0; i < n; ++i) {
    interleaved.push_back(i < audio.left.size() ? audio.left[i] : 0.0f);
    interleaved.push_back(i < audio.right.size() ? audio.right[i] : 0.0f);
  }
  const std::vector<uint8_t> bytes = wav_file_bytes(interleaved, false);
  std::ofstream(folder / file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

class FactoryBankSound : public testing::TestWithParam<int> {
protected:
  void SetUp() override {
    if (designed_slots(GetParam()).empty())
      GTEST_SKIP() << "no recipes in this category yet";
  }
  const category_t& category() const { return categories()[size_t(GetParam())]; }
  // Calls check(slot, patch, audition notes) for every patch of the category.
  template <class visit_t> void each_patch(visit_t check) const {
    for (const size_t slot : designed_slots(GetParam())) {
      SCOPED_TRACE(slot_label(slot));
      check(slot, factory_patches()[slot], audition_notes(category(), plan().slots[slot].recipe));
    }
  }
};

// The sound check, on one render per patch with warm voices: the audition (velocity 100, held 2 s)
// in the loudness window with its peak below -1 dBFS, a polyphonic patch's four-note chord below
// 0 dBFS; notes 36, 60 and 84 and the triad 48/52/55 finite, below -1 dBFS, without a DC offset
// while held and below -80 dBFS within 10 s of their release; a pitched patch on its note (or the
// interval its recipe declares) within its range; a single C4 loud enough but not too loud. Then
// across the keyboard (the coarse sweep, notes 24 to 96 within the declared range): every note as
// notes 36, 60 and 84, no neighbour more than 12 dB louder or quieter, and C4 at velocity 127 at
// least 6 dB over velocity 20 unless the recipe says why it ignores the touch. The patches render
// side by side in worker processes.
TEST_P(FactoryBankSound, PassesTheSoundCheck) {
  const std::vector<size_t> slots = designed_slots(GetParam());
  const std::filesystem::path folder = artefact_folder();
  const std::vector<sound_figures_t> figures = run_in_workers<sound_figures_t>(slots.size(), [&](size_t k) {
    const sound_render_t render =
        render_checks(factory_patches()[slots[k]], category(), plan().slots[slots[k]].recipe, sweep_t::coarse);
    write_artefact(folder, slots[k], render.audition.audio);
    return measure_sound(render, category());
  });
  std::vector<checked_patch_t> checked;
  for (size_t k = 0; k < slots.size(); ++k) {
    SCOPED_TRACE(slot_label(slots[k]));
    const recipe_t& recipe = *plan().slots[slots[k]].recipe;
    checked.push_back({slots[k], factory_patches()[slots[k]].name, sound_failures(figures[k], category(), recipe)});
    for (const failure_t& f : checked.back().failures)
      ADD_FAILURE() << check_names[size_t(f.check)] << ": " << f.what;
  }
  std::printf("%s", failure_table(checked).c_str());
}

// Wired macros and Morph ramp up and down while controls A-D and the bend sweep and notes of every
// velocity 1..127 follow one another: every sample finite.
TEST_P(FactoryBankSound, StaysFiniteWhileEverythingIsSwept) {
  each_patch([&](size_t, const patch_t& designed, const std::vector<uint8_t>& notes) {
    patch_t patch = designed;
    std::vector<metapatch_param_coords_t> knobs;
    for (const int n : wired_macros(patch))
      knobs.push_back(macro_coords(n));
    knobs.push_back({patch_section_general, metapatch_general::macros, metapatch_general_macros_param::morph});

    audition_engine engine;
    engine.start(patch, {}, 0);
    stereo_t audio;
    constexpr int steps = 127;
    constexpr size_t blocks_per_step = 20;
    for (int step = 0; step < steps; ++step) {
      const auto velocity = uint8_t(step + 1);
      const auto ramp = uint8_t(step < steps / 2 ? 2 * step : 2 * (steps - 1 - step));
      for (const metapatch_param_coords_t& knob : knobs)
        set_param(patch, knob, ramp);
      for (size_t c = 0; c < 4; ++c)
        engine.send({0xB0, control_cc[c], uint8_t((ramp + 32 * c) % 128)});
      const auto bend = uint16_t((step * 16383) / (steps - 1));
      engine.send({0xE0, uint8_t(bend & 0x7F), uint8_t(bend >> 7)});
      for (const uint8_t note : notes)
        engine.note_on(note, velocity);
      engine.run(patch, blocks_per_step - 2, audio);
      for (const uint8_t note : notes)
        engine.note_off(note);
      engine.run(patch, 2, audio);
    }
    EXPECT_TRUE(sound::all_finite(audio.left) && sound::all_finite(audio.right));
    EXPECT_LT(measure_level(audio, 100.0).peak_db, 24.0) << "runaway level";
  });
}

// Each wired macro, turned from 0 to 127, changes the audition by -40 dB or more of its level; so
// does Morph (where control A leads), fading to the alternate matrix.
TEST_P(FactoryBankSound, EveryWiredMacroAndMorphAreHeard) {
  each_patch([&](size_t, const patch_t& patch, const std::vector<uint8_t>& notes) {
    const stereo_t plain = macro_audition(patch, notes);
    for (const int n : wired_macros(patch))
      EXPECT_GE(macro_effect_db(patch, notes, n, plain), macro_audible_db) << "macro " << n;
    patch_t morphed = patch;
    set_param(morphed, {patch_section_general, metapatch_general::macros, metapatch_general_macros_param::morph}, 127);
    EXPECT_GE(difference_db(macro_audition(morphed, notes), plain) - rms_db(plain), macro_audible_db) << "morph";
  });
}

INSTANTIATE_TEST_SUITE_P(Categories, FactoryBankSound, testing::ValuesIn(category_indices()), category_name());

// The random pool is seeded by every audition: a patch that draws from it (slot 1 with its Chaos
// macro up, a random drift of the pitch) renders the same samples twice, and others from another seed.
TEST(FactoryBankRender, RepeatsGivenTheRandomPoolsSeed) {
  ASSERT_FALSE(designed_slots().empty());
  patch_t patch = factory_patches()[designed_slots().front()];
  set_param(patch, macro_coords(3), 127);
  const std::vector<uint8_t> notes = audition_notes(category_of(0), plan().slots[0].recipe);
  const stereo_t first = macro_audition(patch, notes);
  const stereo_t again = macro_audition(patch, notes);
  EXPECT_EQ(first.left, again.left);
  EXPECT_EQ(first.right, again.right);

  audition_engine engine;
  dsp_random_seed(audition_seed + 1);
  engine.start(patch, notes, audition_velocity);
  stereo_t reseeded;
  engine.run(patch, size_t(macro_render_ms), reseeded);
  EXPECT_NE(first.left, reseeded.left);
}

// A worker process gives the samples a render here gives: it has a random pool of its own, which
// each render seeds, whatever it rendered before. Patches that draw from the pool (slot 1 with its
// Chaos macro up, a drum, a bowed string and a random arpeggio), rendered here one after another
// and by two workers in the order they take them.
TEST(FactoryBankRender, GivesTheSameSamplesInWorkerProcesses) {
  std::vector<size_t> slots = {designed_slots().front()};
  for (const char* name : {"Punch Kick", "Rosin Cello", "Random Drops"})
    for (const size_t slot : designed_slots())
      if (std::string(factory_patches()[slot].name) == name)
        slots.push_back(slot);
  ASSERT_EQ(slots.size(), 4u);
  std::vector<patch_t> patches;
  for (const size_t slot : slots)
    patches.push_back(factory_patches()[slot]);
  set_param(patches.front(), macro_coords(3), 127);
  for (size_t k = 0; k < slots.size(); ++k) {
    const std::vector<uint8_t> notes = audition_notes(category_of(slots[k]), plan().slots[slots[k]].recipe);
    audition_engine engine;
    dsp_random_seed(audition_seed + 1);
    engine.start(patches[k], notes, audition_velocity);
    stereo_t reseeded;
    engine.run(patches[k], size_t(macro_render_ms), reseeded);
    EXPECT_NE(macro_audition(patches[k], notes).left, reseeded.left) << slot_label(slots[k]) << " draws nothing";
  }
  const auto render_hash = [&](size_t k) {
    const sound_render_t r = render_checks(patches[k], category_of(slots[k]), plan().slots[slots[k]].recipe);
    std::string bytes;
    const auto append = [&](const std::vector<float>& x) {
      bytes.append(reinterpret_cast<const char*>(x.data()), x.size() * sizeof(float));
    };
    for (const segment_t& s : {r.audition, r.singles[0], r.singles[1], r.singles[2], r.triad, r.chord}) {
      append(s.audio.left);
      append(s.audio.right);
    }
    return std::hash<std::string>{}(bytes);
  };
  const std::vector<size_t> here = run_in_workers<size_t>(slots.size(), render_hash, 1);
  EXPECT_EQ(run_in_workers<size_t>(slots.size(), render_hash, 2), here);
  EXPECT_EQ(std::set<size_t>(here.begin(), here.end()).size(), slots.size()) << "renders of different patches";
}

} // namespace
