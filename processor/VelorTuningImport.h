#pragma once
// Filling a tuning slot from files the user chose: a Scala scale (".scl"), a Scala keyboard mapping
// (".kbm"), both, or a MIDI Tuning Standard bulk dump (".syx"). Each function returns what to store
// (a name and a table of kind tuning_kind_table) or the "Import failed" alert to show; none throws,
// and none touches any state. The editor's file chooser hands its result to
// VelorTuningImportChosenFiles and acts on the outcome.

#include "processor/VelorTuningSlot.h"

#include <juce_core/juce_core.h>

#include <cstdint>

inline constexpr const char* VelorTuningImportFailed = "Import failed";
// Larger files are refused unread: no tuning file comes near this.
inline constexpr int64_t VelorTuningImportMaxFileSize = int64_t{1} << 20;

// The chosen files by kind (extensions compared without regard to case, other files skipped), or
// the message that refuses the set: at most one file of each kind, and a ".syx" alone.
struct VelorTuningImportFiles {
  juce::File syx, scl, kbm;      // juce::File() when not chosen
  const char* failure = nullptr; // the "Import failed" alert's message
};
VelorTuningImportFiles VelorTuningCheckChosenFiles(const juce::Array<juce::File>& chosen);

// The whole import of a chooser's result: nothing for an empty choice (cancelled), else the checked
// set read by the reader of its kind.
VelorTuningOutcome VelorTuningImportChosenFiles(const juce::Array<juce::File>& chosen);

// The first bulk tuning dump of the file, named by its name field.
VelorTuningOutcome VelorTuningImportFromSYXFile(const juce::File& file);

// A scale under a mapping, either file absent (juce::File()): without a mapping the default one,
// without a scale twelve steps of 100 cents. Named after the ".scl" file, else the ".kbm" file.
VelorTuningOutcome VelorTuningImportFromScalaFile(const juce::File& scl, const juce::File& kbm);
