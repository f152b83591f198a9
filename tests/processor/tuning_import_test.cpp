/*
 * Follows tuning files from raw bytes or Scala text to the outcome the import reports, which is a
 * tuning to store, an alert or nothing. The first tests work in memory, on bulk dumps built and
 * altered by small byte helpers and on the names written to a slot. The fixture then gives each
 * later test its own temporary folder, where files are written before they are passed to the
 * import in the order a chooser would return them. Expected tables are compared in units of
 * 1/16384 semitone, and failures by the exact text of the alert.
 */
#include "processor/VelorTuningDump.h"
#include "processor/VelorTuningImport.h"
#include "processor/VelorTuningSlot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// Six header bytes and sixteen name bytes come before the key data. With 3 bytes for each of 128
// keys, a checksum and the closing F7, that makes 22 + 384 + 2 = 408 bytes.
constexpr size_t dumpDataOffset = 22;

// A bulk tuning dump with the frequency data cut or padded to give `size` bytes in all.
Bytes bulkDump(std::string_view name, size_t size = 408) {
  // Bytes 2 and 5 are the device and program numbers; bytes 1, 3 and 4 mark the message as a bulk
  // tuning dump and are altered one at a time by the tests below.
  Bytes dump = {0xF0, 0x7E, 0x00, 0x08, 0x01, 0x00};
  for (size_t i = 0; i < 16; ++i)
    dump.push_back(i < name.size() ? static_cast<uint8_t>(name[i]) : 0);
  // Sets the total length, with the last two bytes still to come, so `size` must be at least 24 or
  // the name would be cut. Three 7F bytes mean "no change" for a key, so an unedited dump leaves
  // the keys at their usual pitch.
  dump.resize(size - 2, 0x7F);
  dump.push_back(0x00); // checksum
  dump.push_back(0xF7);
  return dump;
}

Bytes operator+(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Like the helpers below, works on its own copy, so calls can be nested and the source dump stays
// whole. `at` must be inside the dump.
Bytes withByte(Bytes bytes, size_t at, uint8_t value) {
  bytes[at] = value;
  return bytes;
}

// Needs at least one byte, as does withoutLast.
Bytes withoutFirst(Bytes bytes) { return Bytes(bytes.begin() + 1, bytes.end()); }

Bytes withoutLast(Bytes bytes) { return Bytes(bytes.begin(), bytes.end() - 1); }

Bytes inserted(Bytes bytes, size_t at, Bytes more) {
  bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(at), more.begin(), more.end());
  return bytes;
}

int64_t units(const tuning_table_t& table, size_t key) {
  return int64_t{table.semitone[key]} * tuning_fraction_units + table.fraction[key];
}

TEST(TuningImport, FindsTheFirstBulkDump) {
  struct Case {
    const char* name;
    Bytes bytes;
    bool found;
    const char* tuningName;
  };
  // A complete message of another kind, which the search has to step over to reach the dump behind
  // it.
  const Bytes patchDump = {0xF0, 0x00, 0x59, 0x6B, 0x4C, 0x10, 0x03, 0x01, 0x02, 0xF7};
  // A dump counts only if it has exactly 408 bytes once real-time bytes are left out: three of
  // them inserted at 100 make 411 bytes and still pass, while a 90 at the same place breaks the
  // message off. A message that doesn't qualify doesn't end the search, so the short dump behind
  // the 600-byte one is found.
  const std::vector<Case> cases = {
      {"a 408-byte dump", bulkDump("Test"), true, "Test"},
      {"407 bytes", bulkDump("Test", 407), false, ""},
      {"409 bytes", bulkDump("Test", 409), false, ""},
      {"after a patch dump", patchDump + bulkDump("Second"), true, "Second"},
      {"the first of two", bulkDump("First") + bulkDump("Second"), true, "First"},
      {"after a dump too long", bulkDump("Long", 600) + bulkDump("Short"), true, "Short"},
      {"after a stray F7 and a note", Bytes{0xF7, 0x90, 0x3C, 0x40} + bulkDump("N"), true, "N"},
      {"real-time bytes inside are skipped", inserted(bulkDump("RT"), 100, {0xF8, 0xFE, 0xFF}), true, "RT"},
      {"a status byte inside ends it", inserted(bulkDump("S"), 100, {0x90}), false, ""},
      {"device, program and checksum play no part",
       withByte(withByte(withByte(bulkDump("Any"), 2, 0x55), 5, 0x66), 406, 0x77), true, "Any"},
      {"not universal non-real-time", withByte(bulkDump("X"), 1, 0x7F), false, ""},
      {"not MIDI tuning", withByte(bulkDump("X"), 3, 0x09), false, ""},
      {"not a bulk dump reply", withByte(bulkDump("X"), 4, 0x02), false, ""},
      {"without its F0", withoutFirst(bulkDump("X")), false, ""},
      {"without its F7", withoutLast(bulkDump("X")), false, ""},
      {"a name of zero bytes is empty", bulkDump(std::string(16, '\0')), true, ""},
      {"the name ends at its first zero", bulkDump(std::string("AB\0CD", 5)), true, "AB"},
      {"all sixteen characters", bulkDump("0123456789ABCDEF"), true, "0123456789ABCDEF"},
      {"nothing", Bytes{}, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // For the empty case data() may be null, so a size of 0 has to be enough to stop any reading.
    const std::optional<VelorTuningBulkDump> dump = VelorTuningFindBulkDump(c.bytes.data(), c.bytes.size());
    ASSERT_EQ(dump.has_value(), c.found);
    if (dump) {
      EXPECT_EQ(dump->name, c.tuningName);
    }
  }
}

TEST(TuningImport, BulkDumpTable) {
  EXPECT_TRUE(tuning_table_is_identity(VelorTuningFindBulkDump(bulkDump("").data(), 408)->table));

  Bytes dump = bulkDump("");
  // An entry is the semitone followed by a 14-bit fraction in two 7-bit halves, the high one
  // first: 3C is 60, and 00 40 is 0 * 128 + 64 = 64. Key 61 keeps its 7F filling and must stay
  // where it was.
  const uint8_t key60[] = {0x3C, 0x00, 0x40};
  std::memcpy(&dump[dumpDataOffset + 3 * 60], key60, 3);
  const tuning_table_t table = VelorTuningFindBulkDump(dump.data(), dump.size())->table;
  EXPECT_EQ(table.semitone[60], 60);
  EXPECT_EQ(table.fraction[60], 64);
  EXPECT_EQ(table.semitone[61], 61);
  EXPECT_EQ(table.fraction[61], 0);
}

// The slot writer's name rule: the name set only, no spaces at the ends, 15 bytes of whole characters.
TEST(TuningImport, SlotWriterCleansTheName) {
  struct Case {
    std::string given;
    std::string stored;
  };
  // Length is counted in bytes after cleaning: thirteen letters and the two-byte degree sign fill
  // the 15 exactly, while fourteen letters leave room for only half of it, so the whole sign is
  // dropped. Characters outside the set, such as the accented letter and the tab, are removed
  // without a replacement.
  const std::vector<Case> cases = {
      {" R\xC3\xA9 mineur ", "R mineur"},
      {"ABCDEFGHIJKLMNOP", "ABCDEFGHIJKLMNO"},
      {"abcdefghijklm\xC2\xB0", "abcdefghijklm\xC2\xB0"}, // the degree sign is two bytes
      {"abcdefghijklmn\xC2\xB0", "abcdefghijklmn"},        // and is never cut in half
      {"A4=442Hz", "A4=442Hz"},
      {"tab\tname", "tabname"},
      {"   ", ""},
      {"", ""},
  };
  tuning_definition_t definition{};
  definition.kind = tuning_kind_none;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.given);
    VelorTuning_t slot{};
    // Fills the name with no terminator anywhere, so the writer has to add its own; otherwise the
    // comparison below would pick up leftover letters.
    std::memset(slot.name, 'z', sizeof slot.name);
    VelorTuningSlotWrite(slot, c.given, definition);
    EXPECT_EQ(std::string(slot.name), c.stored);
    EXPECT_TRUE(tuning_table_is_identity(slot.table));
  }
}

// Owns a folder for the length of one test. juce::TemporaryFile only chooses a unique path, so
// SetUp must create the directory before anything is written, and TearDown removes it with its
// contents.
class TuningImportFiles : public testing::Test {
protected:
  void SetUp() override { ASSERT_TRUE(folder.getFile().createDirectory()); }
  void TearDown() override { folder.getFile().deleteRecursively(); }

  // Only builds a path. The file need not exist, which the tests use for missing files and for
  // checks that look at names alone.
  juce::File file(const char* name) const { return folder.getFile().getChildFile(name); }

  juce::File write(const char* name, std::string_view bytes) const {
    const juce::File f = file(name);
    // The framework deletes a file that it is asked to fill with nothing.
    EXPECT_TRUE(bytes.empty() ? f.create().wasOk() : f.replaceWithData(bytes.data(), bytes.size()));
    return f;
  }

  // An empty vector becomes an empty view, which the other overload turns into an existing file of
  // zero bytes.
  juce::File write(const char* name, const Bytes& bytes) const {
    return write(name, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  }

  // Keeps the given order, because the message for a bad combination depends on which file comes
  // first.
  juce::Array<juce::File> files(const std::vector<const char*>& names) const {
    juce::Array<juce::File> chosen;
    for (const char* name : names)
      chosen.add(file(name));
    return chosen;
  }

  juce::TemporaryFile folder;
};

// Files are judged one after another and the first conflict decides the message: "x.syx" then
// "a.kbm" blames the KBM file, the reverse order blames the SYX file. Extensions match in either
// case, other files are ignored, and a bare "scl" or a trailing ".txt" doesn't count. None of
// these files is on disk, so the check can't depend on their contents.
TEST_F(TuningImportFiles, ChosenSetsInChooserOrder) {
  struct Case {
    std::vector<const char*> chosen;
    const char* failure; // nullptr: accepted
    const char* syx;
    const char* scl;
    const char* kbm;
  };
  const std::vector<Case> cases = {
      {{"a.scl", "b.kbm", "readme.txt"}, nullptr, "", "a.scl", "b.kbm"},
      {{"b.kbm"}, nullptr, "", "", "b.kbm"},
      {{"a.SCL"}, nullptr, "", "a.SCL", ""},
      {{"x.Syx", "notes.txt"}, nullptr, "x.Syx", "", ""},
      {{"a.kbm", "b.KBM"}, "Only one KBM file can be imported at a time.", "", "", ""},
      {{"x.syx", "a.kbm"}, "KBM files cannot be imported with SYX files.", "", "", ""},
      {{"a.scl", "b.scl"}, "Only one SCL file can be imported at a time.", "", "", ""},
      {{"x.syx", "a.scl"}, "SCL files cannot be imported with SYX files.", "", "", ""},
      {{"x.syx", "y.syx", "a.scl"}, "Only one SYX file can be imported at a time.", "", "", ""},
      {{"a.scl", "x.syx"}, "SYX files cannot be imported with other files.", "", "", ""},
      {{"a.kbm", "x.syx"}, "SYX files cannot be imported with other files.", "", "", ""},
      {{"a.scl", "x.syx", "b.scl"}, "SYX files cannot be imported with other files.", "", "", ""},
      {{"readme.txt", "scl", "a.scl.txt"}, "No valid tuning data found in the given files.", "", "", ""},
  };
  const auto name = [](const juce::File& f) {
    return f == juce::File() ? std::string() : f.getFileName().toStdString();
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.chosen));
    const VelorTuningImportFiles checked = VelorTuningCheckChosenFiles(files(c.chosen));
    // EXPECT_STREQ treats two null pointers as equal and null as different from any text, so this
    // also checks that accepted sets carry no failure.
    EXPECT_STREQ(checked.failure, c.failure);
    EXPECT_EQ(name(checked.syx), c.syx);
    EXPECT_EQ(name(checked.scl), c.scl);
    EXPECT_EQ(name(checked.kbm), c.kbm);
    // Only refused sets go on to the import; an accepted one would try to read files that this
    // test never creates.
    if (c.failure != nullptr) {
      const VelorTuningOutcome outcome = VelorTuningImportChosenFiles(files(c.chosen));
      EXPECT_EQ(outcome.kind, VelorTuningOutcome::alert);
      EXPECT_STREQ(outcome.alertTitle, "Import failed");
      EXPECT_STREQ(outcome.alertMessage, c.failure);
    }
  }
  EXPECT_EQ(VelorTuningImportChosenFiles({}).kind, VelorTuningOutcome::nothing); // cancelled
}

TEST_F(TuningImportFiles, SYXFiles) {
  Bytes tuned = bulkDump("My Tuning");
  // Key 69's entry starts at 22 + 3 * 69 = 229. Its fraction bytes 20 00 give 32 * 128 = 4096
  // units, and 4096 / 16384 is 0.25 semitone.
  tuned[dumpDataOffset + 3 * 69] = 0x45;
  tuned[dumpDataOffset + 3 * 69 + 1] = 0x20; // A4 a quarter tone up
  tuned[dumpDataOffset + 3 * 69 + 2] = 0x00;
  write("tuned.syx", tuned);
  // Makes the largest file exactly as long as the limit, and the next one a single byte longer.
  // The dump sits at the very end, so reading only part of the file would miss it.
  const Bytes filler(VelorTuningImportMaxFileSize - 408, 0x00);
  write("largest.syx", filler + bulkDump("Last"));
  write("too-large.syx", Bytes{0x00} + filler + bulkDump("Last"));
  write("patch.syx", Bytes{0xF0, 0x00, 0x59, 0x6B, 0x4C, 0x10, 0x03, 0xF7});
  write("empty.syx", Bytes{});
  ASSERT_TRUE(file("folder.syx").createDirectory());

  struct Case {
    const char* file;
    const char* failure; // nullptr: stored
    const char* name;
  };
  // Two failures are kept apart: a file that is too large, missing or a folder can't be read,
  // while an empty file or one without a tuning dump is read and then found invalid.
  const std::vector<Case> cases = {
      {"tuned.syx", nullptr, "My Tuning"},
      {"largest.syx", nullptr, "Last"},
      {"too-large.syx", "Unable to read the file.", ""},
      {"missing.syx", "Unable to read the file.", ""},
      {"folder.syx", "Unable to read the file.", ""},
      {"patch.syx", "The file is not a valid tuning file.", ""},
      {"empty.syx", "The file is not a valid tuning file.", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const VelorTuningOutcome outcome = VelorTuningImportChosenFiles(files({c.file}));
    if (c.failure != nullptr) {
      EXPECT_EQ(outcome.kind, VelorTuningOutcome::alert);
      EXPECT_STREQ(outcome.alertTitle, "Import failed");
      EXPECT_STREQ(outcome.alertMessage, c.failure);
      continue;
    }
    ASSERT_EQ(outcome.kind, VelorTuningOutcome::store);
    EXPECT_EQ(outcome.name, c.name);
    EXPECT_EQ(outcome.definition.kind, tuning_kind_table);
  }

  // Calls the SYX import directly. Key 70 was left at "no change", so it shows that the edit to
  // key 69 didn't spill into its neighbour.
  const tuning_table_t table = VelorTuningImportFromSYXFile(file("tuned.syx")).definition.tuning_table();
  EXPECT_EQ(units(table, 69), 69 * 16384 + 4096);
  EXPECT_EQ(units(table, 70), 70 * 16384);
}

// Twelve steps of 100 cents and two mappings that move A4 to 432 Hz.
constexpr std::string_view equalScale =
    "! a.scl\n12 equal\n12\n100.0\n200.0\n300.0\n400.0\n500.0\n600.0\n700.0\n800.0\n900.0\n1000.0\n1100.0\n2/1\n";
// In order: no explicit key map, keys 0 to 127, middle key 60, reference key 69 at 432 Hz, and no
// separate octave degree.
constexpr std::string_view a432 = "! b.kbm\n0\n0\n127\n60\n69\n432.0\n0\n";

// Every key of `table` sits `semitones` from its own note (a key clamped at an end excepted).
void expectShiftedBy(const tuning_table_t& table, double semitones) {
  // Key 1 is left out because a downward shift would take it below note 1, the lowest an imported
  // scale can reach. Key 2 moved by -0.318 is still at 1.682.
  for (size_t key = 2; key < 127; ++key) {
    SCOPED_TRACE(key);
    EXPECT_NEAR(static_cast<double>(units(table, key)), (static_cast<double>(key) + semitones) * 16384.0, 1.0);
  }
}

TEST_F(TuningImportFiles, ScalaFiles) {
  write("a.scl", equalScale);
  write("b.kbm", a432);
  write("readme.txt", "not a tuning");
  write("empty.scl", "");
  write("empty.kbm", "");
  // About -0.318 semitones, or some 5205 units down.
  const double a432shift = 12.0 * std::log2(432.0 / 440.0);

  struct Case {
    const char* name;
    std::vector<const char*> chosen;
    const char* storedName;
    double shift;
  };
  // The stored name is the file name without its extension, taken from the scale if it holds data
  // and otherwise from the mapping. An empty file counts as not given, as long as the other one
  // supplies something.
  const std::vector<Case> cases = {
      {"scale and mapping", {"a.scl", "b.kbm", "readme.txt"}, "a", a432shift},
      {"mapping alone: twelve steps of 100 cents", {"b.kbm"}, "b", a432shift},
      {"scale alone: the default mapping", {"a.scl"}, "a", 0.0},
      {"an empty scale leaves the mapping's name", {"empty.scl", "b.kbm"}, "b", a432shift},
      {"an empty mapping leaves the default one", {"a.scl", "empty.kbm"}, "a", 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const VelorTuningOutcome outcome = VelorTuningImportChosenFiles(files(c.chosen));
    ASSERT_EQ(outcome.kind, VelorTuningOutcome::store);
    EXPECT_EQ(outcome.name, c.storedName);
    EXPECT_EQ(outcome.definition.kind, tuning_kind_table);
    expectShiftedBy(outcome.definition.tuning_table(), c.shift);
  }
}

TEST_F(TuningImportFiles, EqualScaleUnderTheDefaultMappingIsExact) {
  // 12 log2(f) in single precision puts many of these keys 1/16384 below their note.
  write("a.scl", equalScale);
  const tuning_table_t table = VelorTuningImportFromScalaFile(file("a.scl"), juce::File()).definition.tuning_table();
  // Compares exactly, where expectShiftedBy allows one unit, so a key that slips to the semitone
  // below with fraction 16383 fails here.
  for (size_t key = 1; key < 128; ++key) {
    SCOPED_TRACE(key);
    EXPECT_EQ(table.semitone[key], key);
    EXPECT_EQ(table.fraction[key], 0);
  }
  EXPECT_EQ(table.semitone[0], 1); // 8.18 Hz lies just above note 0, and the floor is note 1
  EXPECT_EQ(table.fraction[0], 0);
}

TEST_F(TuningImportFiles, KeysOutOfRangeClamp) {
  // Whole tones: key 60 +- 34 tones leaves the range of notes at both ends. A period of 1e308 cents
  // makes every key but the middle one infinitely high or zero hertz.
  write("tones.scl", "tones\n1\n200.0\n");
  // 1e308 still fits in a double, so the file parses; the overflow comes only when the period is
  // turned into a frequency.
  write("huge.scl", "huge\n1\n1" + std::string(308, '0') + ".0\n");
  struct Case {
    const char* file;
    size_t key;
    uint8_t semitone;
  };
  // With whole tones a key lies at 60 + 2 * (key - 60): key 93 gives 126, key 94 gives 128 and is
  // held at 127, key 25 gives -10 and is raised to 1. In the huge scale both the infinite key 61
  // and the zero-hertz key 59 end at 1, so infinity doesn't go to the top.
  for (const Case& c : {Case{"tones.scl", 0, 1}, Case{"tones.scl", 25, 1}, Case{"tones.scl", 60, 60},
                        Case{"tones.scl", 93, 126}, Case{"tones.scl", 94, 127}, Case{"tones.scl", 127, 127},
                        Case{"huge.scl", 59, 1}, Case{"huge.scl", 60, 60}, Case{"huge.scl", 61, 1},
                        Case{"huge.scl", 127, 1}}) {
    SCOPED_TRACE(testing::Message() << c.file << " key " << c.key);
    const VelorTuningOutcome outcome = VelorTuningImportFromScalaFile(file(c.file), juce::File());
    ASSERT_EQ(outcome.kind, VelorTuningOutcome::store);
    const tuning_table_t table = outcome.definition.tuning_table();
    EXPECT_EQ(table.semitone[c.key], c.semitone);
    if (c.key != 60) {
      EXPECT_EQ(table.fraction[c.key], 0);
    }
  }
}

TEST_F(TuningImportFiles, ScalaFailures) {
  // The scale announces one note but gives no number for it, and the mapping below stops after
  // three of its values.
  write("bad.scl", "d\n1\nabc\n");
  write("bad.kbm", "0\n0\n127\n");
  write("a.scl", equalScale);
  write("b.kbm", a432);
  write("empty.scl", "");
  write("empty.kbm", "");
  write("five.scl", "five\n5\n200.0\n400.0\n700.0\n900.0\n2/1\n");
  // Well formed in itself: a map of one key that points to degree 7. It fails only beside a scale
  // with fewer degrees.
  write("seventh.kbm", "1\n0\n127\n60\n60\n261.6\n0\n7\n");
  write("none.scl", "none\n0\n");
  // The valid text comes first and "!" begins a comment in Scala files, so size alone is what
  // makes these two fail. Unlike an oversized SYX file, they are reported as parse failures.
  const std::string padding(VelorTuningImportMaxFileSize, '!');
  write("large.scl", std::string(equalScale) + padding);
  write("large.kbm", std::string(a432) + padding);

  const char* const badSCL = "Unable to parse the SCL file.";
  const char* const badKBM = "Unable to parse the KBM file.";
  const char* const noData = "No valid Scala tuning data found in the given files.";
  struct Case {
    std::vector<const char*> chosen;
    const char* message;
  };
  // A parse error names the file at fault, even when the other file is good. The general message
  // covers what remains: empty or missing files, and files that parse but give no usable tuning
  // together.
  const std::vector<Case> cases = {
      {{"bad.scl"}, badSCL},
      {{"bad.scl", "b.kbm"}, badSCL},
      {{"a.scl", "bad.kbm"}, badKBM},
      {{"bad.kbm"}, badKBM},
      {{"large.scl"}, badSCL},
      {{"large.kbm"}, badKBM},
      {{"empty.scl"}, noData},
      {{"empty.scl", "empty.kbm"}, noData},
      {{"missing.scl"}, noData},
      {{"five.scl", "seventh.kbm"}, noData}, // degree 7 of a five-note scale
      {{"none.scl"}, noData},                // a scale without notes
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.chosen));
    const VelorTuningOutcome outcome = VelorTuningImportChosenFiles(files(c.chosen));
    EXPECT_EQ(outcome.kind, VelorTuningOutcome::alert);
    EXPECT_STREQ(outcome.alertTitle, "Import failed");
    EXPECT_STREQ(outcome.alertMessage, c.message);
  }
}

} // namespace
