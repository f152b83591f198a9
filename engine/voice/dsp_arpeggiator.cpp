// The arpeggiator: clock and swing, pattern positions and the transposing repeats.

#include "engine/voice/dsp_arpeggiator.h"

#include "patch/dsp_random.h"
#include "patch/metapatch_modules.h"

#include <algorithm>
#include <cmath>

namespace {

namespace a = metapatch_general_arp_param;

// Plays a list of held notes one at a time. The settings function decodes patch bytes and slot
// modulation into step, gate, swing and pattern values; process runs the clock with such values
// and calls take_step whenever a step is due. take_step wraps the position, counts the transposing
// repeats and asks the pattern functions which list entry to play. Step, repeat, swing phase and
// the tick of the last step persist between calls, until a first note after silence restarts them.
constexpr uint8_t rate_trigger = synth_dsp_division_count; // the rates after the divisions
constexpr uint8_t enabled_latch = 2;
// Also serves as the invalid mode: settings clamp larger bytes to 15, for which the pattern length
// is 0.
constexpr uint8_t mode_count = 15;

} // namespace

// Must agree with dsp_arpeggiator_pattern_get, which expects p below this length. For four notes
// up_down has 6 positions (0 1 2 3 2 1), while up_and_down has 8 because both end notes sound
// twice.
uint64_t dsp_arpeggiator_pattern_length(dsp_arpeggiator_mode_t mode, uint64_t n) {
  if (mode >= mode_count)
    return 0;
  if (n < 2)
    return 1;
  switch (mode) {
  case dsp_arpeggiator_up_down:
  case dsp_arpeggiator_down_up:
  case dsp_arpeggiator_converge_diverge:
  case dsp_arpeggiator_thumb_up:
  case dsp_arpeggiator_pinky_up:
    return 2 * n - 2;
  case dsp_arpeggiator_up_and_down:
  case dsp_arpeggiator_down_and_up:
    return 2 * n;
  case dsp_arpeggiator_thumb_up_down:
  case dsp_arpeggiator_pinky_up_down:
    return 4 * n - 8;
  default:
    return n;
  }
}

namespace {

// Outer notes inwards: lowest, highest, second lowest, second highest, ...
uint64_t converge(uint64_t n, uint64_t p, const uint64_t* s) {
  // Five notes give sorted positions 0, 4, 1, 3, 2.
  return p % 2 == 0 ? s[p / 2] : s[n - 1 - p / 2];
}

} // namespace

uint64_t dsp_arpeggiator_pattern_get(dsp_arpeggiator_mode_t mode, uint64_t n, uint64_t p, const uint64_t* s,
                                     uint32_t random) {
  if (n < 2)
    return 0;
  switch (mode) {
  case dsp_arpeggiator_up:
    return s[p];
  case dsp_arpeggiator_down:
    return s[n - 1 - p];
  case dsp_arpeggiator_up_down:
    return p < n ? s[p] : s[2 * n - 2 - p];
  case dsp_arpeggiator_down_up:
    return p < n ? s[n - 1 - p] : s[p - n + 1];
  case dsp_arpeggiator_up_and_down:
    return p < n ? s[p] : s[2 * n - 1 - p];
  case dsp_arpeggiator_down_and_up:
    return p < n ? s[n - 1 - p] : s[p - n];
  case dsp_arpeggiator_converge:
    return converge(n, p, s);
  case dsp_arpeggiator_diverge:
    return converge(n, n - 1 - p, s);
  case dsp_arpeggiator_converge_diverge:
    return converge(n, p < n ? p : 2 * n - 2 - p, s);
  case dsp_arpeggiator_thumb_up:
    return p % 2 == 0 ? s[0] : s[p / 2 + 1];
  case dsp_arpeggiator_thumb_up_down:
    if (p % 2 == 0)
      return s[0];
    // Odd positions climb from the second note to the top and back down. Four notes give 0 1 0 2 0
    // 3 0 2.
    return p / 2 < n - 1 ? s[p / 2 + 1] : s[2 * n - 3 - p / 2];
  case dsp_arpeggiator_pinky_up:
    return p % 2 == 1 ? s[n - 1] : s[p / 2];
  case dsp_arpeggiator_pinky_up_down:
    if (p % 2 == 1)
      return s[n - 1];
    return p / 2 < n - 1 ? s[p / 2] : s[2 * n - 4 - p / 2];
  case dsp_arpeggiator_order:
    // Returns the position itself, bypassing the sorted indices, so notes play in list order.
    return p;
  case dsp_arpeggiator_random:
    return random < n ? random : random % n;
  default:
    return 0;
  }
}

bool dsp_arpeggiator::process(const uint8_t* notes, const uint8_t* velocities, uint64_t count, uint32_t tick,
                              dsp_arpeggiator_mode_t mode, uint32_t step_ticks, uint32_t gate_ticks,
                              uint64_t repeats, int8_t distance, int offset, float swing) {
  // The cap matches the size of the index array in take_step.
  const uint64_t n = std::min<uint64_t>(count, dsp_arpeggiator_max_notes);
  bool stepped = false;
  if (n > 0 && !running) {
    *this = dsp_arpeggiator{};
    running = true;
    mark = tick;
    take_step(notes, velocities, n, mode, repeats, distance, offset);
    stepped = true;
  } else if (n > 0) {
    // Step lengths alternate between 2 swing and 2 - 2 swing times the step, the former first.
    const float sw = std::isfinite(swing) ? std::clamp(swing, 0.0f, 1.0f) : 0.5f;
    // With swing 0.75 and a step of 24 ticks, s is -0.5 and then 0.5, so the lengths are 36 and 12
    // and a pair still lasts 48.
    const float s = swing_phase ? 2.0f * sw - 1.0f : 1.0f - 2.0f * sw;
    const uint32_t length = static_cast<uint32_t>(static_cast<int64_t>(static_cast<float>(step_ticks) * (1.0f - s)));
    // Unsigned subtraction keeps the elapsed time right when the tick counter wraps. At most one
    // step is taken per call, and a late one is not made up, since the mark moves to the current
    // tick.
    if (length <= tick - mark) {
      ++step;
      swing_phase = !swing_phase;
      mark = tick;
      take_step(notes, velocities, n, mode, repeats, distance, offset);
      stepped = true;
    }
  } else {
    // Clearing this makes the next note start the pattern afresh with an immediate step.
    running = false;
    gate = false;
  }
  if (running && n > 0)
    gate = tick - mark <= gate_ticks;
  has_notes = count != 0;
  return stepped;
}

void dsp_arpeggiator::take_step(const uint8_t* notes, const uint8_t* velocities, uint64_t n,
                                dsp_arpeggiator_mode_t mode, uint64_t repeats, int8_t distance, int offset) {
  if (!notes || !velocities)
    return;
  const uint64_t length = dsp_arpeggiator_pattern_length(mode, n);
  if (length == 0) {
    repeat = 0;
    step = 0;
    return;
  }
  // Also catches a pattern that shrank because keys were released. With repeats = 3 the counter
  // runs 0, 1, 2, 0; with 0 or 1 it stays at 0.
  if (step >= length) {
    step = 0;
    repeat = repeat + 1 >= repeats ? 0 : repeat + 1;
  }
  const int64_t shifted = static_cast<int64_t>(step) + offset;
  const int64_t len = static_cast<int64_t>(length);
  // The second modulo brings negative offsets into range: step 0 with offset -1 and length 6 gives
  // 5.
  const uint64_t p = static_cast<uint64_t>(((shifted % len) + len) % len);

  // List indices by ascending note; a stable insertion sort keeps equal notes in list order.
  uint64_t sorted[dsp_arpeggiator_max_notes];
  for (uint64_t i = 0; i < n; ++i) {
    uint64_t j = i;
    while (j > 0 && notes[sorted[j - 1]] > notes[i]) {
      sorted[j] = sorted[j - 1];
      --j;
    }
    // Notes 64, 60, 67 give the indices 1, 0, 2.
    sorted[j] = i;
  }

  const uint64_t i = dsp_arpeggiator_pattern_get(mode, n, p, sorted, dsp_random() >> 16);
  const int64_t shifted_note = static_cast<int64_t>(notes[i]) + static_cast<int64_t>(distance) * static_cast<int64_t>(repeat);
  // Computed in 64 bits and clamped, so far transpositions stop at 0 or 127 rather than wrapping.
  note = static_cast<uint8_t>(std::clamp<int64_t>(shifted_note, 0, 127));
  velocity = velocities[i];
}

dsp_arpeggiator_settings_t dsp_arpeggiator_settings(const uint8_t* arp, const synth_dsp_slot_table_t* slots) {
  dsp_arpeggiator_settings_t s{};
  s.mode = static_cast<dsp_arpeggiator_mode_t>(std::min<uint8_t>(arp[a::mode], mode_count));
  // Guards the division table below. Triggered rates leave both tick counts at 0, and a step of 0
  // passed to process would step on every call.
  s.triggered = arp[a::rate] >= rate_trigger;
  if (!s.triggered) {
    const float g = synth_dsp_param_value(arp[a::gate], slots);
    // 32 gives half a step and 64 a whole one; the top value jumps to two steps.
    const float gate = g < 127.0f ? g / 64.0f : 2.0f;
    s.step_ticks = synth_dsp_division_ticks[arp[a::rate]];
    s.gate_ticks = static_cast<uint32_t>(static_cast<float>(s.step_ticks) * gate);
  }
  s.swing = synth_dsp_unipolar_byte(arp[a::swing], slots);
  s.repeats = arp[a::repeats];
  s.distance = static_cast<int8_t>(static_cast<int>(synth_dsp_param_value(arp[a::distance], slots)) - 64);
  const float o = synth_dsp_param_value(arp[a::offset], slots);
  // 0 gives -8 and 64 gives 0. The cast truncates toward zero, so the top value needs its own case
  // to reach 8.
  s.offset = o < 127.0f ? static_cast<int>(o / 8.0f - 8.0f) : 8;
  s.latch = arp[a::enabled] == enabled_latch;
  return s;
}
