/*
 * Pins down the saved form of the state in both directions: the writer down to attribute order and
 * payload length, and the reader for damaged, missing and out-of-range input. Many tests edit a
 * document, wrap it with the framework's copyXmlToBinary, read it back and compare states byte for
 * byte. The reader is held to graded results: a refused container or document changes nothing, an
 * absent section keeps its part of the state, and a bad number is clamped or replaced by its
 * default.
 */
#include "processor/VelorStateXML.h"

#include "patch/patch_default.h"
#include "patch/patch_record.h"
#include "processor/VelorTuning.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using juce::XmlElement;

// Compares raw bytes, so padding and whatever follows a name's terminator count too, and a newly
// added field is covered without a change here.
bool same(const VelorState_t& a, const VelorState_t& b) { return std::memcmp(&a, &b, sizeof(a)) == 0; }
bool samePatch(const patch_t& a, const patch_t& b) { return std::memcmp(&a, &b, sizeof(a)) == 0; }

// Keeps document order, because the tests fix the order of the attributes and not just the set of
// names.
std::vector<std::string> attributeNames(const XmlElement& element) {
  std::vector<std::string> names;
  for (int i = 0; i < element.getNumAttributes(); ++i)
    names.push_back(element.getAttributeName(i).toStdString());
  return names;
}

std::vector<std::string> childTags(const XmlElement& element) {
  std::vector<std::string> tags;
  for (const XmlElement* child : element.getChildIterator())
    tags.push_back(child->getTagName().toStdString());
  return tags;
}

// Uses the framework's own container writer, which keeps these tests independent of
// VelorStateWriteBinary.
juce::MemoryBlock binary(const XmlElement& document) {
  juce::MemoryBlock block;
  juce::AudioProcessor::copyXmlToBinary(document, block);
  return block;
}

// The index is passed as text, or as null to leave the attribute out, so that unusable indexes can
// be built as well.
std::unique_ptr<XmlElement> tuningElement(const char* name, const char* index, const std::string& payload) {
  auto element = std::make_unique<XmlElement>("Tuning");
  element->setAttribute("name", juce::String::fromUTF8(name));
  if (index != nullptr)
    element->setAttribute("index", index);
  element->addTextElement(payload);
  return element;
}

std::string base64(const std::vector<uint8_t>& bytes) {
  return juce::Base64::toBase64(bytes.data(), bytes.size()).toStdString();
}

class StateXml : public testing::Test {
protected:
  void SetUp() override { VelorStateResetToDefault(*state); }

  // A state that differs from the default in every field the document carries.
  void changeEverything(VelorState_t& s) {
    s.internalClockTempo = 133;
    s.forceInternalClock = true;
    s.polyphonic = true;
    s.mpe = true;
    s.polyphony = 7;
    // The fraction .125 is a power of two, so the double is exact and the round trip depends
    // solely on how many digits are written.
    s.internalClock = 1734390000.125;
    s.masterVolume = 255;
    s.globalTuningIndex = 6;
    s.bankIndex = 199;
    s.inAdvancedView = true;
    s.simpleMatrixIsAlternate = true;
    s.mtsESPClient = true;
    // Zeros are mixed in on purpose for the checks: a reader that took 0 for a missing value would
    // put a default in its place.
    s.midiMapping = {{0, 128, 3}, {{4, 5}, {6, 7}, {8, 9}, {10, 127}}, 0, 129, 127, 0, 1, 0, 5};
    std::reverse(std::begin(s.bank), std::end(s.bank));
    // Taken from slot 17 while bankIndex is 199, and then edited, so a reader that rebuilt the
    // current patch from the bank would be noticed.
    s.currentPatch = s.bank[17];
    VelorNameCopy(s.currentPatch.name, patch_name_size, "Lead \xC2\xB0 2");
    s.currentPatch.data[0] = 3;
    tuning_definition_t d{};
    d.reference = {442000, 69};
    d.kind = tuning_kind_equal_12;
    s.tunings[2].table = d.tuning_table();
    VelorNameCopy(s.tunings[2].name, VelorTuningNameSize, "A4=442Hz \xC2\xB0");
    s.tunings[7].table.semitone[0] = 127;
    // Key 0 is written as 7F 7F 7E, the highest value that still counts as a tuning; with 16383
    // the entry would be 7F 7F 7F, which means no change.
    s.tunings[7].table.fraction[0] = 16382;
  }

  bool read(const juce::MemoryBlock& block) { return VelorStateReadBinary(block.getData(), block.getSize(), *state); }

  bool readDocument(const XmlElement& document) { return read(binary(document)); }

  std::unique_ptr<VelorState_t> state = std::make_unique<VelorState_t>();
};

TEST_F(StateXml, ContainerLayoutIsTheFrameworks) {
  juce::MemoryBlock block;
  VelorStateWriteBinary(*state, block);
  const auto* bytes = static_cast<const uint8_t*>(block.getData());
  const size_t size = block.getSize();
  ASSERT_GT(size, 9u);
  // The layout is four fixed bytes, a four-byte length with the low byte first, the text, and one
  // zero byte.
  EXPECT_EQ(std::vector<uint8_t>(bytes, bytes + 4), (std::vector<uint8_t>{0x56, 0x43, 0x32, 0x21}));
  const uint32_t length = juce::ByteOrder::littleEndianInt(bytes + 4);
  // The 9 is 4 + 4 + 1: the length counts neither the header nor the closing zero.
  EXPECT_EQ(length, size - 9);
  EXPECT_EQ(bytes[size - 1], 0);
  const std::string text(reinterpret_cast<const char*>(bytes + 8), length);
  EXPECT_EQ(text.find('\0'), std::string::npos);
  // Searching backwards from position 0 can match at the start alone, so this tests for a prefix.
  EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>", 0), 0u);
  // The document is written as one single line.
  EXPECT_EQ(text.find('\n'), std::string::npos);

  const juce::MemoryBlock framework = binary(*VelorXMLCreate(*state));
  // The state's own writer has to match the framework's byte for byte, so that either side can
  // read what the other wrote.
  EXPECT_EQ(block, framework);
  const auto parsed = juce::AudioProcessor::getXmlFromBinary(block.getData(), static_cast<int>(block.getSize()));
  ASSERT_NE(parsed, nullptr);
  // The false means that the attribute order is not ignored in the comparison.
  EXPECT_TRUE(parsed->isEquivalentTo(VelorXMLCreate(*state).get(), false));
}

TEST_F(StateXml, ElementAndAttributeNamesInOrder) {
  // Gives two tuning slots something to write, while the default patch put into slot 5 brings in
  // the short form for an empty patch.
  changeEverything(*state);
  state->bank[5] = patch_default();
  const auto document = VelorXMLCreate(*state);
  EXPECT_EQ(document->getTagName(), "State");
  // This list is the saved format: a renamed attribute would no longer be found in sessions that
  // are already stored.
  EXPECT_EQ(attributeNames(*document),
            (std::vector<std::string>{"internalClockTempo", "forceInternalClock", "polyphonic", "mpe", "polyphony",
                                      "internalClock", "masterVolume", "globalTuningIndex", "bankIndex",
                                      "inAdvancedView", "simpleMatrixIsAlternate", "mtsESPClient"}));
  EXPECT_EQ(childTags(*document), (std::vector<std::string>{"MIDIMapping", "CurrentPatch", "Tunings", "Bank"}));

  const XmlElement* mapping = document->getChildElement(0);
  EXPECT_EQ(attributeNames(*mapping),
            (std::vector<std::string>{"channel", "volumeCC", "bendRange", "mpeBendRange", "holdPedalCC", "mpePressure",
                                      "mpeSlide", "exprCC0", "exprCC1", "exprCC2", "ctrl0CC0", "ctrl0CC1", "ctrl1CC0",
                                      "ctrl1CC1", "ctrl2CC0", "ctrl2CC1", "ctrl3CC0", "ctrl3CC1"}));
  EXPECT_EQ(mapping->getNumChildElements(), 0);
  // A mapping value of 0 is written like the others and not left out.
  EXPECT_EQ(mapping->getIntAttribute("volumeCC"), 0);
  EXPECT_EQ(mapping->getIntAttribute("ctrl3CC1"), 127);

  const XmlElement* current = document->getChildElement(1);
  EXPECT_EQ(attributeNames(*current), std::vector<std::string>{"name"});
  EXPECT_EQ(current->getStringAttribute("name"), juce::String::fromUTF8("Lead \xC2\xB0 2"));
  // 1024 bytes make 342 groups of three, the last one padded, and 342 * 4 is 1368.
  EXPECT_EQ(current->getAllSubText().length(), 1368); // Base64 of 1024 bytes

  const XmlElement* tunings = document->getChildElement(2);
  // Slots 2 and 7 alone differ from the identity, which is why each child has to carry its own
  // index.
  ASSERT_EQ(childTags(*tunings), (std::vector<std::string>{"Tuning", "Tuning"}));
  EXPECT_EQ(attributeNames(*tunings->getChildElement(0)), (std::vector<std::string>{"name", "index"}));
  EXPECT_EQ(tunings->getChildElement(0)->getIntAttribute("index"), 2);
  EXPECT_EQ(tunings->getChildElement(0)->getStringAttribute("name"), juce::String::fromUTF8("A4=442Hz \xC2\xB0"));
  EXPECT_EQ(tunings->getChildElement(1)->getIntAttribute("index"), 7);
  // 384 bytes divide evenly into 128 groups of three, so there are 512 characters and no padding.
  EXPECT_EQ(tunings->getChildElement(0)->getAllSubText().length(), 512); // Base64 of 384 bytes

  const XmlElement* bank = document->getChildElement(3);
  ASSERT_EQ(bank->getNumChildElements(), 200);
  for (int i = 0; i < 200; ++i) {
    const XmlElement* patch = bank->getChildElement(i);
    EXPECT_EQ(patch->getTagName(), "Patch");
    // The fallback of -1 tells a missing index from slot 0.
    EXPECT_EQ(patch->getIntAttribute("index", -1), i);
    // The index comes after the patch's own attributes, because it belongs to the bank and a
    // current patch has none.
    EXPECT_EQ(patch->getAttributeName(patch->getNumAttributes() - 1), "index");
  }
  // An empty patch is reduced to its flag and index, without a name or a payload.
  EXPECT_EQ(attributeNames(*bank->getChildElement(5)), (std::vector<std::string>{"empty", "index"}));
  EXPECT_EQ(bank->getChildElement(5)->getStringAttribute("empty"), "1");
  EXPECT_EQ(bank->getChildElement(5)->getAllSubText(), "");
}

TEST_F(StateXml, TuningPayloadIsThreeSevenBitBytesPerKey) {
  state->tunings[0].table.semitone[1] = 60;
  state->tunings[0].table.fraction[1] = 0x2ABC;
  const auto element = VelorXMLCreate(state->tunings[0]);
  juce::MemoryOutputStream bytes;
  ASSERT_TRUE(juce::Base64::convertFromBase64(bytes, element->getAllSubText()));
  ASSERT_EQ(bytes.getDataSize(), 384u);
  const auto* data = static_cast<const uint8_t*>(bytes.getData());
  // Key 0 keeps its note and gives 0, 0, 0. For key 1, 0x2ABC is 10940, which is 85 * 128 + 60, so
  // the bytes are 60, 0x55 and 0x3C.
  EXPECT_EQ(std::vector<uint8_t>(data, data + 6), (std::vector<uint8_t>{0, 0, 0, 60, 0x55, 0x3C}));
}

TEST_F(StateXml, DefaultStateRoundTripsWithoutTuningChildren) {
  juce::MemoryBlock block;
  VelorStateWriteBinary(*state, block);
  const auto document = VelorStateParseBinary(block.getData(), block.getSize());
  ASSERT_NE(document, nullptr);
  // The Tunings element is present although it has no children; reading it is what returns the
  // slots to the identity below.
  EXPECT_EQ(document->getChildByName("Tunings")->getNumChildElements(), 0);

  const auto fresh = std::make_unique<VelorState_t>(*state);
  // Every part the document carries is changed first, so the read has to put it back, including
  // tunings 2 and 7, which no child mentions.
  changeEverything(*state);
  ASSERT_TRUE(read(block));
  EXPECT_TRUE(same(*state, *fresh));
}

TEST_F(StateXml, ChangedStateRoundTrips) {
  changeEverything(*state);
  const auto saved = std::make_unique<VelorState_t>(*state);
  juce::MemoryBlock block;
  VelorStateWriteBinary(*state, block);
  // Resetting in between makes sure that the values come from the block and are not simply left
  // over.
  SetUp();
  ASSERT_TRUE(read(block));
  EXPECT_TRUE(same(*state, *saved));
}

// Names keep their bytes, well-formed UTF-8 or not; only the informative attribute shows each
// byte that starts no character as U+FFFD, and it shows the whole name.
TEST_F(StateXml, IllFormedPatchNamesKeepTheirBytes) {
  struct name_case {
    const char* stored;
    const char* shown;
  };
  // A lone E9 is shown as EF BF BD, and FF FE as two of those. In the third case C2 is the 16th
  // byte, cut off from the byte that should follow it. The last case is well formed and is shown
  // unchanged.
  const name_case cases[] = {
      {"Caf\xE9 Pad", "Caf\xEF\xBF\xBD Pad"},
      {"\xFF\xFE", "\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"ABCDEFGHIJKLMNO\xC2", "ABCDEFGHIJKLMNO\xEF\xBF\xBD"},
      {"Pad 15\xC2\xB0", "Pad 15\xC2\xB0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    SetUp();
    // Clears the remains of the default name, since the copy below brings no terminator and the
    // states are compared byte for byte.
    std::memset(state->currentPatch.name, 0, patch_name_size);
    std::memcpy(state->currentPatch.name, c.stored, std::strlen(c.stored));
    state->currentPatch.data[0] = 9; // not written as the empty shortcut
    state->bank[3] = state->currentPatch;
    const auto saved = std::make_unique<VelorState_t>(*state);
    juce::MemoryBlock block;
    VelorStateWriteBinary(*state, block);

    const auto document = VelorStateParseBinary(block.getData(), block.getSize());
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->getChildByName("CurrentPatch")->getStringAttribute("name"), juce::String::fromUTF8(c.shown));
    EXPECT_EQ(document->getChildByName("Bank")->getChildElement(3)->getStringAttribute("name"),
              juce::String::fromUTF8(c.shown));

    // Overwrites the names, so that the original bytes can come from the payload alone.
    changeEverything(*state);
    ASSERT_TRUE(read(block));
    EXPECT_TRUE(same(*state, *saved));
    EXPECT_STREQ(state->currentPatch.name, c.stored);
    EXPECT_STREQ(state->bank[3].name, c.stored);
  }
}

TEST_F(StateXml, EditedDefaultPatchKeepsItsEdits) {
  // A patch still called empty by its identifying bytes but with a knob moved is written in full.
  patch_t edited = patch_default();
  edited.data[0] = 17;
  // The edited patch still passes patch_is_empty, so a writer that relied on this test for the
  // short form would lose the moved knob.
  ASSERT_TRUE(patch_is_empty(edited));
  state->bank[3] = edited;
  const auto element = VelorXMLCreate(edited, "Patch");
  // The short form is reserved for a patch whose content really is the default.
  EXPECT_FALSE(element->hasAttribute("empty"));

  juce::MemoryBlock block;
  VelorStateWriteBinary(*state, block);
  SetUp();
  ASSERT_TRUE(read(block));
  EXPECT_TRUE(samePatch(state->bank[3], edited));
}

TEST_F(StateXml, IdentityTuningSlotsAreLeftOutWhateverTheirName) {
  // A name does not keep a slot in the document: with an identity table the slot is dropped, and
  // its name is not saved.
  std::strcpy(state->tunings[4].name, "named");
  const auto document = VelorXMLCreate(*state);
  EXPECT_EQ(document->getChildByName("Tunings")->getNumChildElements(), 0);
}

TEST_F(StateXml, RootAndMappingNumbersAreClamped) {
  struct Case {
    const char* element; // "State" or "MIDIMapping"
    const char* attribute;
    const char* value; // null: attribute removed
    int64_t expected;
  };
  // A value beyond the range of any integer still clamps to the upper end, and leading digits are
  // enough: " 77xyz" reads as 77. Text without a number counts as missing, so "abc" gives the
  // default tempo 120 and not 0 clamped to 5. Missing attributes take their defaults, which differ
  // from the lower limits.
  const Case cases[] = {
      {"State", "polyphony", "40", 16},
      {"State", "polyphony", "0", 1},
      {"State", "polyphony", nullptr, 16},
      {"State", "bankIndex", "-3", 0},
      {"State", "bankIndex", "250", 199},
      {"State", "bankIndex", "99999999999999999999999", 199},
      {"State", "internalClockTempo", nullptr, 120},
      {"State", "internalClockTempo", "3", 5},
      {"State", "internalClockTempo", "1000", 500},
      {"State", "internalClockTempo", "-2147483648", 5},
      {"State", "internalClockTempo", "abc", 120},
      {"State", "internalClockTempo", " 77xyz", 77},
      {"State", "masterVolume", "300", 255},
      {"State", "masterVolume", "-1", 0},
      {"State", "masterVolume", nullptr, 160},
      {"State", "globalTuningIndex", "9", 7},
      {"State", "globalTuningIndex", nullptr, 0},
      {"MIDIMapping", "channel", "17", 16},
      {"MIDIMapping", "channel", nullptr, 16},
      {"MIDIMapping", "volumeCC", "200", 129},
      {"MIDIMapping", "bendRange", "0", 0},
      {"MIDIMapping", "bendRange", "-1", 0},
      {"MIDIMapping", "mpeBendRange", "0", 0},
      {"MIDIMapping", "mpeBendRange", "128", 127},
      {"MIDIMapping", "holdPedalCC", "0", 1},
      {"MIDIMapping", "holdPedalCC", "130", 129},
      {"MIDIMapping", "mpePressure", "9", 5},
      {"MIDIMapping", "mpeSlide", "-1", 0},
      {"MIDIMapping", "mpeSlide", nullptr, 3},
      {"MIDIMapping", "exprCC1", "130", 129},
      {"MIDIMapping", "exprCC2", nullptr, 129},
      {"MIDIMapping", "ctrl3CC1", nullptr, 84},
      {"MIDIMapping", "ctrl1CC0", "-5", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.attribute) + "=" + (c.value ? c.value : "(missing)"));
    SetUp();
    // Moves the fields away from their defaults, so a reader that merely kept the old value would
    // fail: a missing tempo must give 120 and not the 133 set here.
    changeEverything(*state);
    const auto document = VelorXMLCreate(*state);
    XmlElement* element = std::string(c.element) == "State" ? document.get() : document->getChildByName(c.element);
    if (c.value)
      element->setAttribute(c.attribute, c.value);
    else
      element->removeAttribute(c.attribute);
    ASSERT_TRUE(readDocument(*document));
    // Clamping one field must leave the state as a whole valid.
    EXPECT_TRUE(VelorStateIsValid(*state));
    // Read the number back through a fresh document of the state.
    const auto reread = VelorXMLCreate(*state);
    const XmlElement* result =
        std::string(c.element) == "State" ? reread.get() : reread->getChildByName(c.element);
    // Read as 64 bits from the text that was written, which lets one table cover fields of
    // different widths.
    EXPECT_EQ(result->getStringAttribute(c.attribute).getLargeIntValue(), c.expected);
  }
}

TEST_F(StateXml, FlagsAndClock) {
  const auto document = VelorXMLCreate(*state);
  // The framework's boolean reading looks at the first character, so "yes" and "true" count like
  // "1"; the missing flag below becomes false.
  document->setAttribute("forceInternalClock", "yes");
  document->setAttribute("mpe", "true");
  document->removeAttribute("polyphonic");
  document->setAttribute("internalClock", "12.5");
  ASSERT_TRUE(readDocument(*document));
  EXPECT_TRUE(state->forceInternalClock);
  EXPECT_TRUE(state->mpe);
  EXPECT_FALSE(state->polyphonic);
  EXPECT_EQ(state->internalClock, 12.5);

  // 1e999 overflows a double to infinity. Values that are not finite, and text that is no number,
  // give 0 without refusing the document.
  for (const char* bad : {"nan", "inf", "-inf", "1e999", "x"}) {
    // A value other than 0 beforehand shows that the read really writes the 0.
    state->internalClock = 5;
    document->setAttribute("internalClock", bad);
    ASSERT_TRUE(readDocument(*document));
    EXPECT_EQ(state->internalClock, 0.0) << bad;
  }
}

TEST_F(StateXml, MissingChildrenLeaveTheirPartsAlone) {
  changeEverything(*state);
  const auto before = std::make_unique<VelorState_t>(*state);
  // A bare root element is a complete document for the reader: it succeeds and keeps the sections
  // that are absent.
  XmlElement document("State");
  ASSERT_TRUE(readDocument(document));
  EXPECT_TRUE(std::equal(std::begin(state->bank), std::end(state->bank), std::begin(before->bank), samePatch));
  EXPECT_TRUE(samePatch(state->currentPatch, before->currentPatch));
  EXPECT_EQ(std::memcmp(state->tunings, before->tunings, sizeof(state->tunings)), 0);
  EXPECT_EQ(std::memcmp(&state->midiMapping, &before->midiMapping, sizeof(synth_mapping_t)), 0);
  // Root attributes behave differently from sections: when absent they do not keep the 7 and 199
  // set above but go to 16 and 0.
  EXPECT_EQ(state->polyphony, 16); // root attributes take their defaults
  EXPECT_EQ(state->bankIndex, 0u);
}

TEST_F(StateXml, PatchChildrenWithoutAUsableIndexAreSkipped) {
  changeEverything(*state);
  const auto before = std::make_unique<VelorState_t>(*state);
  patch_t intruder = patch_default();
  VelorNameCopy(intruder.name, patch_name_size, "Intruder");
  XmlElement document("State");
  XmlElement* bank = document.createNewChildElement("Bank");
  // The cast gives the list one element type; a plain nullptr next to string literals could not be
  // deduced. "abc" and the empty string matter most, since converting them to 0 would overwrite
  // slot 0.
  for (const char* index : {static_cast<const char*>(nullptr), "-1", "200", "abc", ""}) {
    auto patch = VelorXMLCreate(intruder, "Patch");
    if (index)
      patch->setAttribute("index", index);
    bank->addChildElement(patch.release());
  }
  ASSERT_TRUE(readDocument(document));
  EXPECT_TRUE(std::equal(std::begin(state->bank), std::end(state->bank), std::begin(before->bank), samePatch));
}

TEST_F(StateXml, PatchElements) {
  patch_t named = state->bank[1];
  VelorNameCopy(named.name, patch_name_size, "Record name");
  const auto written = VelorXMLCreate(named, "CurrentPatch");
  // Differs from the name inside the payload, which is the one that must win.
  written->setAttribute("name", "Attribute name"); // informative only
  patch_t patch = state->bank[0];
  ASSERT_TRUE(VelorXMLRead(*written, patch, "CurrentPatch"));
  EXPECT_TRUE(samePatch(patch, named));
  // The tag has to match the expected one, even though the content is valid.
  EXPECT_FALSE(VelorXMLRead(*written, patch, "Patch"));

  XmlElement empty("CurrentPatch");
  empty.setAttribute("empty", "true");
  // With the empty flag set, the text is not decoded, so this unusable payload does no harm and
  // the default patch results.
  empty.addTextElement("ignored");
  ASSERT_TRUE(VelorXMLRead(empty, patch, "CurrentPatch"));
  EXPECT_TRUE(samePatch(patch, patch_default()));

  uint8_t record[patch_record_size];
  patch_write(named, record);
  const std::string good = juce::Base64::toBase64(record, sizeof(record)).toStdString();
  std::vector<uint8_t> versionTwo(record, record + sizeof(record));
  // Changes just the second byte of the record, so the text is valid Base64 of the right size and
  // is refused for that byte.
  versionTwo[1] = 2;
  struct Case {
    const char* name;
    std::string text;
  };
  // Patch payloads allow no whitespace, inside or around the text. 1023 bytes encode to 1364
  // characters, but 1025 bytes give 1368, exactly as 1024 do, so the decoded size has to be
  // checked as well as the text length. The last entry is a megabyte of valid Base64 characters.
  const std::vector<Case> refused = {
      {"space inside", good.substr(0, 100) + " " + good.substr(100)},
      {"surrounding new line", "\n" + good},
      {"1023 bytes", base64(std::vector<uint8_t>(record, record + 1023))},
      {"1025 bytes", base64(std::vector<uint8_t>(1025, 'P'))},
      {"not Base64", std::string(1368, '*')},
      {"version 2", base64(versionTwo)},
      {"very long", std::string(1 << 20, 'A')},
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(c.name);
    XmlElement element("Patch");
    element.addTextElement(c.text);
    // Restored before each case, since a refusal is required to leave the target patch as it was.
    patch = state->bank[0];
    EXPECT_FALSE(VelorXMLRead(element, patch, "Patch"));
    EXPECT_TRUE(samePatch(patch, state->bank[0]));
  }
}

TEST_F(StateXml, TuningChildren) {
  std::vector<uint8_t> payload(tuning_mts_data_size, 0x7F);
  payload[3 * 60] = 0x3C; // key 60: note 60, fraction 64
  payload[3 * 60 + 1] = 0;
  payload[3 * 60 + 2] = 0x40;
  const std::string text = base64(payload);
  state->tunings[0].table.semitone[61] = 3; // kept: its entry is 7F 7F 7F
  state->tunings[1].table.semitone[5] = 9;  // kept: its payload is bad
  state->tunings[5].table.semitone[5] = 9;  // no child names slot 5: the identity when saved
  std::strcpy(state->tunings[5].name, "old");

  XmlElement document("State");
  XmlElement* tunings = document.createNewChildElement("Tunings");
  // Unlike a patch payload, a tuning payload may have whitespace around it.
  tunings->addChildElement(tuningElement("Slot one", "0", "  " + text + "\n").release());
  // Index 9 lies beyond slot 7 and the next child has no index; both are skipped without failing
  // the document.
  tunings->addChildElement(tuningElement("nine", "9", text).release());
  tunings->addChildElement(tuningElement("none", nullptr, text).release());
  tunings->addChildElement(tuningElement("ABCDEFGHIJKLMNOPQRST", "1", "bad").release());
  // The literal is split because the c would otherwise be read as another hex digit of the escape.
  // The payload is one byte short of 384, so just the name is taken.
  tunings->addChildElement(tuningElement("  a<b>~\xC3\xA9" "c  ", "2", base64(std::vector<uint8_t>(383, 1))).release());
  // 14 letters and the two-byte degree sign make 16 bytes, one more than a tuning name can hold.
  tunings->addChildElement(tuningElement("abcdefghijklmn\xC2\xB0", "3", text).release());
  auto wrongTag = tuningElement("wrong", "4", text);
  // Index and payload are usable here; the tag alone keeps this child from being read.
  wrongTag->setTagName("Scale");
  tunings->addChildElement(wrongTag.release());

  ASSERT_TRUE(readDocument(document));
  EXPECT_STREQ(state->tunings[0].name, "Slot one");
  EXPECT_EQ(state->tunings[0].table.semitone[60], 60);
  EXPECT_EQ(state->tunings[0].table.fraction[60], 64);
  EXPECT_EQ(state->tunings[0].table.semitone[61], 3);
  EXPECT_STREQ(state->tunings[1].name, "ABCDEFGHIJKLMNO"); // name replaced, table kept
  EXPECT_EQ(state->tunings[1].table.semitone[5], 9);
  // Spaces at both ends are trimmed from a tuning name, whereas a patch name keeps them.
  EXPECT_STREQ(state->tunings[2].name, "abc");
  EXPECT_TRUE(VelorTuningIsIdentity(state->tunings[2]));
  EXPECT_STREQ(state->tunings[3].name, "abcdefghijklmn"); // the degree sign would not fit whole
  // With a Tunings element present, slots that no valid child names are reset, so slot 5 loses
  // both its changed key and the name "old".
  for (size_t i = 4; i < VelorTuningSlotCount; ++i) {
    EXPECT_TRUE(VelorTuningIsIdentity(state->tunings[i]));
    EXPECT_STREQ(state->tunings[i].name, "");
  }
  EXPECT_TRUE(VelorStateIsValid(*state));
}

TEST_F(StateXml, BadContainersChangeNothing) {
  // The good blob holds the default state while the target holds changed values, so a read that
  // got even partway would show in the comparison.
  changeEverything(*state);
  const auto before = std::make_unique<VelorState_t>(*state);
  juce::MemoryBlock good;
  VelorStateWriteBinary(VelorStateDefault(), good);
  const auto* bytes = static_cast<const uint8_t*>(good.getData());

  // Replaces bytes 4 to 7, the length, and leaves the rest of a good blob as it is.
  auto withLength = [&](uint32_t length) {
    std::vector<uint8_t> blob(bytes, bytes + good.getSize());
    for (size_t i = 0; i < 4; ++i)
      blob[4 + i] = static_cast<uint8_t>(length >> (8 * i));
    return blob;
  };
  // Puts a correct header and closing zero around a text, so a refusal can come from the text
  // alone.
  auto container = [](const std::string& text) {
    std::vector<uint8_t> blob = {0x56, 0x43, 0x32, 0x21};
    const auto length = static_cast<uint32_t>(text.size());
    for (size_t i = 0; i < 4; ++i)
      blob.push_back(static_cast<uint8_t>(length >> (8 * i)));
    blob.insert(blob.end(), text.begin(), text.end());
    blob.push_back(0);
    return blob;
  };
  // A hundred thousand levels that are never closed; a parser calling itself once per level would
  // need as many stack frames.
  std::string deep;
  for (int i = 0; i < 100000; ++i)
    deep += "<State>";
  std::string manyOpenings = "<State>";
  // The root is an opening too, so this text has one more than VelorStateMaxElementOpenings.
  for (size_t i = 0; i < VelorStateMaxElementOpenings; ++i)
    manyOpenings += "<a/>";
  manyOpenings += "</State>";

  struct Case {
    const char* name;
    std::vector<uint8_t> blob;
  };
  // The XML texts often set polyphony to 3 while the state holds 7, so applying the root before
  // finding the error would be noticed. 0x80000000 is negative as a signed 32-bit length. The
  // wrong-magic blob has a correct length, so its first byte is the sole fault. Code point
  // 0x110000 is one past the end of Unicode, and 55296 is 0xD800, the first surrogate. The
  // nine-digit reference means 0x41, an ordinary A, and is refused for its digits.
  const std::vector<Case> cases = {
      {"nothing", {}},
      {"eight bytes", std::vector<uint8_t>(bytes, bytes + 8)},
      {"wrong magic", [&] { auto b = withLength(static_cast<uint32_t>(good.getSize() - 9)); b[0] = 0x57; return b; }()},
      {"length 0", withLength(0)},
      {"negative length", withLength(0x80000000u)},
      {"truncated", std::vector<uint8_t>(bytes, bytes + good.getSize() / 2)},
      {"length cuts the text", withLength(static_cast<uint32_t>(good.getSize() / 3))},
      {"not XML", container("garbage")},
      {"other root", container("<Other polyphony=\"3\"/>")},
      {"unclosed", container("<State polyphony=\"3\"><Bank>")},
      {"deep nesting", container(deep)},
      {"too many elements", container(manyOpenings)},
      {"document type",
       container("<!DOCTYPE State [<!ENTITY a \"&a;&a;\">]><State polyphony=\"3\">&a;</State>")},
      {"external entity",
       container("<!DOCTYPE State SYSTEM \"/etc/passwd\"><State polyphony=\"3\">&x;</State>")},
      {"malformed UTF-8", container("<State polyphony=\"3\"><MIDIMa\xBF\xFF\xFF\xFF\xFFpping c</State>")},
      {"cut UTF-8", container("<State polyphony=\"3\" a=\"\xC2\"/>")},
      {"reference beyond Unicode", container("<State polyphony=\"3\" a=\"&#x110000;\"/>")},
      {"surrogate reference", container("<State polyphony=\"3\" a=\"&#55296;\"/>")},
      {"reference to zero", container("<State polyphony=\"3\" a=\"&#0;\"/>")},
      {"unterminated reference", container("<State polyphony=\"3\" a=\"&#12\"/>")},
      {"processing instruction before text",
       container("<?xml version=\"1.0\"?><State polyphony=\"3\"><?x?>a</State>")},
      {"second XML declaration",
       container("<?xml version=\"1.0\"?><?xml version=\"1.0\"?><State polyphony=\"3\"/>")},
      {"nine hex digits", container("<State polyphony=\"3\" a=\"&#x000000041;\"/>")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(VelorStateReadBinary(c.blob.data(), c.blob.size(), *state));
    // Refusal covers the entire state, so the document has to be checked in full before its first
    // value is stored.
    EXPECT_TRUE(same(*state, *before));
  }

  // One element opening fewer than the bound still reads.
  std::string enough = "<State polyphony=\"3\">";
  // Counting from 1 leaves room for the root: one root and one fewer children make exactly
  // VelorStateMaxElementOpenings openings.
  for (size_t i = 1; i < VelorStateMaxElementOpenings; ++i)
    enough += "<a/>";
  enough += "</State>";
  const std::vector<uint8_t> blob = container(enough);
  EXPECT_TRUE(VelorStateReadBinary(blob.data(), blob.size(), *state));
  EXPECT_EQ(state->polyphony, 3);
}

} // namespace
