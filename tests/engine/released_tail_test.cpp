// Every oscillator model and every effect alone in the default patch, played high and released: its
// tail ends in exact zeros, so that the renderer frees the voice with nothing cut off. The
// fixed-point percussion models used to keep a limit cycle or a constant for ever (Crack Snare held
// a 2 kHz tone at -62 dBFS at note 96), the cross-folder gave silence its curve's constant, and the
// state-variable and ladder filters froze near 1e-38 under flush-to-zero. The models whose float
// tails take longer than the bound are held to the renderer's silence test instead.

#include "tests/engine/factory_patch.h"
#include "tests/engine/voice_fixture.h"
#include "tests/support/build_speed.h"

#include "engine/poly/synth_poly_renderer.h"
#include "patch/dsp_random.h"
#include "patch/metapatch_modules.h"
#include "patch/patch_transaction.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using namespace voice_test;
using sound::peak;
namespace o = metapatch_osc;
namespace f = metapatch_fx;

// Every note from 84 up; three of them in the slow builds.
constexpr uint8_t note_step = slow_build ? 21 : 1;
constexpr size_t hit_ms = 100;
constexpr size_t bound_ms = 10000; // from the release: the factory bank's limit
constexpr size_t silence_ms = synth_poly_renderer::silence_ms;

// How a tail must end. `exact`: the voice's output falls to exact zeros and holds them until the
// renderer frees the voice. `freed`: the renderer's silence test frees the voice; the float tails
// below it are left to decay on their own.
enum class ending { exact, freed };

struct tail_case {
  std::string name;
  patch_t patch;
  ending end;
  const char* why = ""; // a float tail's reason
};

// Kinds whose float tail does not reach exact zeros within the bound, and why.
struct float_tail {
  uint8_t section, kind;
  const char* why;
};

const float_tail float_tails[] = {
    {patch_section_osc, o::strike, "its filters freeze near 1e-37 under flush-to-zero"},
    {patch_section_osc, o::corroboree, "it freezes near 1e-38 under flush-to-zero"},
    {patch_section_osc, o::modal_resonator, "the modal bank falls below -190 dBFS, then freezes near 1e-37"},
    {patch_section_osc, o::string_resonator, "the string bank takes 20 s and more, and may cycle near 1e-38"},
    {patch_section_fx, f::modal_resonator, "the modal bank falls below -190 dBFS, then freezes near 1e-37"},
    {patch_section_fx, f::string_resonator, "the string bank takes 20 s and more, and may cycle near 3e-38"},
    {patch_section_fx, f::snare_drum, "the rattle line loses 1.7 dB/s: below -120 dBFS after 6 s"},
    {patch_section_fx, f::delay, "the feedback reaches flush-to-zero 30 s after the release"},
    {patch_section_fx, f::delay_sync, "the feedback reaches flush-to-zero 30 s after the release"},
    {patch_section_fx, f::pingpong_delay, "the feedback reaches flush-to-zero 30 s after the release"},
    {patch_section_fx, f::pingpong_delay_sync, "the feedback reaches flush-to-zero 30 s after the release"},
    {patch_section_fx, f::reverb, "the reverb reaches flush-to-zero 20 s after the release"},
};

// The default patch with the kind in its first slot of `section` and without its reverb send, so
// that the kind is alone in the voice; named after the kind's catalogue key.
tail_case alone(uint8_t section, uint8_t kind) {
  tail_case c{"", patch_default(), ending::exact};
  for (const float_tail& t : float_tails)
    if (t.section == section && t.kind == kind)
      c = {"", c.patch, ending::freed, t.why};
  *patch_param(c.patch.data, {patch_section_general, metapatch_general::reverb, metapatch_general_reverb_param::send}) =
      0;
  patch_update_t update;
  const metapatch_param_coords_t at = {section, 0, 0};
  metapatch_set_param_value(c.patch.data, &at, kind, update);
  c.name = metapatch_module(c.patch.data, {section, 0})->key;
  return c;
}

std::vector<tail_case> tail_cases() {
  std::vector<tail_case> cases;
  for (uint8_t kind = o::none + 1; kind <= o::replicant; ++kind)
    cases.push_back(alone(patch_section_osc, kind));
  for (uint8_t kind = f::none + 1; kind <= f::granular_processor; ++kind)
    cases.push_back(alone(patch_section_fx, kind));
  cases.push_back({"the default patch", patch_default(), ending::freed, "the reverb"});
  // Two SNAR models an octave and more below the note.
  cases.push_back({"Crack Snare", factory_patch("Crack Snare"), ending::freed, "the reverb"});
  return cases;
}

bool zeros(const float* x) {
  return std::all_of(x, x + block, [](float v) { return v == 0.0f; });
}

// Whether the released voice's tail ends as `end` asks within the bound and stays so until the
// renderer would free the voice; `last` gets the peak of the last block run.
bool ends_within_bound(voice_rig& r, ending end, float& last) {
  size_t quiet = 0;
  for (size_t b = 0; b < bound_ms + silence_ms + 1 && quiet <= silence_ms; ++b) {
    r.run();
    const bool ended = end == ending::exact ? zeros(r.out_left) && zeros(r.out_right)
                                            : !synth_poly_renderer::is_heard(r.out_left, r.out_right);
    quiet = ended ? quiet + 1 : 0;
    last = std::fmax(peak(r.out_left, block), peak(r.out_right, block));
  }
  return quiet > silence_ms;
}

TEST(ReleasedTail, EveryModelAndEffectAloneEndsAndFreesItsVoice) {
  for (const tail_case& c : tail_cases()) {
    dsp_random_seed(1);
    voice_rig r;
    r.patch = c.patch;
    r.master = synth_poly_renderer::master_gain(1.0f); // the loudest a voice is played
    r.reset();
    std::string late;
    for (unsigned note = 84; note <= 127; note += note_step) {
      r.input.chord.count = 0; // each note a chord of its own
      r.press(static_cast<uint8_t>(note), 100);
      r.render(hit_ms);
      r.release_all();
      float last = 0.0f;
      if (!ends_within_bound(r, c.end, last)) {
        char text[64];
        std::snprintf(text, sizeof text, " %u (%.1f dBFS)", note, sound::to_db(last));
        late += text;
      }
    }
    const std::string tail = c.end == ending::exact ? "" : std::string(" (float tail: ") + c.why + ")";
    EXPECT_TRUE(late.empty()) << c.name << tail << ": still sounding 10 s after the release at notes" << late;
  }
}

} // namespace
