#include "tools/factory_bank/categories.h"

namespace factory_bank {

namespace {

constexpr uint8_t bass_note = 36;
constexpr uint8_t middle_c = 60;
constexpr double sustained_window_ms = 400.0;
constexpr double short_window_ms = 100.0; // percussion and plucks: their level is their attack
constexpr bool pitched = true;
// A single C4's loudest 400 ms: percussion and arpeggios are heard in short events, so they may
// read quieter over that window than the sustained sounds.
constexpr double sustained_floor_db = -24.0;
constexpr double event_floor_db = -28.0;

} // namespace

const std::vector<category_t>& categories() {
  // Registration points: a category's recipe function goes into its row (null: no recipes yet).
  // Plucks, percussion, physical models, FX and arpeggios come in their own files
  // (recipes_plucks.cpp, recipes_percussion.cpp, recipes_physical.cpp, recipes_fx.cpp,
  // recipes_arpeggios.cpp), each defining the function declared in categories.h.
  // Built on first use, so that static initialisers elsewhere (the benchmarks' registration) may call it.
  static const std::vector<category_t> list = {
      {"basses", "Basses", "red", "mono", {bass_note}, sustained_window_ms, pitched, sustained_floor_db,
       &recipes_basses},
      {"leads", "Leads", "orange", "mono", {middle_c}, sustained_window_ms, pitched, sustained_floor_db,
       &recipes_leads},
      {"pads", "Pads", "violet", "poly", {middle_c}, sustained_window_ms, pitched, sustained_floor_db, &recipes_pads},
      {"keys", "Keys", "yellow", "poly", {middle_c}, sustained_window_ms, pitched, sustained_floor_db, &recipes_keys},
      {"plucks", "Plucks", "green", "poly", {middle_c}, short_window_ms, pitched, sustained_floor_db, &recipes_plucks},
      {"percussion", "Percussion", "grey", "poly", {middle_c}, short_window_ms, !pitched, event_floor_db,
       &recipes_percussion},
      {"physical", "Physical models", "teal", "poly", {middle_c}, sustained_window_ms, pitched, sustained_floor_db,
       &recipes_physical},
      {"fx", "FX", "pink", "poly", {middle_c}, sustained_window_ms, !pitched, sustained_floor_db, &recipes_fx},
      {"arpeggios", "Arpeggios", "blue", "poly", {middle_c, middle_c + 4, middle_c + 7}, sustained_window_ms, !pitched,
       event_floor_db, &recipes_arpeggios},
  };
  return list;
}

} // namespace factory_bank
