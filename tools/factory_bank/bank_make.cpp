#include "tools/factory_bank/bank_make.h"

#include "tools/factory_bank/build_patch.h"

#include "patch/factory_bank.h"
#include "patch/metapatch.h"
#include "patch/metapatch_modules.h"
#include "patch/patch_bank.h"
#include "patch/patch_default.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace factory_bank {

namespace {

constexpr uint8_t full_volume = 127;
// Renders of the trimmed patch that may lower its volume again, each by the peaks' excess and a margin.
constexpr int trim_passes = 2;
constexpr double trim_step_margin_db = 0.5;

struct kind_table_t {
  uint8_t section;
  std::vector<std::vector<size_t>> coverage_t::*table;
};
constexpr kind_table_t kind_tables[] = {
    {patch_section_osc, &coverage_t::osc}, {patch_section_fx, &coverage_t::fx}, {patch_section_mod, &coverage_t::mod}};

// The unipolar value of a volume byte: v / 128, exactly 1 at 127.
double unipolar(uint8_t v) { return v == full_volume ? 1.0 : v / 128.0; }

// The voice applies the squared volume twice (its volume and its fade), so the output scales with
// the fourth power of the byte's unipolar value.
double volume_gain_db(uint8_t v) { return 80.0 * std::log10(unipolar(v)); }

constexpr metapatch_param_coords_t volume_coords = {patch_section_general, metapatch_general::general,
                                                    metapatch_general_general_param::volume};

// How far the loudest peaks pass their limits (negative: the headroom left).
double peak_excess(const sound_figures_t& f) {
  double excess = f.audition.peak_db - peak_limit_db;
  for (const segment_figures_t& s : f.singles)
    excess = std::max(excess, s.peak_db - peak_limit_db);
  excess = std::max(excess, f.triad.peak_db - peak_limit_db);
  if (f.has_chord)
    excess = std::max(excess, f.chord.peak_db - chord_peak_limit_db);
  return excess;
}

// The volume byte that brings the audition closest to the target RMS while its peaks stay the
// margin below their limits, given the sound measured at full volume.
uint8_t trimmed_volume(const sound_figures_t& full) {
  const double excess = peak_excess(full);
  uint8_t best = 1;
  double best_distance = 1e9;
  for (int v = full_volume; v >= 1; --v) {
    const double gain = volume_gain_db(static_cast<uint8_t>(v));
    if (excess + gain > -trim_margin_db)
      continue;
    const double distance = std::fabs(full.audition.loudest_db + gain - target_rms_db);
    if (distance < best_distance) {
      best_distance = distance;
      best = static_cast<uint8_t>(v);
    }
  }
  return best;
}

// The largest volume byte at most `volume` that lowers the level by at least `db`.
uint8_t lowered_volume(uint8_t volume, double db) {
  uint8_t v = volume;
  while (v > 1 && volume_gain_db(volume) - volume_gain_db(v) < db)
    --v;
  return v;
}

// The survey's macros that are heard stay wired.
void wire_macros(patch_t& patch, const std::vector<uint8_t>& notes) {
  const std::vector<int> added = add_surveyed_macros(patch);
  if (added.empty())
    return;
  const stereo_t plain = macro_audition(patch, notes);
  for (const int n : added)
    if (macro_effect_db(patch, notes, n, plain) < macro_keep_db)
      remove_macro(patch, n);
}

bank_entry_t make_entry(const category_t& category, const recipe_t& recipe, sweep_t sweep) {
  bank_entry_t entry;
  const std::vector<uint8_t> notes = audition_notes(category, &recipe);
  entry.patch = build_patch(recipe, category);
  set_param(entry.patch, volume_coords, full_volume);
  if (recipe.survey_macros)
    wire_macros(entry.patch, notes);
  set_alternate_matrix(entry.patch, recipe.matrix);
  // The trim is predicted from the render at full volume; the final volume is rendered again, since
  // the voices free themselves and the tails end at levels of their own, which moves what follows.
  // The sweep comes last in a render, after all the trim reads.
  uint8_t volume = trimmed_volume(measure_sound(render_checks(entry.patch, category, &recipe), category));
  for (int pass = 0;; ++pass) {
    set_param(entry.patch, volume_coords, volume);
    entry.figures = measure_sound(render_checks(entry.patch, category, &recipe, sweep), category);
    const double excess = peak_excess(entry.figures);
    if (excess <= 0.0 || pass == trim_passes || volume == 1)
      break;
    volume = lowered_volume(volume, excess + trim_step_margin_db);
  }
  entry.level_reachable = entry.figures.audition.loudest_db >= target_rms_db - rms_tolerance_db;
  return entry;
}

} // namespace

stereo_t macro_audition(const patch_t& patch, const std::vector<uint8_t>& notes) {
  return render_held(patch, notes, audition_velocity, macro_render_ms, macro_render_ms);
}

double macro_effect_db(const patch_t& patch, const std::vector<uint8_t>& notes, int n, const stereo_t& plain) {
  patch_t turned = patch;
  set_param(turned, macro_coords(n), 127);
  return difference_db(macro_audition(turned, notes), plain) - rms_db(plain);
}

bank_plan_t plan_bank() {
  bank_plan_t plan;
  const std::vector<category_t>& list = categories();
  plan.recipes.resize(list.size());
  for (size_t c = 0; c < list.size(); ++c)
    if (list[c].recipes)
      plan.recipes[c] = list[c].recipes();
  for (size_t c = 0; c < list.size(); ++c)
    for (const recipe_t& recipe : plan.recipes[c])
      plan.slots.push_back({static_cast<int>(c), &recipe});
  if (plan.slots.size() > bank_size)
    throw recipe_error("the categories hold " + std::to_string(plan.slots.size()) + " recipes, more than " +
                       std::to_string(bank_size));
  plan.slots.resize(bank_size);
  return plan;
}

bank_plan_t plan_slots(const bank_plan_t& plan, size_t first, size_t last) {
  bank_plan_t part = plan;
  for (size_t i = 0; i < part.slots.size(); ++i)
    if (i < first || i > last)
      part.slots[i].recipe = nullptr;
  return part;
}

std::vector<bank_entry_t> make_bank(const bank_plan_t& plan, sweep_t sweep, size_t workers) {
  std::vector<size_t> designed;
  for (size_t i = 0; i < plan.slots.size(); ++i)
    if (plan.slots[i].recipe)
      designed.push_back(i);
  const std::vector<bank_entry_t> made = run_in_workers<bank_entry_t>(
      designed.size(),
      [&](size_t k) {
        const slot_plan_t& slot = plan.slots[designed[k]];
        return make_entry(categories()[static_cast<size_t>(slot.category)], *slot.recipe, sweep);
      },
      workers);
  std::vector<bank_entry_t> entries(plan.slots.size());
  for (bank_entry_t& entry : entries)
    entry.patch = patch_default();
  for (size_t k = 0; k < designed.size(); ++k)
    entries[designed[k]] = made[k];
  return entries;
}

std::vector<uint8_t> bank_image(const std::vector<patch_t>& patches) {
  std::vector<uint8_t> image(patch_bank_write_bound(patches.size()));
  image.resize(patch_bank_write(patches.data(), patches.size(), image.data()));
  image.resize(image.size() + factory_bank_padding, 0);
  return image;
}

coverage_t coverage(const std::vector<patch_t>& patches) {
  coverage_t c;
  for (const kind_table_t& t : kind_tables)
    (c.*t.table).resize(metapatch_section[t.section].module_count);
  for (size_t i = 0; i < patches.size(); ++i) {
    for (const kind_table_t& t : kind_tables) {
      std::vector<std::vector<size_t>>& table = c.*t.table;
      for (uint8_t slot = 0; slot < metapatch_section[t.section].slot_count; ++slot) {
        const uint8_t kind = metapatch_module_param(const_cast<uint8_t*>(patches[i].data), {t.section, slot})[0];
        if (kind == 0 || kind >= table.size())
          continue;
        if (table[kind].empty() || table[kind].back() != i)
          table[kind].push_back(i);
      }
    }
  }
  return c;
}

std::string coverage_table(const coverage_t& c) {
  std::string out;
  for (const kind_table_t& t : kind_tables) {
    const metapatch_section_t& section = metapatch_section[t.section];
    const std::vector<std::vector<size_t>>& table = c.*t.table;
    for (size_t kind = 1; kind < table.size(); ++kind) {
      char line[96];
      std::snprintf(line, sizeof(line), "%-4s %2zu %-22s %3zu:", section.key, kind, section.modules[kind].key,
                    table[kind].size());
      out += line;
      for (const size_t slot : table[kind])
        out += " " + std::to_string(slot + 1);
      out += "\n";
    }
  }
  return out;
}

} // namespace factory_bank
