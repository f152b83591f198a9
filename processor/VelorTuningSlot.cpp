#include "processor/VelorTuningSlot.h"

#include <utility>

VelorTuningOutcome VelorTuningOutcome::stored(std::string name, const tuning_definition_t& definition) {
  VelorTuningOutcome outcome;
  outcome.kind = store;
  outcome.name = std::move(name);
  outcome.definition = definition;
  return outcome;
}

VelorTuningOutcome VelorTuningOutcome::alerted(const char* title, const char* message) {
  VelorTuningOutcome outcome;
  outcome.kind = alert;
  outcome.alertTitle = title;
  outcome.alertMessage = message;
  return outcome;
}

tuning_definition_t VelorTuningTableDefinition(const tuning_table_t& table) {
  tuning_definition_t definition{};
  definition.data.table = table;
  definition.reference = {440000, 69};
  definition.base = 60;
  definition.kind = tuning_kind_table;
  return definition;
}

void VelorTuningSlotWrite(VelorTuning_t& slot, std::string_view name, const tuning_definition_t& definition) {
  // Sixteen characters of the name set are at least sixteen bytes, so the 15-byte cut of the field
  // is the only one that can bite.
  const std::string filtered = VelorNameFiltered(name);
  VelorNameCopy(slot.name, VelorTuningNameSize, VelorNameTrimmed(filtered));
  slot.table = definition.tuning_table();
}
