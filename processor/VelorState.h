#pragma once
// The persistent state of one instance: everything the host saves in its project and everything
// undo restores. A plain record without pointers, copied by value: the processor keeps the live
// copy, the undo ring whole copies, and the host state its XML form (VelorStateXML.h).

#include "engine/voice/synth_dsp_module.h"
#include "engine/poly/synth_mapping.h"
#include "patch/patch.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

inline constexpr size_t VelorTuningSlotCount = 8;
inline constexpr size_t VelorTuningNameSize = 16; // 15 bytes of UTF-8 and the terminating zero
inline constexpr size_t VelorBankSize = 200;

// One tuning slot. The table comes first and has the engine's layout, so the engine plays a slot
// in place. A slot is the identity (twelve-tone equal temperament) by its table alone.
struct VelorTuning_t {
  tuning_table_t table;           // per MIDI key: whole semitone and fraction in 1/16384 semitone
  char name[VelorTuningNameSize]; // zero-terminated UTF-8, empty for an unnamed slot
};
static_assert(sizeof(VelorTuning_t) == 400);
static_assert(offsetof(VelorTuning_t, table) == 0);

// Ranges of the state's numbers. The state reader clamps into them; the editor and the engine may
// rely on a read state lying inside them.
inline constexpr uint16_t VelorTempoMin = 5;
inline constexpr uint16_t VelorTempoMax = 500;
inline constexpr uint8_t VelorPolyphonyMin = 1;
inline constexpr uint8_t VelorPolyphonyMax = 16;

inline constexpr uint16_t VelorDefaultTempo = 120;
inline constexpr uint8_t VelorDefaultPolyphony = 16;
inline constexpr uint8_t VelorDefaultMasterVolume = 160; // output gain 160/255

struct VelorState_t {
  VelorTuning_t tunings[VelorTuningSlotCount]; // tuning slots 1..8
  patch_t bank[VelorBankSize];                 // program i of the host is bank slot i
  patch_t currentPatch;                        // differs from its bank slot until committed
  synth_mapping_t midiMapping;
  uint64_t bankIndex;          // 0..199
  uint64_t globalTuningIndex;  // 0..7: the slot of patches whose tuning is "Global"
  uint16_t internalClockTempo; // 5..500 BPM
  bool polyphonic;             // global input mode: poly (true) or mono
  bool mpe;
  uint8_t polyphony;           // voices the engine may use, 1..16
  bool forceInternalClock;     // ignore the host's tempo and position
  uint8_t masterVolume;        // output gain = masterVolume / 255
  double internalClock;        // running total of seconds, raised at every save; nothing reads it
  bool inAdvancedView;
  bool simpleMatrixIsAlternate;
  bool mtsESPClient;           // register as an MTS-ESP client
};
static_assert(std::is_trivially_copyable_v<VelorState_t>);

// Writes the default state into `state` in place (the record is about 200 KB; prefer this over
// VelorStateDefault where a copy on the stack matters): identity tunings, the factory bank with its
// empty entries replaced by the default patch, bank slot 0 as the current patch, the default MIDI
// mapping, mono, MPE off, 16 voices, 120 BPM, master volume 160.
void VelorStateResetToDefault(VelorState_t& state);
VelorState_t VelorStateDefault();

// Fills patches[0..200) from the factory bank image; an entry the patch model calls empty becomes
// the default patch, name included.
void factory_bank_copy(patch_t* patches);

bool VelorTuningIsIdentity(const VelorTuning_t& tuning);

// True when every number of the state lies in its range, every name is zero-terminated UTF-8 of
// whole characters and every flag is false or true: what any state read from outside must satisfy.
bool VelorStateIsValid(const VelorState_t& state);

// Names of patches and tuning slots keep only letters, digits, the space and
// - _ + ( ) [ ] { } ! . ; , : = $ * % @ # & " ' ° / \ ? |
// (all ASCII but the degree sign, U+00B0). Works on UTF-8; anything else is dropped.
inline constexpr std::string_view VelorNameAllowedASCII =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-_+()[]{}!.;,:=+$*%@#&\"'/\\?| ";
inline constexpr std::string_view VelorNameDegreeSign = "\xC2\xB0";
std::string VelorNameFiltered(std::string_view utf8);
// `text` without the spaces at either end.
std::string_view VelorNameTrimmed(std::string_view text);
// Copies `utf8` into a name field of `fieldSize` bytes: at most fieldSize - 1 bytes of whole
// characters, never cutting one, the rest of the field zero.
void VelorNameCopy(char* field, size_t fieldSize, std::string_view utf8);
