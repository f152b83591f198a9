#pragma once
// What a tuning source hands to the slot writer, and the pure part of the slot writer itself (the
// editor pushes the undo step before it and refreshes its toolbar after it).

#include "processor/VelorState.h"
#include "processor/VelorTuning.h"

#include <string>
#include <string_view>

// The answer of a tuning source (a catalogue prompt, a file import): a name and a definition to
// store, an alert to show instead, or nothing at all (the user cancelled).
struct VelorTuningOutcome {
  enum Kind : uint8_t { nothing, store, alert };

  Kind kind = nothing;
  std::string name;                // store: UTF-8 as the source gives it; the slot writer cleans it
  tuning_definition_t definition{}; // store
  const char* alertTitle = "";     // alert
  const char* alertMessage = "";   // alert; may be empty (a title-only alert)

  static VelorTuningOutcome stored(std::string name, const tuning_definition_t& definition);
  static VelorTuningOutcome alerted(const char* title, const char* message);
};

// A definition of kind tuning_kind_table with the common reference (A4 = 440 Hz on key 69, base 60,
// both unused by that kind).
tuning_definition_t VelorTuningTableDefinition(const tuning_table_t& table);

// Writes the name and the definition's table into `slot`. The name keeps only the characters of
// the name set (VelorNameFiltered), loses the spaces at both ends, and is stored as at most 15 bytes
// of whole UTF-8 characters.
void VelorTuningSlotWrite(VelorTuning_t& slot, std::string_view name, const tuning_definition_t& definition);
