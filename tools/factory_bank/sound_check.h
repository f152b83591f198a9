#pragma once
// The bank's sound check: a patch played as a new instance plays it once its voices are warm (a
// chord played and released first, so that no voice is heard in its muted first blocks or while its
// volume ramps in), then its audition, notes 36, 60 and 84 held 1 s, the triad 48/52/55 held 2 s
// and, for a polyphonic category, the four-note chord, each followed by its release until the
// output has fallen silent. One render gives all of a patch's figures: the generator trims the
// volume on them and prints them, the tests hold the committed bank to them.
//
// The check then follows the keyboard: the same render goes on with a sweep of the patch's range,
// each note held and released as notes 36, 60 and 84 are (theirs among the sweep's); and note 60 is
// struck softly and hard, each time on warm voices of an engine of its own, for the touch.

#include "patch/patch.h"
#include "tools/factory_bank/audition.h"
#include "tools/factory_bank/categories.h"

#include <array>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

namespace factory_bank {

// The audition: the category's notes (or the recipe's), at velocity 100, held 2 s; its loudest
// window is trimmed to the target, its peak and a polyphonic patch's four-note chord below full scale.
inline constexpr double target_rms_db = -18.0;
inline constexpr double rms_tolerance_db = 3.0;
inline constexpr double peak_limit_db = -1.0;
inline constexpr double chord_peak_limit_db = 0.0;
inline constexpr double audition_hold_ms = 2000.0;
inline constexpr uint8_t audition_velocity = 100;
inline constexpr uint8_t chord_offsets[] = {0, 4, 7, 12}; // the four-note chord over the audition note
inline constexpr double chord_hold_ms = 2000.0;

// The notes a slot's patch is auditioned with.
std::vector<uint8_t> audition_notes(const category_t& category, const recipe_t* recipe);
// The four-note chord a polyphonic patch must play without clipping, or nothing.
std::vector<uint8_t> chord_notes(const category_t& category, const recipe_t* recipe);
bool is_polyphonic(const category_t& category);

inline constexpr uint8_t check_notes[] = {36, 60, 84};
inline constexpr uint8_t triad_notes[] = {48, 52, 55};
inline constexpr double single_hold_ms = 1000.0;
inline constexpr double triad_hold_ms = 2000.0;
inline constexpr double silence_db = -80.0;
inline constexpr double release_limit_ms = 10000.0;
inline constexpr double dc_limit_db = -40.0;
inline constexpr double pitch_tolerance_cents = 15.0;
inline constexpr double note_60_window_ms = 400.0;
inline constexpr double note_60_ceiling_db = -14.0;

// The sweep: notes sweep_lowest to sweep_highest clipped to the range the recipe declares, with that
// range's own ends. The coarse sweep (the tests) steps by octaves, the lowest in half octaves where
// offsets and level cliffs gather; the fine sweep (the generator) steps by fine_sweep_step. The fine
// one renders the coarse one's notes first, as the coarse one does, and holds their neighbours to
// the jump limit too: it finds at least what the tests find.
enum class sweep_t { none, coarse, fine };
inline constexpr uint8_t sweep_lowest = 24;
inline constexpr uint8_t sweep_highest = 96;
inline constexpr uint8_t coarse_sweep_notes[] = {24, 30, 36, 48, 60, 72, 84, 96};
inline constexpr uint8_t fine_sweep_step = 6;
inline constexpr size_t sweep_capacity = 16; // the fine sweep's notes and a declared range's ends
// Neighbouring notes of the sweep differ in loudness by at most this much.
inline constexpr double jump_limit_db = 12.0;
std::vector<uint8_t> sweep_notes(sweep_t sweep, const pitch_plan_t& pitch);

// The touch: note 60 at two velocities, each held touch_hold_ms in a warmed engine of its own; the
// loudest touch_window_ms of the hard one lie touch_min_db or more above the soft one's, unless the
// recipe says why not.
inline constexpr uint8_t touch_note = 60;
inline constexpr uint8_t soft_velocity = 20;
inline constexpr uint8_t hard_velocity = 127;
inline constexpr double touch_hold_ms = 500.0;
inline constexpr double touch_window_ms = 400.0;
inline constexpr double touch_min_db = 6.0;

// Notes pressed together, held, released: the samples from the press until the output has stayed
// below silence_db for 100 ms (or release_limit_ms have passed).
struct segment_t {
  std::vector<uint8_t> notes;
  stereo_t audio;
  size_t held_samples = 0;
  double tail_ms = -1.0; // from the release until silence; negative when still sounding at the limit
};

struct sound_render_t {
  segment_t audition;             // the category's notes held audition_hold_ms
  std::vector<segment_t> singles; // check_notes, in order (the audition's render where it is one of them)
  segment_t triad;
  segment_t chord;                // a polyphonic category's four-note chord, else no notes
  std::vector<segment_t> sweep;   // the sweep's notes in order (the single notes' renders among them)
  segment_t soft, hard;           // the touch, when there is a sweep: held only, each in an engine of its own
};

sound_render_t render_checks(const patch_t& patch, const category_t& category, const recipe_t* recipe,
                             sweep_t sweep = sweep_t::none);

// What one segment measures. Levels in dBFS; the pitch in cents from the first note's equal-tempered
// frequency (NaN where none was measured).
struct segment_figures_t {
  bool finite = true;
  double peak_db = -300.0;
  double dc_db = -300.0; // the larger channel mean over the held part
  double loudest_db = -300.0;
  double tail_ms = -1.0;
  double pitch_cents = std::numeric_limits<double>::quiet_NaN();
};
segment_figures_t measure_segment(const segment_t& segment, double window_ms, bool with_pitch);

struct swept_note_t {
  uint8_t note = 0;
  segment_figures_t figures; // loudest over note_60_window_ms
};

// A record without pointers: the bank's renders run in worker processes and send their figures back
// as bytes (workers.h).
struct sound_figures_t {
  segment_figures_t audition;
  std::array<segment_figures_t, std::size(check_notes)> singles; // loudest over note_60_window_ms
  segment_figures_t triad;
  segment_figures_t chord;
  bool has_chord = false;
  size_t swept = 0; // the notes of the sweep, in order, in sweep[0 .. swept)
  std::array<swept_note_t, sweep_capacity> sweep;
  bool has_touch = false;
  double soft_db = -300.0; // the touch's loudest touch_window_ms while held
  double hard_db = -300.0;
  bool touch_finite = true;
};
sound_figures_t measure_sound(const sound_render_t& render, const category_t& category);

// The checks, by the name the table counts them under.
enum class check_t { finite, level, peak, dc, tail, pitch, loudness, jump, touch };
inline constexpr const char* check_names[] = {"NaN",   "level",    "peak", "DC",   "tail",
                                              "pitch", "loudness", "jump", "touch"};
inline constexpr size_t check_count = sizeof(check_names) / sizeof(check_names[0]);

struct failure_t {
  check_t check;
  std::string what;
};
std::vector<failure_t> sound_failures(const sound_figures_t& figures, const category_t& category,
                                      const recipe_t& recipe);

// The failing patches, one line each, and the count of patches failing each check.
struct checked_patch_t {
  size_t slot;
  std::string name;
  std::vector<failure_t> failures;
};
std::string failure_table(const std::vector<checked_patch_t>& patches);

} // namespace factory_bank
