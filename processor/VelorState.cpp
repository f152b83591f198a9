/*
 * Builds the default processor state, checks a state's fields against their permitted ranges, and
 * prepares text for fixed-size name fields. A reset zeroes the whole struct and then writes the
 * defaults over it, filling the bank before the current patch is copied from it. The validity
 * check changes nothing and repairs nothing: one bad field makes the whole answer false.
 * Filtering, trimming and copying a name are separate steps, and the copy does neither of the
 * other two.
 */
#include "processor/VelorState.h"

#include "patch/factory_bank.h"
#include "patch/patch_bank.h"
#include "patch/patch_default.h"
#include "patch/patch_record.h"
#include "processor/VelorTuning.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// A name field holds whole, well-formed UTF-8 characters up to its terminating zero.
bool isValidName(const char* field, size_t fieldSize) {
  const auto* bytes = reinterpret_cast<const uint8_t*>(field);
  const size_t length = patch_name_valid_length(bytes, fieldSize - 1);
  // At most fieldSize - 1 bytes are examined, which keeps this index inside the field; a nonzero
  // byte here means text continues past the valid part.
  return bytes[length] == 0;
}

// A patch name keeps the bytes its record held, well-formed UTF-8 or not: only its terminator is
// checked.
bool isStoredPatchName(const char (&name)[patch_name_size]) { return name[patch_name_size - 1] == 0; }

bool isFlag(const bool& flag) {
  uint8_t byte;
  // Copies the raw byte, since reading a bool that holds anything but 0 or 1 is undefined and a
  // direct test could be optimised away.
  std::memcpy(&byte, &flag, 1);
  return byte <= 1;
}

bool isController(uint8_t cc) { return cc <= synth_mapping_none; }

bool isValidMapping(const synth_mapping_t& m) {
  for (uint8_t cc : m.expression)
    if (!isController(cc))
      return false;
  for (const auto& control : m.controls)
    for (uint8_t cc : control)
      if (!isController(cc))
        return false;
  return m.channel <= synth_mapping_all_channels && isController(m.volume) && m.bend_range <= 127 &&
         m.mpe_bend_range <= 127 && m.hold_pedal >= 1 &&
         isController(m.hold_pedal) && m.mpe_pressure >= 0 && m.mpe_pressure <= 5 && m.mpe_slide >= 0 &&
         m.mpe_slide <= 5;
}

bool isValidTuning(const VelorTuning_t& tuning) {
  for (size_t k = 0; k < tuning_key_count; ++k) {
    // The fraction counts parts of one semitone, so a full tuning_fraction_units would already be
    // the next semitone.
    if (tuning.table.semitone[k] > 127 || tuning.table.fraction[k] >= tuning_fraction_units)
      return false;
  }
  return isValidName(tuning.name, VelorTuningNameSize);
}

} // namespace

void factory_bank_copy(patch_t* patches) {
  const size_t count = patch_bank_read(patches, factory_bank_data, factory_bank_data_size);
  // Entries from count onward keep whatever the caller had there.
  for (size_t i = 0; i < count; ++i) {
    if (patch_is_empty(patches[i]))
      patches[i] = patch_default();
  }
}

void VelorStateResetToDefault(VelorState_t& state) {
  // Also leaves the tuning names empty, as nothing below sets them.
  std::memset(&state, 0, sizeof(state));
  for (VelorTuning_t& tuning : state.tunings)
    tuning.table = tuning_table_equal;
  state.internalClockTempo = VelorDefaultTempo;
  factory_bank_copy(state.bank);
  state.midiMapping = synth_mapping_default();
  state.polyphonic = false;
  state.mpe = false;
  state.polyphony = VelorDefaultPolyphony;
  state.forceInternalClock = false;
  state.masterVolume = VelorDefaultMasterVolume;
  state.bankIndex = 0;
  // Must follow the bank fill, or this would copy a zeroed record.
  state.currentPatch = state.bank[0];
  state.internalClock = 0.0;
  state.inAdvancedView = false;
  state.simpleMatrixIsAlternate = false;
  state.mtsESPClient = false;
  state.globalTuningIndex = 0;
}

VelorState_t VelorStateDefault() {
  VelorState_t state;
  VelorStateResetToDefault(state);
  return state;
}

bool VelorTuningIsIdentity(const VelorTuning_t& tuning) { return tuning_table_is_identity(tuning.table); }

bool VelorStateIsValid(const VelorState_t& state) {
  for (const VelorTuning_t& tuning : state.tunings)
    if (!isValidTuning(tuning))
      return false;
  for (const patch_t& patch : state.bank)
    if (!isStoredPatchName(patch.name))
      return false;
  return isStoredPatchName(state.currentPatch.name) && isValidMapping(state.midiMapping) &&
         state.bankIndex < VelorBankSize && state.globalTuningIndex < VelorTuningSlotCount &&
         state.internalClockTempo >= VelorTempoMin && state.internalClockTempo <= VelorTempoMax &&
         state.polyphony >= VelorPolyphonyMin && state.polyphony <= VelorPolyphonyMax &&
         std::isfinite(state.internalClock) && isFlag(state.polyphonic) && isFlag(state.mpe) &&
         isFlag(state.forceInternalClock) && isFlag(state.inAdvancedView) &&
         isFlag(state.simpleMatrixIsAlternate) && isFlag(state.mtsESPClient);
}

std::string VelorNameFiltered(std::string_view utf8) {
  std::string kept;
  for (size_t i = 0; i < utf8.size(); ++i) {
    // The degree sign is two bytes in UTF-8, so it is matched as a pair, and the extra increment
    // skips its second byte.
    if (utf8.substr(i, 2) == VelorNameDegreeSign) {
      kept += VelorNameDegreeSign;
      ++i;
    } else if (utf8[i] != 0 && VelorNameAllowedASCII.find(utf8[i]) != std::string_view::npos) {
      kept += utf8[i];
    }
  }
  return kept;
}

std::string_view VelorNameTrimmed(std::string_view text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos)
    return {};
  // For two spaces, "ab" and a space, first is 2 and the last non-space is 3, giving length 2.
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

void VelorNameCopy(char* field, size_t fieldSize, std::string_view utf8) {
  std::memset(field, 0, fieldSize);
  // Reserves one byte for the terminator and cuts between characters: "ab°" is four bytes, so a
  // four-byte field receives only "ab".
  const size_t length =
      patch_name_valid_length(reinterpret_cast<const uint8_t*>(utf8.data()), std::min(utf8.size(), fieldSize - 1));
  // An empty view may hold a null pointer, which memcpy must not be given even for zero bytes.
  if (length > 0)
    std::memcpy(field, utf8.data(), length);
}
