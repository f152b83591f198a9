// The module framework: record sizes, voice memory, factories, parameter decoding, the shared
// oscillator tables and pitch rule, tuning, the effect send/dry-wet stage and effect pitch.

#include "engine/dsp/dsp_pitch_tables.h"
#include "engine/dsp/dsp_sine_tables.h"
#include "engine/fx/synth_dsp_fx_factory.h"
#include "engine/fx/reverb/synth_dsp_fx_reverb.h"
#include "engine/mod/synth_dsp_mod_factory.h"
#include "engine/osc/basic/synth_dsp_osc_sawtooth.h"
#include "engine/osc/basic/synth_dsp_osc_sine.h"
#include "engine/osc/basic/synth_dsp_osc_square.h"
#include "engine/osc/basic/synth_dsp_osc_triangle.h"
#include "engine/osc/synth_dsp_osc_factory.h"
#include "engine/osc/basic/synth_dsp_osc_va.h"
#include "engine/voice/synth_dsp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// A field added to or removed from one of these records stops the build here. The tuning table's
// 384 bytes are 128 notes of a one-byte semitone and a two-byte fraction.
static_assert(sizeof(patch_snapshot_t) == 440);
static_assert(sizeof(synth_input_t) == 128);
static_assert(sizeof(tuning_table_t) == 384);

// Every module class of this build fits its slot's instance area.
static_assert(synth_dsp_osc_fits<synth_dsp_osc_sine>);
static_assert(synth_dsp_osc_fits<synth_dsp_osc_triangle>);
static_assert(synth_dsp_osc_fits<synth_dsp_osc_square>);
static_assert(synth_dsp_osc_fits<synth_dsp_osc_sawtooth>);
static_assert(synth_dsp_osc_fits<synth_dsp_osc_va>);
static_assert(synth_dsp_fx_fits<synth_dsp_fx_reverb>);

TEST(Framework, VoiceSetupCarvesTheArenaIntoSlotBuffers) {
  auto voice = std::make_unique<synth_dsp>();
  auto arena = std::make_unique<uint8_t[]>(synth_dsp::arena_size);
  // A known non-zero pattern lets the checks below tell memory that setup cleared from memory it
  // left alone.
  std::memset(arena.get(), 0x5A, synth_dsp::arena_size);
  uint8_t* a = arena.get();
  // Oscillator buffers of 32 KB (the waveguide models' two delay lines), then the effects',
  // modulators' and the reverb's.
  EXPECT_EQ(voice->setup(a), 0x248000u);
  // Each area starts where the one before ends: 3 x 0x8000 = 0x18000, then 5 x 0x60000 reaches
  // 0x1F8000, then 16 x 0x4000 reaches 0x238000. The reverb's 0x10000 bytes bring the total to the
  // 0x248000 that setup returns.
  for (size_t i = 0; i < 3; ++i)
    EXPECT_EQ(voice->oscillator_buffer(i), a + i * 0x8000) << i;
  for (size_t i = 0; i < 5; ++i)
    EXPECT_EQ(voice->effect_buffer(i), a + 0x18000 + i * 0x60000) << i;
  for (size_t i = 0; i < 16; ++i)
    EXPECT_EQ(voice->modulator_buffer(i), a + 0x1F8000 + i * 0x4000) << i;
  EXPECT_EQ(reinterpret_cast<const uint8_t*>(voice->reverb_buffer()), a + 0x238000);
  // Setting up clears the reverb's ring and leaves the slot buffers to the modules built in them,
  // so memory no module uses is never touched (voice_memory_test.cpp plays voices on old memory).
  for (size_t i = 0x238000; i < synth_dsp::arena_size; i += 4)
    ASSERT_EQ(a[i], 0) << i;
  // One byte in every 4096 is enough to notice a bulk clear of the slot buffers.
  for (size_t i = 0; i < 0x238000; i += 4096)
    ASSERT_EQ(a[i], 0x5A) << i;
}

// The factory builds exactly the ordinals whose modules exist and leaves the memory alone otherwise.
template <class Make>
std::vector<uint32_t> built_ordinals(Make make, size_t instance_size) {
  std::vector<uint32_t> built;
  std::vector<uint8_t> data(0x60000);
  // 512 ordinals run through each low byte twice, which checked_ordinals needs for its comparison.
  for (uint32_t t = 0; t < 512; ++t) {
    // The storage must be at least instance_size bytes, since that many are filled and scanned.
    alignas(16) uint8_t obj[0x4400];
    std::memset(obj, 0xA5, instance_size);
    auto* module = make(t, obj, data.data());
    if (module) {
      // The returned base pointer must be the start of the slot itself, not an address inside the
      // object.
      EXPECT_EQ(reinterpret_cast<uint8_t*>(module), obj);
      built.push_back(t);
      // The module lives in the local byte array, so nothing else would run its destructor before
      // the next ordinal reuses the storage.
      std::destroy_at(module);
    } else {
      // Counts the bytes that no longer hold the fill pattern; a refused ordinal must leave none.
      size_t written = 0;
      for (size_t i = 0; i < instance_size; ++i)
        written += obj[i] != 0xA5;
      EXPECT_EQ(written, 0u) << "ordinal " << t << " wrote its slot";
    }
  }
  return built;
}

// Ordinals built, as low bytes; the same set must come back for type + 256 (only the low 8 bits count).
template <class Make>
std::vector<uint32_t> checked_ordinals(Make make, size_t instance_size) {
  const std::vector<uint32_t> built = built_ordinals(make, instance_size);
  // Ordinals arrive in ascending order, so both lists are sorted and can be compared directly.
  // Ordinal 290, for example, goes into high as 290 & 0xFF = 34 and must match 34 in low.
  std::vector<uint32_t> low, high;
  for (uint32_t t : built)
    (t < 256 ? low : high).push_back(t & 0xFF);
  EXPECT_EQ(low, high);
  return low;
}

bool contains(const std::vector<uint32_t>& v, uint32_t x) {
  return std::find(v.begin(), v.end(), x) != v.end();
}

// A few ordinals are required by number; the rest are only held to their range, so a further
// module within it does not break the test. The modulators are checked for range alone.
TEST(Framework, FactoriesBuildOnlyTheirOrdinals) {
  const std::vector<uint32_t> osc = checked_ordinals(synth_dsp_make_osc, synth_dsp_osc_instance_size);
  for (uint32_t t : {34u, 35u, 36u, 37u, 38u})
    EXPECT_TRUE(contains(osc, t)) << t;
  for (uint32_t t : osc)
    EXPECT_TRUE(t >= 1 && t <= 59) << "0, the replicant 60 and 61..255 build nothing: " << t;

  const std::vector<uint32_t> fx = checked_ordinals(synth_dsp_make_fx, synth_dsp_fx_instance_size);
  EXPECT_TRUE(contains(fx, 34));
  for (uint32_t t : fx)
    EXPECT_TRUE(t >= 1 && t <= 35) << "0 and 36..255 build nothing: " << t;

  const std::vector<uint32_t> mod = checked_ordinals(synth_dsp_make_mod, synth_dsp_mod_instance_size);
  for (uint32_t t : mod)
    EXPECT_TRUE(t >= 1 && t <= 47) << "0 and 48..255 build nothing: " << t;
}

TEST(Framework, ParameterBytesDecodeThroughTheValueConvention) {
  // The four slots hold a value below the range, one above it, one with a fraction and one that is
  // not a number.
  synth_dsp_slot_table_t slots{};
  slots.value[5] = -3.2f;
  slots.value[6] = 140.0f;
  slots.value[7] = 80.5f;
  slots.value[8] = NAN;
  // Bytes up to 127 are values: v / 128 unipolar and v / 64 - 1 bipolar, except that 127 gives a
  // full 1. From 0x80 the low seven bits name a slot, whose value is first limited to 0..127: 0x86
  // reads slot 6, 140 becomes 127 and gives 1. 0x87 reads 80.5 and keeps the fraction.
  const struct {
    uint8_t byte;
    float unipolar, bipolar;
  } cases[] = {
      {127, 1.0f, 1.0f},           {126, 0.984375f, 0.96875f}, {64, 0.5f, 0.0f},
      {0, 0.0f, -1.0f},            {0x85, 0.0f, -1.0f},        {0x86, 1.0f, 1.0f},
      {0x87, 80.5f / 128.0f, 80.5f / 64.0f - 1.0f},
      {0x88, 0.0f, -1.0f},         // a non-finite slot value reads 0
      {0xA0, 0.0f, -1.0f},         // a reference past the 32 slots reads 0
      {0xFF, 0.0f, -1.0f},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(synth_dsp_unipolar_byte(c.byte, &slots), c.unipolar) << int(c.byte);
    EXPECT_EQ(synth_dsp_bipolar_byte(c.byte, &slots), c.bipolar) << int(c.byte);
  }
}

TEST(Framework, OscillatorTables) {
  // Increments are cycles per sample at 48 kHz: note 69 is 440 / 48000.
  EXPECT_FLOAT_EQ(dsp_osc_lut_note_increment[69], 0.0091666663f);
  EXPECT_FLOAT_EQ(dsp_osc_lut_note_increment[0], 0.00017032915f);
  EXPECT_EQ(dsp_osc_lut_semitone_fraction[0], 1.0f);
  // The last fraction entry is a whole semitone, so the 256 entries span it with both ends
  // included.
  EXPECT_FLOAT_EQ(dsp_osc_lut_semitone_fraction[255], static_cast<float>(std::pow(2.0, 1.0 / 12.0)));
  EXPECT_EQ(dsp_osc_lut_sine[0], 0.0f);
  // A cycle is 1024 entries, so the quarter cycle at 256 is the peak. A phase of 0.125 falls on
  // entry 128, the sine of 45 degrees.
  EXPECT_EQ(dsp_osc_lut_sine[256], 1.0f);
  EXPECT_EQ(dsp_osc_lut_sine[1024], dsp_osc_lut_sine[0]);
  EXPECT_EQ(dsp_osc_lut_sine[1025], dsp_osc_lut_sine[1]) << "guard entry for a phase of exactly 1";
  EXPECT_EQ(dsp_osc_sine(1.0f), 0.0f);
  EXPECT_NEAR(dsp_osc_sine(0.125f), std::sqrt(0.5f), 1e-6f);
  // NaN and a phase beyond 1 give silence and no read outside the table.
  EXPECT_EQ(dsp_osc_sine(NAN), 0.0f);
  EXPECT_EQ(dsp_osc_sine(7.0f), 0.0f);
}

TEST(Framework, OscillatorPitchRule) {
  float notes[10] = {64, 60, 70, 0, 0, 0, 0, 0, 0, 0};
  uint8_t record[patch_osc_slot_size] = {34, 1, 64, 64};
  synth_dsp_slot_table_t slots{};
  synth_dsp_osc_process_param_t p{};
  p.record = record;
  p.note_sources = notes;
  p.slots = &slots;
  // The pitch is the source note plus (semitone - 64) plus a fine offset of -1 to 1, limited to
  // 1..127. Semitone 76 on note 60 gives 72; 60 - 64 - 1 = -5 becomes 1, and 70 + 63 + 1 = 134
  // becomes 127.
  const struct {
    uint8_t source, semitone, fine;
    float pitch;
  } cases[] = {
      {1, 64, 64, 60.0f},  {1, 64, 127, 61.0f}, {1, 64, 0, 59.0f},   {1, 76, 64, 72.0f},
      {2, 64, 64, 70.0f},  {10, 64, 64, 64.0f}, {200, 64, 64, 64.0f}, // 10 and above read the fixed note
      {1, 0, 0, 1.0f},     {2, 127, 127, 127.0f},
  };
  for (const auto& c : cases) {
    record[1] = c.source;
    record[2] = c.semitone;
    record[3] = c.fine;
    EXPECT_EQ(synth_dsp_osc_pitch(p), c.pitch) << int(c.source) << " " << int(c.semitone) << " " << int(c.fine);
  }
  // A replicant's own bytes give the pitch.
  uint8_t own[patch_osc_slot_size] = {60, 2, 52, 64};
  record[1] = 1;
  record[2] = 64;
  // The own bytes give 70 + (52 - 64) = 58. The slot's record would give 61, as its fine byte is
  // still 127 from the last case, so the result shows which record was read.
  p.replicant_record = own;
  EXPECT_EQ(synth_dsp_osc_pitch(p), 58.0f);

  EXPECT_EQ(dsp_osc_pitch_increment(69.0f), dsp_osc_lut_note_increment[69]);
  EXPECT_EQ(dsp_osc_pitch_increment(60.999f), dsp_osc_lut_note_increment[60] * dsp_osc_lut_semitone_fraction[255]);
  // NaN reads as the lowest note of the range, 1, and a pitch above the range as 127.
  EXPECT_EQ(dsp_osc_pitch_increment(NAN), dsp_osc_lut_note_increment[1]);
  EXPECT_EQ(dsp_osc_pitch_increment(500.0f), dsp_osc_lut_note_increment[127]);
}

TEST(Framework, TuningTableInterpolatesBetweenNotes) {
  // Only the top two entries differ from equal tuning, so lower notes must read the same from both
  // tables. A fraction counts 1/16384 of a semitone: 8192 is 0.5 and 4096 is 0.25.
  tuning_table_t stretched = tuning_table_equal;
  stretched.semitone[126] = 126;
  stretched.fraction[126] = 8192; // 126.5
  stretched.semitone[127] = 127;
  stretched.fraction[127] = 4096; // 127.25
  // For 126.7 the stretched table goes 0.7 of the way from 126.5 to 127.25, giving 127.025. Above
  // 127 there is no next entry to blend with, and negative input and NaN read entry 0.
  const struct {
    float in, equal, stretch;
  } cases[] = {
      {60.0f, 60.0f, 60.0f},     {60.25f, 60.25f, 60.25f}, {126.0f, 126.0f, 126.5f},
      {126.7f, 126.7f, 126.5f + 0.75f * 0.7f},            {127.5f, 127.0f, 127.25f}, // 127 and above: entry 127 alone
      {-5.0f, 0.0f, 0.0f},       {NAN, 0.0f, 0.0f},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(tuning_table_pitch(tuning_table_equal, c.in), c.equal, 1e-5f) << c.in;
    EXPECT_NEAR(tuning_table_pitch(stretched, c.in), c.stretch, 1e-5f) << c.in;
  }
}

// The voice tunes its whole-note sources (arpeggio, previous, poly notes) by the table entry alone:
// a whole note must read its entry to the bit through the interpolation too.
TEST(Framework, TuningTableGivesWholeNotesTheirEntries) {
  tuning_table_t uneven{}; // entry 0 is 0 (its sign must hold), the others between n and n + 1
  for (int n = 1; n < 128; ++n) {
    uneven.semitone[n] = static_cast<uint8_t>(n);
    // The multiplier scatters the fractions, so neighbouring entries lie at uneven distances and a
    // trace of the next note in the blend would show.
    uneven.fraction[n] = static_cast<uint16_t>((n * 2731) % 16384);
  }
  // The cast gives both pointers the same const type, which the braced list needs to deduce its
  // element type. Comparing bits also tells 0 from -0, which == would not.
  for (const tuning_table_t* table : {&tuning_table_equal, static_cast<const tuning_table_t*>(&uneven)})
    for (int n = 0; n < 128; ++n)
      EXPECT_EQ(std::bit_cast<uint32_t>(tuning_table_pitch(*table, static_cast<float>(n))),
                std::bit_cast<uint32_t>(tuning_table_note(*table, n)))
          << n;
}

TEST(Framework, FxSlotStartsDryAndReachesFullWetAfterTheSmoothers) {
  dsp_fx_slot slot;
  float bus[48];
  float work[48];
  for (float& x : bus)
    x = 0.8f;
  // The effect's own output is silence, so whatever remains on the bus is the dry part.
  auto silence = [](float* w) { std::memset(w, 0, 48 * sizeof(float)); };
  slot.process(bus, work, bus, 48, 1.0f, 1.0f, silence);
  EXPECT_NEAR(bus[0], 0.8f, 0.8f * 0.003f) << "the first sample is the input to within 0.3 %";
  for (int block = 0; block < 100; ++block) {
    // The slot writes its result back to the bus, so the input must be refilled before every
    // block.
    for (float& x : bus)
      x = 0.8f;
    slot.process(bus, work, bus, 48, 1.0f, 1.0f, silence);
  }
  // 101 blocks of 48 samples are about 101 ms at 48 kHz, the time in which a 100 ms one-pole falls
  // by 60 dB, or to 1/1000.
  EXPECT_LT(bus[47], 0.8f * 0.0011f) << "after 100 ms the wet gain is within 1/1000 of 1";
  EXPECT_GT(slot.send_gain, 0.999f);
}

TEST(Framework, FxPitchStaysWithinTheNoteRange) {
  // The sources include a note far below the range and a NaN, and slot 0 holds a huge value that
  // the bytes 0x80 refer to. A NaN result would fail both comparisons, so it cannot pass
  // unnoticed.
  float notes[10] = {64, 127, -300, 1, 0, 0, 0, 0, 0, NAN};
  synth_dsp_slot_table_t slots{};
  slots.value[0] = 1e9f;
  synth_dsp_fx_process_param_t p{};
  p.note_sources = notes;
  p.slots = &slots;
  for (uint8_t source : {0, 1, 2, 3, 9, 10, 255})
    for (uint8_t semitone : {0, 64, 127, 0x80, 0x9F})
      for (uint8_t fine : {0, 64, 127, 0x80}) {
        const float pitch = synth_dsp_fx_pitch(source, semitone, fine, p);
        EXPECT_GE(pitch, 1.0f);
        EXPECT_LE(pitch, 127.0f);
      }
  EXPECT_EQ(synth_dsp_fx_pitch(0, 64, 64, p), 64.0f);
  // Source 200 falls back to the fixed note 64, and semitone 70 adds 6.
  EXPECT_EQ(synth_dsp_fx_pitch(200, 70, 64, p), 70.0f);
}

TEST(Framework, FxCutoffFollowsTheKeyAndItsBounds) {
  float notes[10] = {64, 0.375f, 0, 0, 0, 0, 0, 0, 0, 0};
  synth_dsp_fx_process_param_t p{};
  p.note_sources = notes;
  // The reference equals the key in source 1, so key follow adds nothing until that note is
  // changed below.
  p.keyfollow_reference = 0.375f;
  EXPECT_FLOAT_EQ(synth_dsp_fx_cutoff(0, 64, p), 3.0f * dsp_osc_lut_note_increment[0]);
  EXPECT_FLOAT_EQ(synth_dsp_fx_cutoff(127, 64, p), 3.0f * dsp_osc_lut_note_increment[127]);
  // With full key follow a very high key is held at the top entry even from cutoff 0.
  notes[1] = 1000.0f;
  EXPECT_FLOAT_EQ(synth_dsp_fx_cutoff(0, 127, p), 3.0f * dsp_osc_lut_note_increment[127]);
  notes[1] = NAN;
  // A NaN key takes the cutoff to the lowest entry, although the cutoff byte alone is at its
  // middle.
  EXPECT_FLOAT_EQ(synth_dsp_fx_cutoff(64, 127, p), 3.0f * dsp_osc_lut_note_increment[0]);
}

} // namespace
