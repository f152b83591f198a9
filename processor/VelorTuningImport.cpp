/*
 * Turns the files of a chooser into one tuning outcome: the set is checked and sorted by
 * extension, then a bulk dump or a Scala pair is read and made into a table definition. Control
 * runs from VelorTuningImportChosenFiles through the check to at most one of the two readers, and
 * both get their bytes from load. Failures travel as values, a message in VelorTuningImportFiles
 * or flags in Loaded and Parsed, until failed wraps a message as an alert. No state is shared
 * between calls, and each reader catches what its parsing or building throws.
 */
#include "processor/VelorTuningImport.h"

#include "processor/VelorScala.h"
#include "processor/VelorTuningDump.h"

#include <optional>
#include <string>

namespace {

constexpr const char* onlyOneKBM = "Only one KBM file can be imported at a time.";
constexpr const char* kbmWithSYX = "KBM files cannot be imported with SYX files.";
constexpr const char* onlyOneSCL = "Only one SCL file can be imported at a time.";
constexpr const char* sclWithSYX = "SCL files cannot be imported with SYX files.";
constexpr const char* onlyOneSYX = "Only one SYX file can be imported at a time.";
constexpr const char* syxWithOthers = "SYX files cannot be imported with other files.";
constexpr const char* noTuningData = "No valid tuning data found in the given files.";
constexpr const char* unreadableSYX = "Unable to read the file.";
constexpr const char* noDumpInSYX = "The file is not a valid tuning file.";
constexpr const char* badSCL = "Unable to parse the SCL file.";
constexpr const char* badKBM = "Unable to parse the KBM file.";
constexpr const char* noScalaData = "No valid Scala tuning data found in the given files.";

VelorTuningOutcome failed(const char* message) { return VelorTuningOutcome::alerted(VelorTuningImportFailed, message); }

bool given(const juce::File& file) { return file != juce::File(); }

// An empty file that reads well has readable set and no bytes; one that fails to open or breaks
// off has neither flag set, so callers can tell the two apart.
struct Loaded {
  bool tooLarge = false;
  bool readable = false;
  std::string bytes;
};

// Reads at most the size cap and one byte more, so that a file growing meanwhile is still refused.
Loaded load(const juce::File& file) {
  Loaded loaded;
  juce::FileInputStream stream(file);
  if (stream.failedToOpen())
    return loaded;
  char buffer[1 << 14];
  while (!stream.isExhausted()) {
    const int count = stream.read(buffer, static_cast<int>(sizeof buffer));
    if (count <= 0)
      break;
    // Tested before the append, so bytes never grows past the cap. With full chunks of 16384, 64
    // reads reach 1048576 bytes and pass, and a 65th that brings even one byte is refused.
    if (static_cast<int64_t>(loaded.bytes.size()) + count > VelorTuningImportMaxFileSize) {
      loaded.tooLarge = true;
      loaded.bytes.clear();
      return loaded;
    }
    loaded.bytes.append(buffer, static_cast<size_t>(count));
  }
  // A read error ends the loop just as the end of the file does; only the stream's status tells
  // them apart, and a partial text must not reach a parser.
  loaded.readable = stream.getStatus().wasOk();
  if (!loaded.readable)
    loaded.bytes.clear();
  return loaded;
}

std::string baseName(const juce::File& file) { return file.getFileNameWithoutExtension().toStdString(); }

template <typename Result>
struct Parsed {
  std::optional<Result> value; // none for an absent, empty or unreadable file
  bool refused = false;        // too large, or not parsed
};

template <typename Result>
Parsed<Result> parse(const juce::File& file, Result (*parser)(std::string_view)) {
  Parsed<Result> parsed;
  if (!given(file))
    return parsed;
  const Loaded text = load(file);
  // load clears the bytes of an oversized file, so the next test returns with the refusal already
  // set, while an empty or unreadable file returns as if none had been chosen.
  parsed.refused = text.tooLarge;
  if (text.bytes.empty())
    return parsed;
  try {
    parsed.value = parser(text.bytes);
  } catch (...) {
    parsed.refused = true;
  }
  return parsed;
}

} // namespace

VelorTuningImportFiles VelorTuningCheckChosenFiles(const juce::Array<juce::File>& chosen) {
  VelorTuningImportFiles files;
  // Drops the files sorted so far, so a refused set carries only its message.
  const auto refuse = [&](const char* message) {
    files = {};
    files.failure = message;
    return files;
  };
  for (const juce::File& file : chosen) {
    const juce::String extension = file.getFileExtension();
    if (extension.equalsIgnoreCase(".kbm")) {
      if (given(files.kbm))
        return refuse(onlyOneKBM);
      if (given(files.syx))
        return refuse(kbmWithSYX);
      files.kbm = file;
    } else if (extension.equalsIgnoreCase(".scl")) {
      if (given(files.scl))
        return refuse(onlyOneSCL);
      if (given(files.syx))
        return refuse(sclWithSYX);
      files.scl = file;
    } else if (extension.equalsIgnoreCase(".syx")) {
      if (given(files.syx))
        return refuse(onlyOneSYX);
      // The order of the choice decides the message: a .scl before a .syx ends here, a .syx before
      // a .scl ends at the .scl test above.
      if (given(files.scl) || given(files.kbm))
        return refuse(syxWithOthers);
      files.syx = file;
    }
  }
  if (!given(files.syx) && !given(files.scl) && !given(files.kbm))
    return refuse(noTuningData);
  return files;
}

VelorTuningOutcome VelorTuningImportChosenFiles(const juce::Array<juce::File>& chosen) {
  if (chosen.isEmpty())
    return {};
  const VelorTuningImportFiles files = VelorTuningCheckChosenFiles(chosen);
  if (files.failure != nullptr)
    return failed(files.failure);
  if (given(files.syx))
    return VelorTuningImportFromSYXFile(files.syx);
  return VelorTuningImportFromScalaFile(files.scl, files.kbm);
}

VelorTuningOutcome VelorTuningImportFromSYXFile(const juce::File& file) {
  try {
    const Loaded loaded = load(file);
    if (loaded.tooLarge || !loaded.readable)
      return failed(unreadableSYX);
    const std::optional<VelorTuningBulkDump> dump =
        VelorTuningFindBulkDump(reinterpret_cast<const uint8_t*>(loaded.bytes.data()), loaded.bytes.size());
    if (!dump)
      return failed(noDumpInSYX);
    return VelorTuningOutcome::stored(dump->name, VelorTuningTableDefinition(dump->table));
  } catch (...) { // only memory can run out here
    return failed(unreadableSYX);
  }
}

VelorTuningOutcome VelorTuningImportFromScalaFile(const juce::File& scl, const juce::File& kbm) {
  try {
    // The scale is parsed and judged first, so when both files are bad the SCL message is the one
    // shown.
    const Parsed<VelorScala::Scale> scale = parse(scl, VelorScala::parseSCLData);
    if (scale.refused)
      return failed(badSCL);
    const Parsed<VelorScala::KeyboardMapping> mapping = parse(kbm, VelorScala::parseKBMData);
    if (mapping.refused)
      return failed(badKBM);
    if (!scale.value && !mapping.value)
      return failed(noScalaData);
    // Building can fail too: a mapping past the scale, a scale without notes.
    const VelorScala::Tuning tuning =
        scale.value ? VelorScala::Tuning(*scale.value, mapping.value.value_or(VelorScala::KeyboardMapping{}))
                    : VelorScala::Tuning(*mapping.value);
    const std::string name = baseName(scale.value ? scl : kbm);
    return VelorTuningOutcome::stored(name, VelorTuningTableDefinition(tuning.tuningTable()));
  } catch (...) {
    return failed(noScalaData);
  }
}
