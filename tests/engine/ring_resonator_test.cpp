// The modal and string resonator banks, their effects and their oscillators.

#include "engine/dsp/dsp_modal_bank.h"
#include "engine/dsp/dsp_pitch_tables.h"
#include "engine/dsp/dsp_resonator.h"
#include "engine/dsp/dsp_string_bank.h"
#include "engine/fx/resonator/synth_dsp_fx_modal_resonator.h"
#include "engine/fx/resonator/synth_dsp_fx_string_resonator.h"
#include "engine/osc/resonator/synth_dsp_osc_modal_resonator.h"
#include "engine/osc/resonator/synth_dsp_osc_string_resonator.h"
#include "patch/metapatch_modules.h"
#include "tests/engine/ring_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

using namespace ring_test;
using voice_test::amplitude_at;
using voice_test::rms;

constexpr uint8_t osc_modal = metapatch_osc::modal_resonator;
constexpr uint8_t osc_string = metapatch_osc::string_resonator;

TEST(RingTables, ListedAnchors) {
  EXPECT_FLOAT_EQ(dsp_resonator_ratio(0.0f), 1.0f);
  EXPECT_NEAR(dsp_resonator_ratio(12.0f), 2.0f, 1e-6);
  EXPECT_NEAR(dsp_resonator_ratio(-7.5f), std::pow(2.0f, -7.5f / 12.0f), 1e-5);
  EXPECT_FLOAT_EQ(dsp_resonator_modal_lut_4_decades[256], 10000.0f);
  EXPECT_FLOAT_EQ(dsp_resonator_modal_lut_stiffness[255], 2.0f);
  EXPECT_FLOAT_EQ(dsp_resonator_modal_lut_stiffness[257], 2.0f);
  EXPECT_FLOAT_EQ(dsp_resonator_modal_lut_stiffness[0], -0.0625f);
  EXPECT_FLOAT_EQ(dsp_resonator_modal_lut_stiffness[70], 0.0f);
}

TEST(ModalBank, CounterRotatesVoicesAndEachKeepsItsPitch) {
  dsp_resonator_modals bank;
  bank.set_voice_count(3);
  float in[block] = {}, silence[block] = {}, s1[block], s2[block], out[block];
  const float pitch[4] = {0.01f, 0.02f, 0.03f, 0.04f};
  const size_t active[4] = {0, 1, 2, 0};
  for (uint64_t counter = 0; counter < 4; ++counter) {
    in[0] = 1.0f;
    bank.process(in, silence, s1, s2, out, block, pitch[counter], 0.5f, 0.5f, 0.5f, 0.5f, 0.0f, 0, counter);
    EXPECT_EQ(bank.frequencies[active[counter]], pitch[counter]) << counter;
  }
  EXPECT_EQ(bank.frequencies[1], pitch[1]);
  EXPECT_EQ(bank.frequencies[2], pitch[2]);
}

TEST(ModalBank, LimiterSettlesAtTheStatedLevels) {
  struct limiter_case {
    float input;
    float expected;
  };
  const limiter_case cases[] = {
      {3.0f, 0.8f * 27.64f / 32.76f}, // above 1: gain 0.8 / A, y = 0.8
      {40.0f, 0.8f * 27.64f / 32.76f},
      {0.5f, dsp_soft_clip(0.4f)}, // below 1: gain 0.8
  };
  for (const limiter_case& c : cases) {
    float envelope = 0.5f;
    std::vector<float> x(48000 * 20, c.input);
    dsp_resonator_limit(x.data(), x.size(), envelope);
    EXPECT_NEAR(x.back(), c.expected, 1e-3) << c.input;
  }
}

TEST(ModalBank, ImpulsePeaksAtItsPitch) {
  dsp_resonator_modals bank;
  std::vector<float> in(48000, 0.0f), out(in.size());
  in[0] = 1.0f;
  float silence[block] = {}, s1[block], s2[block];
  for (size_t i = 0; i < in.size(); i += block)
    bank.process(&in[i], silence, s1, s2, &out[i], block, 440.0f / 48000.0f, 0.27f, 0.5f, 0.5f, 0.5f, 0.0f, 0, 0);
  const float peak = amplitude_at(out, 440.0);
  EXPECT_GT(peak, 1e-4f);
  for (double hz : {400.0, 425.0, 455.0, 480.0, 660.0})
    EXPECT_GT(peak, 4.0f * amplitude_at(out, hz)) << hz;
}

TEST(ModalBank, QualityByteSetsTheModeCount) {
  const size_t modes[5] = {4, 8, 12, 16, 24};
  for (uint8_t quality = 0; quality < 5; ++quality) {
    osc_rig r(osc_modal);
    r.record[metapatch_osc_modal_resonator_param::quality] = quality;
    r.record[metapatch_osc_modal_resonator_param::brightness] = 127;
    r.render(4, true);
    const auto& voice = r.as<synth_dsp_osc_modal_resonator>().bank.voices[0];
    for (size_t b = 0; b < dsp_resonator_modal::batch_count; ++b)
      EXPECT_EQ(voice.batches[b].s1[0] != 0.0f, b < modes[quality] / 4) << int(quality) << " batch " << b;
  }
}

TEST(ModalEffect, NewNotesRotateAndVoiceCountChangeSilences) {
  fx_rig r(metapatch_fx::modal_resonator);
  namespace b = metapatch_fx_modal_resonator_param;
  const uint8_t bytes[] = {0, 0, 127, 127, 64, 64, 64, 64, 3, 1, 64, 64, 0};
  std::copy(std::begin(bytes), std::end(bytes), r.record);
  r.record[0] = metapatch_fx::modal_resonator;
  auto& fx = r.as<synth_dsp_fx_modal_resonator>();
  const float notes[] = {60, 64, 67, 72};
  for (float n : notes) {
    r.note_sources[1] = n;
    r.trigger_lanes[synth_dsp_trigger_mono] = 1;
    std::vector<float> click(block, 0.0f);
    click[0] = 1.0f;
    r.run(click);
    r.trigger_lanes[synth_dsp_trigger_mono] = 0;
  }
  // Counter 1, 2, 3, 4: voices 1, 2, 0, then 1 again for the fourth note.
  EXPECT_EQ(fx.controls.counter, 4u);
  EXPECT_FLOAT_EQ(fx.bank.frequencies[1], dsp_osc_pitch_increment(72.0f));
  EXPECT_FLOAT_EQ(fx.bank.frequencies[2], dsp_osc_pitch_increment(64.0f));
  EXPECT_FLOAT_EQ(fx.bank.frequencies[0], dsp_osc_pitch_increment(67.0f));
  r.record[b::voices] = 2;
  r.record[b::send] = 0;
  r.run(std::vector<float>(block, 0.0f));
  EXPECT_EQ(fx.bank.voice_count, 2u);
  EXPECT_EQ(fx.bank.frequencies[2], 0.0f);
}

// The string effect fully wet, on the played pitch, bright and centred; each note is a new note on
// trigger lane 1 whose first block carries a click on the main bus.
struct string_fx_rig : fx_rig {
  explicit string_fx_rig(uint8_t voices, uint8_t damping = 0) : fx_rig(metapatch_fx::string_resonator) {
    namespace b = metapatch_fx_string_resonator_param;
    record[b::send] = 127;
    record[b::dry_wet] = 127;
    record[b::brightness] = 127;
    record[b::damping] = damping;
    record[b::position] = 64;
    record[b::voices] = voices;
    record[b::pitch_source] = 1;
    record[b::semitone] = 64;
    record[b::fine] = 64;
  }

  synth_dsp_fx_string_resonator& fx() { return as<synth_dsp_fx_string_resonator>(); }

  // `blocks` blocks of the note, the first with the click and lane 1.
  std::vector<float> play(float note, size_t blocks) {
    note_sources[1] = note;
    trigger_lanes[synth_dsp_trigger_mono] = 1;
    std::vector<float> click(block, 0.0f);
    click[0] = 1.0f;
    std::vector<float> out = run(click);
    trigger_lanes[synth_dsp_trigger_mono] = 0;
    const std::vector<float> rest = run(std::vector<float>((blocks - 1) * block, 0.0f));
    out.insert(out.end(), rest.begin(), rest.end());
    return out;
  }
};

TEST(StringEffect, VoicesByteSetsHowManyNotesRingOn) {
  // Four notes rotate through the strings: the last v of them ring on, the earlier ones' strings
  // were retuned. Voices bytes above 3 give 2 strings.
  const float notes[] = {48, 55, 62, 69};
  const struct {
    uint8_t voices;
    uint64_t strings;
  } cases[] = {{0, 1}, {1, 1}, {2, 2}, {3, 3}, {4, 2}, {127, 2}};
  for (const auto& c : cases) {
    string_fx_rig r(c.voices);
    std::vector<float> out;
    for (float note : notes)
      out = r.play(note, 100);
    EXPECT_EQ(r.fx().bank.voice_count, c.strings) << int(c.voices);
    float quietest_ringing = 1.0f, loudest_retuned = 0.0f;
    for (size_t k = 0; k < 4; ++k) {
      const double hz = 48000.0 * dsp_osc_pitch_increment(notes[k]);
      const float a = static_cast<float>(sound::windowed_amplitude_at(out, hz, 20 * block));
      if (k >= 4 - c.strings)
        quietest_ringing = std::min(quietest_ringing, a);
      else
        loudest_retuned = std::max(loudest_retuned, a);
    }
    EXPECT_GT(quietest_ringing, 1e-3f) << int(c.voices);
    EXPECT_LT(loudest_retuned, 0.01f * quietest_ringing) << int(c.voices);
  }
}

TEST(StringEffect, ThreeVoicesToTwoEmptiesTheStringsAndKeepsTheirPitches) {
  // Notes 55, 62, 69 on strings 1, 2, 0. With two strings, string 3 % 2 = 1 plays on at the
  // played pitch; the others keep theirs. Only the filters' last states ring on, some 40 dB down.
  string_fx_rig r(3);
  for (float note : {55.0f, 62.0f, 69.0f})
    r.play(note, 100);
  const float ringing = rms(r.run(std::vector<float>(block * 20, 0.0f)));
  const float pitches[3] = {dsp_osc_pitch_increment(69.0f), dsp_osc_pitch_increment(69.0f),
                            dsp_osc_pitch_increment(62.0f)};
  r.record[metapatch_fx_string_resonator_param::voices] = 2;
  const std::vector<float> after = r.run(std::vector<float>(block * 200, 0.0f));
  EXPECT_EQ(r.fx().bank.voice_count, 2u);
  for (size_t k = 0; k < dsp_resonator_strings::voice_capacity; ++k)
    EXPECT_EQ(r.fx().bank.frequencies[k], pitches[k]) << k;
  EXPECT_GT(ringing, 0.01f);
  EXPECT_LT(rms(after), 0.03f * ringing);
}

TEST(StringEffect, DampingShortensTheRing) {
  // The bank's sustain is 1 - damping: damping 0 rings on, 127 dies within the second.
  const struct {
    uint8_t damping;
    double min_db, max_db;
  } cases[] = {{0, -1.0, 6.0}, {64, 10.0, 40.0}, {127, 40.0, 1000.0}};
  for (const auto& c : cases) {
    string_fx_rig r(1, c.damping);
    const std::vector<float> x = r.play(69.0f, 1200);
    const double loss = sound::to_db(rms(std::vector<float>(x.begin() + 4800, x.begin() + 9600)) /
                                     std::max(rms(std::vector<float>(x.begin() + 52800, x.begin() + 57600)), 1e-30f));
    EXPECT_GE(loss, c.min_db) << int(c.damping);
    EXPECT_LE(loss, c.max_db) << int(c.damping);
  }
}

// A string plucked by the oscillator at 440 Hz, ringing at full sustain; the fundamental's period
// in samples, read from the strongest component near 440 Hz after the glide-in.
double string_period(uint8_t structure) {
  namespace b = metapatch_osc_string_resonator_param;
  osc_rig r(metapatch_osc::string_resonator);
  r.record[b::structure] = structure;
  r.record[b::brightness] = 127;
  r.record[b::damping] = 0;
  r.record[b::position] = 64;
  const std::vector<float> x = r.render(1000, true);
  return 48000.0 / peak_hz(x, 400.0, 480.0, 0.25, 4800);
}

TEST(StringBank, PeriodAfterTheGlideIn) {
  // The loop closes at compensation x delay: 109 to 110 samples at 440 Hz.
  for (uint8_t structure : {0, 32, 64, 96})
    EXPECT_NEAR(string_period(structure), 48000.0 / 440.0, 1.0) << int(structure);
}

TEST(StringBank, DispersionNoiseShortensTheLoopAtFullStructure) {
  // The length noise is u - 1.5 with u in 0..2: centred on -0.5, not 0. Above structure 0.75 it
  // scales the read by (1 + 0.1 (4s - 3)^2 noise), so at structure 1 the loop runs about 5 %
  // short on average and the string sounds about half a semitone sharp (a zero-centred noise
  // would keep it at 109.4 samples).
  const double period = string_period(127);
  EXPECT_LT(period, 48000.0 / 440.0 - 2.0);
  EXPECT_GT(period, 48000.0 / 440.0 / std::pow(2.0, 1.0 / 12.0));
}

// One string of the bank, bright and ringing at full sustain, plucked by its burst at f cycles per
// sample, and plucked again once the first note's glide-in has settled; the second note from its
// burst on.
std::vector<float> second_pluck(float f, size_t samples) {
  dsp_random_seed(0x5791);
  std::vector<float> memory(dsp_resonator_strings::buffer_bytes / sizeof(float));
  auto bank = std::make_unique<dsp_resonator_strings>();
  bank->bind(reinterpret_cast<uint8_t*>(memory.data()));
  constexpr size_t first = 40;
  const size_t blocks = first + samples / block + 1;
  float silence[block] = {}, scratch[block], voice_out[block];
  std::vector<float> out(blocks * block);
  for (size_t b = 0; b < blocks; ++b)
    bank->process(silence, silence, scratch, voice_out, &out[b * block], block, f, 0.0f, 1.0f, 1.0f, 0.5f,
                  b == 0 || b == first ? 1.0f : 0.0f, 0);
  return std::vector<float>(out.begin() + first * block, out.begin() + first * block + samples);
}

TEST(StringBank, LoopLengthAcrossThePitchRangeAndAtItsClamps) {
  // The loop is 1/f samples long, 4 at least: every f from 0.25 up rings at 12 kHz. Below 47 Hz
  // the 1020-sample line runs slower than the rate and the output glides between its updates, so
  // no two samples in a row are equal.
  const struct {
    double hz;
    double period;
  } cases[] = {{20.0, 2400.0}, {30.0, 1600.0},  {100.0, 480.0},  {440.0, 48000.0 / 440.0}, {1000.0, 48.0},
               {6000.0, 8.0},  {12000.0, 4.0},  {14400.0, 4.0},  {21600.0, 4.0}};
  for (const auto& c : cases) {
    const std::vector<float> x = second_pluck(static_cast<float>(c.hz / 48000.0),
                                              std::max<size_t>(static_cast<size_t>(12.0 * c.period), 400));
    EXPECT_NEAR(48000.0 / sound::autocorrelation_hz(x, 8, 48000.0, 10.0), c.period, 0.35) << c.hz;
    if (c.hz < 47.0) {
      for (size_t i = 1; i < x.size(); ++i)
        ASSERT_NE(x[i], x[i - 1]) << c.hz << " at " << i;
    }
  }
}

// The string oscillator plucked at the top of the keyboard rings on its note: the loop's damping
// low-pass, whose cutoff there sits near half the rate, delays it by the low-pass's warped phase,
// which the read takes back (the analogue phase it used to take back left note 96 some 30 cents
// sharp).
TEST(StringBank, TopOctaveRingsOnItsNote) {
  namespace b = metapatch_osc_string_resonator_param;
  for (uint8_t brightness : {40, 64, 127})
    for (float note : {78.0f, 84.0f, 90.0f, 96.0f, 102.0f, 108.0f}) {
      osc_rig r(osc_string, note);
      r.record[b::structure] = 0;
      r.record[b::brightness] = brightness;
      r.record[b::damping] = 64;
      r.record[b::position] = 64;
      const std::vector<float> x = r.render(420, true);
      const double hz = sound::autocorrelation_hz(std::vector<float>(x.begin() + 20 * block, x.end()));
      EXPECT_NEAR(sound::cents(hz, 48000.0 * dsp_osc_pitch_increment(note)), 0.0, 1.5)
          << "note " << note << " brightness " << int(brightness);
    }
}

TEST(StringBank, SustainSetsTheDecay) {
  struct decay_case {
    uint8_t damping; // sustain = 1 - damping
    double min_db;
    double max_db;
  };
  const decay_case cases[] = {{0, -1.0, 3.0}, {127, 40.0, 1000.0}};
  for (const decay_case& c : cases) {
    osc_rig r(osc_string);
    r.record[metapatch_osc_string_resonator_param::damping] = c.damping;
    r.record[metapatch_osc_string_resonator_param::brightness] = 127;
    r.record[metapatch_osc_string_resonator_param::position] = 64;
    const std::vector<float> x = r.render(1200, true);
    const std::vector<float> early(x.begin() + 4800, x.begin() + 9600);
    const std::vector<float> late(x.begin() + 52800, x.begin() + 57600);
    const double loss = 20.0 * std::log10(rms(early) / std::max(rms(late), 1e-30f));
    EXPECT_GE(loss, c.min_db) << int(c.damping);
    EXPECT_LE(loss, c.max_db) << int(c.damping);
  }
}

TEST(ResonatorOscillators, SilentWithoutATrigger) {
  for (uint8_t ordinal : {osc_modal, osc_string}) {
    osc_rig r(ordinal);
    r.record[ordinal == osc_modal ? 10 : 9] = 26; // no lane
    for (float v : r.render(200))
      ASSERT_EQ(v, 0.0f) << int(ordinal);
  }
}

TEST(ResonatorOscillators, FirstPartialWithinHalfAPercentOfThePitch) {
  osc_rig r(osc_modal, 69.0f);
  for (uint8_t i = 4; i < 8; ++i)
    r.record[i] = 64;
  EXPECT_NEAR(peak_hz(r.render(500, true), 400.0, 480.0, 0.25), 440.0, 2.2);
}

TEST(ResonatorOscillators, VoiceCountChangeSilencesAtOnce) {
  for (uint8_t ordinal : {osc_modal, osc_string}) {
    osc_rig r(ordinal);
    const std::vector<float> ringing = r.render(20, true);
    EXPECT_GT(rms(ringing, 480), 1e-4f) << int(ordinal);
    r.record[8] = 3;
    for (float v : r.render(50))
      ASSERT_EQ(v, 0.0f) << int(ordinal);
  }
}

TEST(ResonatorOscillators, TriggerAtLevelZeroRotatesWithoutEnergy) {
  osc_rig r(osc_modal);
  r.record[metapatch_osc_modal_resonator_param::voices] = 3;
  r.param.level = 0.0f;
  for (float v : r.render(50, true))
    ASSERT_EQ(v, 0.0f);
  EXPECT_EQ(r.as<synth_dsp_osc_modal_resonator>().controls.counter, 1u);
}

} // namespace
