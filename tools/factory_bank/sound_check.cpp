/*
 * Plays a patch through an audition engine, measures what comes out and turns the figures into
 * worded failures. render_checks produces the segments, measure_sound reduces them to figures,
 * sound_failures holds these against the limits, and failure_table sums up the failures of many
 * patches. Apart from the touch strokes, the segments of a patch share one warmed engine, so the
 * order in which they are played is part of the result, and play lets the voices fall silent
 * before the next segment begins. Notes that two checks have in common are rendered once and
 * copied.
 */
#include "tools/factory_bank/sound_check.h"

#include "tests/support/sound_measure.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>

namespace factory_bank {

namespace {

constexpr uint8_t warm_notes[] = {48, 52, 55, 60}; // as many voices as the chord takes
constexpr double warm_hold_ms = 300.0;
// The step of the search for silence, and so the resolution of a measured tail: a block is counted
// as one millisecond throughout, which makes this 10 ms.
constexpr size_t release_step_blocks = 10;
// The output must stay quiet for this long before a tail counts as over, so that a shorter gap, as
// between two echoes, does not end it early.
constexpr double silence_span_ms = 100.0;
// A voice frees itself 200 ms after its output has become silent.
constexpr size_t voice_free_blocks = 300;
// The pitch is read over the held note's settled middle, past attacks and glides: the median of
// short windows, so that a vibrato reads as its centre and a stray window as nothing.
constexpr double pitch_from_ms = 250.0;
constexpr double pitch_to_ms = 750.0;
constexpr double pitch_window_ms = 100.0;
constexpr double pitch_hop_ms = 50.0;
constexpr double lowest_pitch_hz = 20.0;
// Down to an octave under the played note at the bottom of the keyboard (a declared sub-octave),
// over windows of two periods of the lowest pitch sought.
constexpr double sub_octave_margin = 0.75;

size_t samples_of(double ms) { return static_cast<size_t>(std::lround(ms * sample_rate / 1000.0)); }

// The louder channel decides, so a sound panned to one side still counts as sounding.
double peak_from(const stereo_t& audio, size_t from) {
  return std::max(sound::peak(audio.left, from), sound::peak(audio.right, from));
}

// Notes pressed together at `velocity` and held; then, when `released`, their release until silence
// and the voices' freeing, so that the next segment starts as the first did.
segment_t play(audition_engine& engine, const patch_t& patch, const std::vector<uint8_t>& notes, double hold_ms,
               uint8_t velocity = audition_velocity, bool released = true) {
  segment_t s;
  s.notes = notes;
  for (const uint8_t note : notes)
    engine.note_on(note, velocity);
  engine.run(patch, static_cast<size_t>(std::lround(hold_ms)), s.audio);
  s.held_samples = s.audio.left.size();
  // Without a release the notes are still down, so the engine must not be used for another
  // segment, and tail_ms keeps its initial value.
  if (!released)
    return s;
  for (const uint8_t note : notes)
    engine.note_off(note);
  const size_t span = samples_of(silence_span_ms);
  // Checked every 10 ms, once a whole span of release exists to look back on. The quiet span is
  // then taken off the time: if the output falls silent 230 ms after the release, the test first
  // passes at 330 ms and the tail is 230 ms. If the limit is reached first, tail_ms is left at its
  // initial value, and a negative one is what sound_failures reports as a tail that does not end.
  for (double released_ms = 0.0; released_ms < release_limit_ms;) {
    engine.run(patch, release_step_blocks, s.audio);
    released_ms += static_cast<double>(release_step_blocks);
    if (released_ms >= silence_span_ms && to_db(peak_from(s.audio, s.audio.left.size() - span)) < silence_db) {
      s.tail_ms = released_ms - silence_span_ms;
      break;
    }
  }
  // The wait for the voices goes into a buffer of its own, so that it adds nothing to the
  // segment's audio or its figures. It advances one block at a time to stop as soon as the voices
  // are free, and gives up after voice_free_blocks.
  stereo_t rest;
  for (size_t b = 0; b < voice_free_blocks && !engine.voices_free(); ++b)
    engine.run(patch, 1, rest);
  return s;
}

// The engine's first block, then the warm chord played and released.
void warm(audition_engine& engine, const patch_t& patch) {
  // The engine must be started before a note is sent to it; no notes and zero blocks are asked for
  // here.
  engine.start(patch, {}, 0);
  play(engine, patch, {std::begin(warm_notes), std::end(warm_notes)}, warm_hold_ms);
}

// The touch note held at `velocity` in an engine of its own, warmed as the check's: the soft and the
// hard stroke meet the same state (the random pool, free-running modulators), so that only their
// velocity tells them apart.
segment_t touch(const patch_t& patch, uint8_t velocity) {
  audition_engine engine;
  warm(engine, patch);
  // Left unreleased, since only the held part is compared and the engine is dropped on return.
  return play(engine, patch, {touch_note}, touch_hold_ms, velocity, false);
}

// Equal temperament from A4 = note 69: note 60 gives 440 * 2^(-9/12), about 261.6 Hz. The
// subtraction is done in int, so notes below 69 give a negative exponent and do not wrap.
double note_hz(uint8_t note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

// The single note's index in check_notes, or none.
std::optional<size_t> single_of(uint8_t note) {
  const auto* found = std::find(std::begin(check_notes), std::end(check_notes), note);
  if (found == std::end(check_notes))
    return std::nullopt;
  return static_cast<size_t>(found - std::begin(check_notes));
}

// The loudest window of a segment's held part.
double held_loudest_db(const segment_t& s, double window_ms) {
  // measure_level takes a whole stereo_t, so the held part is copied out; a release, where there
  // is one, cannot then supply the loudest window.
  stereo_t held;
  held.left.assign(s.audio.left.begin(), s.audio.left.begin() + std::ptrdiff_t(s.held_samples));
  held.right.assign(s.audio.right.begin(), s.audio.right.begin() + std::ptrdiff_t(s.held_samples));
  return measure_level(held, window_ms).loudest_rms_db;
}

} // namespace

bool is_polyphonic(const category_t& category) { return std::strcmp(category.polyphony_mode, "poly") == 0; }

std::vector<uint8_t> audition_notes(const category_t& category, const recipe_t* recipe) {
  // Zero in a recipe means that it sets no note of its own, and the category's notes apply. The
  // recipe may be null.
  if (recipe && recipe->audition_note != 0)
    return {recipe->audition_note};
  return category.audition;
}

std::vector<uint8_t> chord_notes(const category_t& category, const recipe_t* recipe) {
  if (!is_polyphonic(category))
    return {};
  // The chord is built on the first audition note, so a polyphonic category needs at least one. A
  // recipe's own audition note moves the chord with it.
  const uint8_t root = audition_notes(category, recipe).front();
  std::vector<uint8_t> chord;
  for (const uint8_t offset : chord_offsets)
    chord.push_back(static_cast<uint8_t>(root + offset));
  return chord;
}

// The notes of a sweep in rising order, without duplicates, cut to the part of the keyboard where
// the patch declares a pitch. Both ends of that range are included even when they are off the
// grid: a grid of 48, 54, 60 and a range of 50 to 60 give 50, 54, 60.
std::vector<uint8_t> sweep_notes(sweep_t sweep, const pitch_plan_t& pitch) {
  std::vector<uint8_t> grid;
  if (sweep == sweep_t::coarse)
    grid.assign(std::begin(coarse_sweep_notes), std::end(coarse_sweep_notes));
  if (sweep == sweep_t::fine)
    for (unsigned note = sweep_lowest; note <= sweep_highest; note += fine_sweep_step)
      grid.push_back(static_cast<uint8_t>(note));
  const uint8_t lowest = std::max(sweep_lowest, pitch.lowest), highest = std::min(sweep_highest, pitch.highest);
  // An empty grid is how sweep_t::none arrives here; a declared range wholly outside the sweep's
  // limits also yields no notes.
  if (grid.empty() || lowest > highest)
    return {};
  std::vector<uint8_t> notes = {lowest};
  // Strictly between the ends, which are added separately, so that an end lying on the grid is not
  // played twice.
  for (const uint8_t note : grid)
    if (note > lowest && note < highest)
      notes.push_back(note);
  // A range of a single note has been entered already as the lowest.
  if (highest > lowest)
    notes.push_back(highest);
  return notes;
}

// The fine grid and the two ends of a declared range.
static_assert((sweep_highest - sweep_lowest) / fine_sweep_step + 3 <= sweep_capacity);

sound_render_t render_checks(const patch_t& patch, const category_t& category, const recipe_t* recipe,
                             sweep_t sweep) {
  audition_engine engine;
  warm(engine, patch);
  sound_render_t r;
  const std::vector<uint8_t> audition = audition_notes(category, recipe);
  r.audition = play(engine, patch, audition, audition_hold_ms);
  // When the audition is just this one note its segment is reused, so that single was held for
  // audition_hold_ms and not for single_hold_ms. An audition of several notes matches none of
  // them.
  for (const uint8_t note : check_notes)
    r.singles.push_back(audition == std::vector<uint8_t>{note} ? r.audition
                                                              : play(engine, patch, {note}, single_hold_ms));
  r.triad = play(engine, patch, {std::begin(triad_notes), std::end(triad_notes)}, triad_hold_ms);
  const std::vector<uint8_t> chord = chord_notes(category, recipe);
  if (!chord.empty())
    r.chord = play(engine, patch, chord, chord_hold_ms);
  // Without a sweep the touch strokes are skipped too: soft and hard stay empty, which
  // measure_sound reads as no touch check.
  if (sweep == sweep_t::none)
    return r;
  // The coarse sweep's notes first, so that a finer sweep renders them as the coarse one does and
  // finds at least what it finds.
  const pitch_plan_t pitch = recipe ? recipe->pitch : pitch_plan_t{};
  std::vector<uint8_t> order = sweep_notes(sweep_t::coarse, pitch);
  for (const uint8_t note : sweep_notes(sweep, pitch))
    if (std::find(order.begin(), order.end(), note) == order.end())
      order.push_back(note);
  for (const uint8_t note : order) {
    // A sweep note that is also a check note takes the segment rendered above, so both report the
    // same figures.
    const std::optional<size_t> single = single_of(note);
    r.sweep.push_back(single ? r.singles[*single] : play(engine, patch, {note}, single_hold_ms));
  }
  // Back to key order after the coarse-first rendering, since sound_failures compares each entry
  // with the one before it.
  std::sort(r.sweep.begin(), r.sweep.end(),
            [](const segment_t& a, const segment_t& b) { return a.notes.front() < b.notes.front(); });
  r.soft = touch(patch, soft_velocity);
  r.hard = touch(patch, hard_velocity);
  return r;
}

// The peak and the loudest window are read over the whole segment, release included, but the
// offset and the pitch over the held part only. The notes must not be empty when the pitch is
// wanted, as the first one is its reference.
segment_figures_t measure_segment(const segment_t& s, double window_ms, bool with_pitch) {
  segment_figures_t f;
  f.finite = sound::all_finite(s.audio.left) && sound::all_finite(s.audio.right);
  const level_t level = measure_level(s.audio, window_ms);
  f.peak_db = level.peak_db;
  f.loudest_db = level.loudest_rms_db;
  f.tail_ms = s.tail_ms;
  const std::vector<float> held_left(s.audio.left.begin(), s.audio.left.begin() + std::ptrdiff_t(s.held_samples));
  const std::vector<float> held_right(s.audio.right.begin(), s.audio.right.begin() + std::ptrdiff_t(s.held_samples));
  // The worse channel counts, and by its size: an offset below zero is as bad as one above.
  f.dc_db = to_db(std::max(std::fabs(sound::dc(held_left)), std::fabs(sound::dc(held_right))));
  if (with_pitch && f.finite) {
    // The search goes down to 20 Hz unless three quarters of the note's lower octave is deeper
    // still. Note 60 gives about 98 Hz, so 20 Hz holds; note 24, at 32.7 Hz, gives about 12.3 Hz,
    // and its window grows to two periods of that, with a few samples to spare. The longer window
    // applies up to note 32.
    const double lowest_hz = std::min(lowest_pitch_hz, sub_octave_margin * note_hz(s.notes.front()) / 2.0);
    const size_t window = lowest_hz < lowest_pitch_hz ? 2 * (static_cast<size_t>(sample_rate / lowest_hz) + 2)
                                                      : samples_of(pitch_window_ms);
    const size_t to = std::min(samples_of(pitch_to_ms), s.held_samples);
    std::vector<double> cents;
    size_t windows = 0;
    // Windows of 100 ms every 50 ms between 250 and 750 ms make nine; a shorter hold makes fewer,
    // and one too short for a single window leaves the pitch unread.
    for (size_t from = samples_of(pitch_from_ms); from + window <= to; from += samples_of(pitch_hop_ms), ++windows) {
      std::vector<float> x(window);
      for (size_t i = 0; i < window; ++i)
        x[i] = 0.5f * (s.audio.left[from + i] + s.audio.right[from + i]);
      const double hz = sound::autocorrelation_hz(x, 0, sample_rate, lowest_hz);
      if (hz > 0.0 && std::isfinite(hz))
        cents.push_back(sound::cents(hz, note_hz(s.notes.front())));
    }
    // More than half of the windows must give a reading, five of nine, or pitch_cents keeps its
    // initial value; a few chance periods in a noise do not make a pitch. For an even number of
    // readings the upper of the middle two is taken.
    if (windows > 0 && 2 * cents.size() > windows) {
      std::nth_element(cents.begin(), cents.begin() + std::ptrdiff_t(cents.size() / 2), cents.end());
      f.pitch_cents = cents[cents.size() / 2];
    }
  }
  return f;
}

// Expects a single for each entry of f.singles, in the order of check_notes; at() throws if one is
// missing.
sound_figures_t measure_sound(const sound_render_t& r, const category_t& category) {
  sound_figures_t f;
  f.audition = measure_segment(r.audition, category.window_ms, false);
  for (size_t i = 0; i < f.singles.size(); ++i)
    f.singles[i] = measure_segment(r.singles.at(i), note_60_window_ms, category.pitched);
  f.triad = measure_segment(r.triad, note_60_window_ms, false);
  f.has_chord = !r.chord.notes.empty();
  if (f.has_chord)
    f.chord = measure_segment(r.chord, category.window_ms, false);
  // The figures live in an array of fixed size, so swept tells how many entries are filled, and
  // sound_failures reads no further.
  f.swept = std::min(r.sweep.size(), sweep_capacity);
  for (size_t i = 0; i < f.swept; ++i)
    f.sweep[i] = {r.sweep[i].notes.front(), measure_segment(r.sweep[i], note_60_window_ms, category.pitched)};
  f.has_touch = !r.soft.notes.empty();
  if (f.has_touch) {
    f.soft_db = held_loudest_db(r.soft, touch_window_ms);
    f.hard_db = held_loudest_db(r.hard, touch_window_ms);
    f.touch_finite = sound::all_finite(r.soft.audio.left) && sound::all_finite(r.soft.audio.right) &&
                     sound::all_finite(r.hard.audio.left) && sound::all_finite(r.hard.audio.right);
  }
  return f;
}

std::vector<failure_t> sound_failures(const sound_figures_t& f, const category_t& category, const recipe_t& recipe) {
  std::vector<failure_t> out;
  char text[160];
  // Takes its wording from the shared buffer, so text must be written just before each call; the
  // string is copied into the failure, and the buffer can be used again.
  auto fail = [&](check_t check) { out.push_back({check, text}); };
  // The checks that hold for whatever was played. They are independent, so one segment can report
  // several failures; the peak limit is passed in because the chord has its own.
  auto common = [&](const segment_figures_t& s, const char* what, double peak_limit) {
    if (!s.finite) {
      std::snprintf(text, sizeof(text), "%s: not finite", what);
      fail(check_t::finite);
    }
    if (s.peak_db > peak_limit) {
      std::snprintf(text, sizeof(text), "%s: peak %+.1f dBFS", what, s.peak_db);
      fail(check_t::peak);
    }
    if (s.dc_db >= dc_limit_db) {
      std::snprintf(text, sizeof(text), "%s: DC %.1f dBFS", what, s.dc_db);
      fail(check_t::dc);
    }
    if (s.tail_ms < 0.0) {
      std::snprintf(text, sizeof(text), "%s: still above %.0f dBFS 10 s after release", what, silence_db);
      fail(check_t::tail);
    }
  };
  common(f.audition, "audition", peak_limit_db);
  if (std::fabs(f.audition.loudest_db - target_rms_db) > rms_tolerance_db) {
    std::snprintf(text, sizeof(text), "audition: loudest %.1f dBFS", f.audition.loudest_db);
    fail(check_t::level);
  }
  const pitch_plan_t& pitch = recipe.pitch;
  // A note's own criteria: those of every segment, and a pitched patch's pitch within its range.
  auto note_checks = [&](uint8_t note, const segment_figures_t& s) {
    char what[16];
    std::snprintf(what, sizeof(what), "note %u", note);
    common(s, what, peak_limit_db);
    const bool in_range = note >= pitch.lowest && note <= pitch.highest;
    // The reading is in cents from the played key, so a declared interval of 12 expects 1200. The
    // test is written as "not within tolerance" because a NaN compares false with everything: a
    // missing pitch then fails instead of slipping through.
    if (category.pitched && pitch.pitched && in_range &&
        !(std::fabs(s.pitch_cents - 100.0 * pitch.interval) <= pitch_tolerance_cents)) {
      if (std::isnan(s.pitch_cents))
        std::snprintf(text, sizeof(text), "note %u: no pitch", note);
      else
        std::snprintf(text, sizeof(text), "note %u: pitch %+.0f cents", note, s.pitch_cents);
      fail(check_t::pitch);
    }
  };
  const auto swept_begin = f.sweep.begin(), swept_end = f.sweep.begin() + std::ptrdiff_t(f.swept);
  for (size_t i = 0; i < f.singles.size(); ++i) {
    const segment_figures_t& s = f.singles[i];
    const uint8_t note = check_notes[i];
    // A single note the sweep plays is reported with the sweep, in the order of the keys.
    if (std::none_of(swept_begin, swept_end, [&](const swept_note_t& n) { return n.note == note; }))
      note_checks(note, s);
    // The loudness of middle C has a floor set by the category and a ceiling common to all, and is
    // checked here whether or not the sweep has reported the note.
    if (note == 60 && (s.loudest_db < category.note_60_floor_db || s.loudest_db > note_60_ceiling_db)) {
      std::snprintf(text, sizeof(text), "note 60: loudest %.1f dBFS", s.loudest_db);
      fail(check_t::loudness);
    }
  }
  common(f.triad, "triad", peak_limit_db);
  if (f.has_chord)
    common(f.chord, "chord", chord_peak_limit_db);
  // Jumps between neighbours, and between the coarse sweep's neighbours within a finer sweep, so that
  // a finer sweep finds at least what the coarse one finds.
  const std::vector<uint8_t> coarse = sweep_notes(sweep_t::coarse, pitch);
  const auto in_coarse = [&](uint8_t note) { return std::find(coarse.begin(), coarse.end(), note) != coarse.end(); };
  // The last note met that belongs to the coarse grid. If the coarse grid has 48 and 60 and the
  // finer one adds 54, note 60 is compared with 54 and with 48: two steps that each pass may still
  // add up to a jump.
  const swept_note_t* coarse_below = nullptr;
  for (size_t i = 0; i < f.swept; ++i) {
    const swept_note_t& n = f.sweep[i];
    note_checks(n.note, n.figures);
    std::vector<const swept_note_t*> neighbours;
    if (i > 0)
      neighbours.push_back(&f.sweep[i - 1]);
    if (in_coarse(n.note)) {
      // When the coarse neighbour is also the previous entry it is already listed, and a second
      // comparison would report the same jump twice.
      if (coarse_below && (i == 0 || coarse_below != &f.sweep[i - 1]))
        neighbours.push_back(coarse_below);
      coarse_below = &n;
    }
    for (const swept_note_t* below : neighbours) {
      // A difference equal to the limit passes. A NaN level does not satisfy the comparison, so it
      // goes on to be reported.
      if (std::fabs(n.figures.loudest_db - below->figures.loudest_db) <= jump_limit_db)
        continue;
      std::snprintf(text, sizeof(text), "notes %u to %u: loudest %.1f to %.1f dBFS", below->note, n.note,
                    below->figures.loudest_db, n.figures.loudest_db);
      fail(check_t::jump);
    }
  }
  if (f.has_touch && !f.touch_finite) {
    std::snprintf(text, sizeof(text), "touch: not finite");
    fail(check_t::finite);
  }
  // A recipe that gives a reason for having no touch is excused from the level difference only,
  // not from the finite check above. The negated comparison makes a NaN difference fail.
  if (f.has_touch && !recipe.touchless_reason && !(f.hard_db - f.soft_db >= touch_min_db)) {
    std::snprintf(text, sizeof(text), "note %u: velocity %u %+.1f dB over %u", touch_note, hard_velocity,
                  f.hard_db - f.soft_db, soft_velocity);
    fail(check_t::touch);
  }
  return out;
}

// One line for each failing patch, then a closing line with the totals by check. Passing patches
// get no line but count in the total.
std::string failure_table(const std::vector<checked_patch_t>& patches) {
  std::string out;
  size_t count[check_count] = {};
  size_t failing = 0;
  for (const checked_patch_t& p : patches) {
    if (p.failures.empty())
      continue;
    ++failing;
    bool seen[check_count] = {};
    char head[40];
    // Slots are counted from zero inside and shown from one.
    std::snprintf(head, sizeof(head), "%4zu %-16s", p.slot + 1, p.name.c_str());
    out += head;
    for (const failure_t& f : p.failures) {
      const auto c = static_cast<size_t>(f.check);
      // The totals count patches, not failures: a patch with three notes off pitch adds one to the
      // pitch count, though all three are listed on its line.
      count[c] += seen[c] ? 0 : 1;
      seen[c] = true;
      out += "  " + f.what + ";";
    }
    out += "\n";
  }
  char line[64];
  std::snprintf(line, sizeof(line), "%zu of %zu patches fail:", failing, patches.size());
  out += line;
  // The check's number serves as the index here and above, so check_names must keep the order of
  // check_t.
  for (size_t c = 0; c < check_count; ++c) {
    std::snprintf(line, sizeof(line), " %s %zu", check_names[c], count[c]);
    out += line;
  }
  return out + "\n";
}

} // namespace factory_bank
