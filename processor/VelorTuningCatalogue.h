#pragma once
// The built-in tunings that a slot's menu offers: "None (12edo)", an equal temperament around an A4
// of the user's choice, and the scales and equal divisions of six sections. Plain constant data for
// the menu builder to walk, in menu order.

#include "processor/VelorTuning.h"
#include "processor/VelorTuningSlot.h"

#include <span>
#include <string_view>

struct VelorTuningCatalogueEntry {
  const char* menuText;
  const char* name; // what the slot stores and shows (at most 15 bytes)
  tuning_definition_t definition;
};

struct VelorTuningCatalogueSection {
  const char* header;
  std::span<const VelorTuningCatalogueEntry> entries;
};

// First item of the catalogue: the identity table and an empty name.
extern const VelorTuningCatalogueEntry VelorTuningCatalogueNone;

// "Non-Western", "Well Temperament", "Meantone", "Just Intonation", "Non-Octave" and "Equal
// Temperament". Every scale puts degree 0 on key 60 and keeps A4 at 440 Hz on key 69.
std::span<const VelorTuningCatalogueSection> VelorTuningCatalogueSections();

// Second item of the catalogue: a prompt for the frequency of A4, then twelve-tone equal
// temperament around it.
struct VelorTuningReferencePrompt {
  static constexpr const char* menuText = "12edo with reference tone (A4)...";
  static constexpr const char* title = "12edo with reference tone";
  static constexpr const char* fieldName = "hz";
  static constexpr const char* fieldLabel = "Frequency for A4 (Hz)";
  static constexpr const char* initialText = "440";
  static constexpr int maxLength = 5;
  static constexpr const char* allowedCharacters = "0123456789";
  static constexpr const char* invalidTitle = "Invalid Frequency";
  static constexpr uint32_t lowest = 1; // hertz
  static constexpr uint32_t highest = 15999;
};

// The prompt's answer, read as a whole number of hertz (its leading digits; none read as 0): A4 at
// 1..15999 Hz stores "A4=<value>Hz" and an equal temperament of kind tuning_kind_equal_12 around it;
// anything else gives the title-only alert "Invalid Frequency".
VelorTuningOutcome VelorTuningFromReferenceAnswer(std::string_view text);
