#include "processor/VelorStateXML.h"

#include "patch/patch_default.h"
#include "patch/patch_record.h"
#include "processor/VelorTuning.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <optional>
#include <string>

namespace {

using juce::String;
using juce::XmlElement;

constexpr uint64_t noIndex = UINT64_MAX;

// Base64 turns every group of four characters into one to three bytes, so a text longer than four
// characters per expected byte can never decode to the expected size; longer texts are refused
// before decoding.
constexpr int maxBase64Characters(size_t bytes) { return static_cast<int>(4 * bytes); }

// Decodes `text` and returns true when it is Base64 of exactly `size` bytes, written to `out`.
bool decodeBase64(const String& text, uint8_t* out, size_t size) {
  if (text.length() > maxBase64Characters(size))
    return false;
  juce::MemoryOutputStream bytes(size + 3);
  if (!juce::Base64::convertFromBase64(bytes, text) || bytes.getDataSize() != size)
    return false;
  std::memcpy(out, bytes.getData(), size);
  return true;
}

// The leading decimal integer of `text` (white space and one '-' allowed before the digits),
// saturated at 2^62 (far outside every range read here); none when there are no digits.
std::optional<int64_t> parseInteger(const String& text) {
  auto p = text.getCharPointer().findEndOfWhitespace();
  const bool negative = *p == '-';
  if (negative)
    ++p;
  if (!(*p >= '0' && *p <= '9'))
    return std::nullopt;
  uint64_t magnitude = 0;
  for (; *p >= '0' && *p <= '9'; ++p)
    magnitude = std::min<uint64_t>(magnitude * 10 + static_cast<uint64_t>(*p - '0'), uint64_t{1} << 62);
  const auto value = static_cast<int64_t>(magnitude);
  return negative ? -value : value;
}

// An integer attribute: `fallback` when it is missing or holds no number, else clamped.
int64_t readInteger(const XmlElement& element, const char* name, int64_t fallback, int64_t low, int64_t high) {
  if (!element.hasAttribute(name))
    return fallback;
  return std::clamp(parseInteger(element.getStringAttribute(name)).value_or(fallback), low, high);
}

// The slot number of a "Tuning" or "Patch" child; noIndex when it has none.
uint64_t readIndex(const XmlElement& element) {
  if (!element.hasAttribute("index"))
    return noIndex;
  const std::optional<int64_t> index = parseInteger(element.getStringAttribute("index"));
  return index && *index >= 0 ? static_cast<uint64_t>(*index) : noIndex;
}

// A finite double attribute; `fallback` when it is missing, unreadable or not finite.
double readDouble(const XmlElement& element, const char* name, double fallback) {
  if (!element.hasAttribute(name))
    return fallback;
  const std::string text = element.getStringAttribute(name).trimStart().toStdString();
  double value = 0.0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && std::isfinite(value) ? value : fallback;
}

const XmlElement* firstChild(const XmlElement& parent, const char* tagName) {
  for (const XmlElement* child : parent.getChildIterator()) {
    if (child->getTagName() == tagName)
      return child;
  }
  return nullptr;
}

// A name field's display text: its bytes up to the first zero, each byte that does not start a
// well-formed character shown as U+FFFD. Only the attribute shows it; the record keeps the bytes.
String nameText(const char* field, size_t fieldSize) {
  constexpr size_t largestField = std::max(patch_name_size, VelorTuningNameSize);
  char shown[patch_name_display_size(largestField - 1)];
  const size_t length =
      patch_name_display(reinterpret_cast<const uint8_t*>(field), std::min(fieldSize, largestField) - 1, shown);
  return String::fromUTF8(shown, static_cast<int>(length));
}

int flag(bool value) { return value ? 1 : 0; }

// The attributes of "MIDIMapping" in document order, with the default and range of each.
template <typename Mapping, typename Visit>
void visitMapping(Mapping& m, Visit visit) {
  constexpr synth_mapping_t d = synth_mapping_default();
  constexpr int controller = synth_mapping_none; // 0..127, 128 channel pressure, 129 none
  visit("channel", m.channel, d.channel, 0, synth_mapping_all_channels);
  visit("volumeCC", m.volume, d.volume, 0, controller);
  // A range of 0 switches bending off; the mappings menu offers it.
  visit("bendRange", m.bend_range, d.bend_range, 0, 127);
  visit("mpeBendRange", m.mpe_bend_range, d.mpe_bend_range, 0, 127);
  visit("holdPedalCC", m.hold_pedal, d.hold_pedal, 1, controller);
  visit("mpePressure", m.mpe_pressure, d.mpe_pressure, 0, 5);
  visit("mpeSlide", m.mpe_slide, d.mpe_slide, 0, 5);
  visit("exprCC0", m.expression[0], d.expression[0], 0, controller);
  visit("exprCC1", m.expression[1], d.expression[1], 0, controller);
  visit("exprCC2", m.expression[2], d.expression[2], 0, controller);
  visit("ctrl0CC0", m.controls[0][0], d.controls[0][0], 0, controller);
  visit("ctrl0CC1", m.controls[0][1], d.controls[0][1], 0, controller);
  visit("ctrl1CC0", m.controls[1][0], d.controls[1][0], 0, controller);
  visit("ctrl1CC1", m.controls[1][1], d.controls[1][1], 0, controller);
  visit("ctrl2CC0", m.controls[2][0], d.controls[2][0], 0, controller);
  visit("ctrl2CC1", m.controls[2][1], d.controls[2][1], 0, controller);
  visit("ctrl3CC0", m.controls[3][0], d.controls[3][0], 0, controller);
  visit("ctrl3CC1", m.controls[3][1], d.controls[3][1], 0, controller);
}

// True when every character reference (&#N; or &#xH;) in the text is well-formed and names a
// Unicode scalar value: the parser would put anything else into its strings as malformed UTF-8.
bool hasValidCharacterReferences(std::string_view text) {
  for (size_t at = text.find("&#"); at != std::string_view::npos; at = text.find("&#", at + 2)) {
    size_t i = at + 2;
    const bool hex = i < text.size() && (text[i] == 'x' || text[i] == 'X');
    i += hex ? 1 : 0;
    uint32_t value = 0;
    size_t digits = 0;
    for (; i < text.size() && digits < 8; ++i, ++digits) {
      const char c = text[i];
      uint32_t digit;
      if (c >= '0' && c <= '9')
        digit = static_cast<uint32_t>(c - '0');
      else if (hex && c >= 'a' && c <= 'f')
        digit = static_cast<uint32_t>(c - 'a' + 10);
      else if (hex && c >= 'A' && c <= 'F')
        digit = static_cast<uint32_t>(c - 'A' + 10);
      else
        break;
      value = value * (hex ? 16 : 10) + digit;
    }
    const bool scalar = value > 0 && value <= 0x10FFFF && !(value >= 0xD800 && value <= 0xDFFF);
    if (digits == 0 || i >= text.size() || text[i] != ';' || !scalar)
      return false;
  }
  return true;
}

// Whether the parser can be trusted with the text, which ends before any zero byte. The parser
// walks malformed UTF-8 past the end of its text, expands entities and opens files named in a
// document type declaration, loops for ever on a processing instruction inside an element that
// text follows, and recurses once per open element. So the text must be well-formed UTF-8 with
// valid character references, without a document type declaration or any processing instruction
// but the XML declaration at its start, and hold no more element openings than the bound (every
// '<' that does not start a closing tag counts).
bool isParsableText(std::string_view text) {
  if (patch_name_valid_length(reinterpret_cast<const uint8_t*>(text.data()), text.size()) != text.size())
    return false;
  if (!hasValidCharacterReferences(text))
    return false;
  if (text.find("<!DOCTYPE") != std::string_view::npos)
    return false;
  const size_t start = text.find_first_not_of(" \t\r\n");
  const size_t instruction = text.find("<?");
  if (instruction != std::string_view::npos &&
      (instruction != start || text.find("<?", instruction + 2) != std::string_view::npos))
    return false;
  size_t openings = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '<' && (i + 1 == text.size() || text[i + 1] != '/'))
      ++openings;
  }
  return openings <= VelorStateMaxElementOpenings;
}

// The empty shortcut drops the patch's bytes, so it is taken only when they are the default
// patch's: a default patch with a knob moved still counts as empty but is written in full.
bool isWrittenAsEmpty(const patch_t& patch) {
  if (!patch_is_empty(patch))
    return false;
  const patch_t empty = patch_default();
  return std::memcmp(&patch, &empty, sizeof(patch)) == 0;
}

} // namespace

std::unique_ptr<XmlElement> VelorXMLCreate(const synth_mapping_t& mapping) {
  auto element = std::make_unique<XmlElement>("MIDIMapping");
  visitMapping(mapping, [&](const char* name, const auto& field, int64_t, int64_t, int64_t) {
    element->setAttribute(name, static_cast<int>(field));
  });
  return element;
}

std::unique_ptr<XmlElement> VelorXMLCreate(const patch_t& patch, const String& tagName) {
  auto element = std::make_unique<XmlElement>(tagName);
  if (isWrittenAsEmpty(patch)) {
    element->setAttribute("empty", 1);
    return element;
  }
  element->setAttribute("name", nameText(patch.name, patch_name_size));
  uint8_t record[patch_record_size];
  patch_write(patch, record);
  element->addTextElement(juce::Base64::toBase64(record, sizeof(record)));
  return element;
}

std::unique_ptr<XmlElement> VelorXMLCreate(const VelorTuning_t& tuning) {
  auto element = std::make_unique<XmlElement>("Tuning");
  element->setAttribute("name", nameText(tuning.name, VelorTuningNameSize));
  uint8_t data[tuning_mts_data_size];
  for (size_t k = 0; k < tuning_key_count; ++k) {
    const uint16_t fraction = tuning.table.fraction[k];
    data[3 * k] = tuning.table.semitone[k] & 0x7F;
    data[3 * k + 1] = (fraction >> 7) & 0x7F;
    data[3 * k + 2] = fraction & 0x7F;
  }
  element->addTextElement(juce::Base64::toBase64(data, sizeof(data)));
  return element;
}

std::unique_ptr<XmlElement> VelorXMLCreate(const VelorState_t& state) {
  auto element = std::make_unique<XmlElement>("State");
  element->setAttribute("internalClockTempo", static_cast<int>(state.internalClockTempo));
  element->setAttribute("forceInternalClock", flag(state.forceInternalClock));
  element->setAttribute("polyphonic", flag(state.polyphonic));
  element->setAttribute("mpe", flag(state.mpe));
  element->setAttribute("polyphony", static_cast<int>(state.polyphony));
  element->setAttribute("internalClock", state.internalClock);
  element->setAttribute("masterVolume", static_cast<int>(state.masterVolume));
  element->setAttribute("globalTuningIndex", static_cast<int>(std::min<uint64_t>(state.globalTuningIndex, INT32_MAX)));
  element->setAttribute("bankIndex", static_cast<int>(std::min<uint64_t>(state.bankIndex, INT32_MAX)));
  element->setAttribute("inAdvancedView", flag(state.inAdvancedView));
  element->setAttribute("simpleMatrixIsAlternate", flag(state.simpleMatrixIsAlternate));
  element->setAttribute("mtsESPClient", flag(state.mtsESPClient));

  element->addChildElement(VelorXMLCreate(state.midiMapping).release());
  element->addChildElement(VelorXMLCreate(state.currentPatch, "CurrentPatch").release());

  XmlElement* tunings = element->createNewChildElement("Tunings");
  for (size_t i = 0; i < VelorTuningSlotCount; ++i) {
    if (VelorTuningIsIdentity(state.tunings[i]))
      continue;
    auto tuning = VelorXMLCreate(state.tunings[i]);
    tuning->setAttribute("index", static_cast<int>(i));
    tunings->addChildElement(tuning.release());
  }

  XmlElement* bank = element->createNewChildElement("Bank");
  for (size_t i = 0; i < VelorBankSize; ++i) {
    auto patch = VelorXMLCreate(state.bank[i], "Patch");
    patch->setAttribute("index", static_cast<int>(i));
    bank->addChildElement(patch.release());
  }
  return element;
}

bool VelorXMLRead(const XmlElement& element, synth_mapping_t& mapping) {
  if (element.getTagName() != "MIDIMapping")
    return false;
  visitMapping(mapping, [&](const char* name, auto& field, int64_t fallback, int64_t low, int64_t high) {
    field = static_cast<std::remove_reference_t<decltype(field)>>(readInteger(element, name, fallback, low, high));
  });
  return true;
}

bool VelorXMLRead(const XmlElement& element, patch_t& patch, const String& tagName) {
  if (element.getTagName() != tagName)
    return false;
  if (element.getBoolAttribute("empty")) {
    patch = patch_default();
    return true;
  }
  uint8_t record[patch_record_size];
  if (!decodeBase64(element.getAllSubText(), record, sizeof(record)))
    return false;
  return patch_read(patch, record, sizeof(record));
}

bool VelorXMLRead(const XmlElement& element, VelorTuning_t& tuning) {
  if (element.getTagName() != "Tuning")
    return false;
  const std::string name = VelorNameFiltered(element.getStringAttribute("name").toStdString());
  VelorNameCopy(tuning.name, VelorTuningNameSize, VelorNameTrimmed(name));
  uint8_t data[tuning_mts_data_size];
  if (decodeBase64(element.getAllSubText().trim(), data, sizeof(data)))
    tuning_table_apply_mts_dump_data(tuning.table, data);
  return true;
}

bool VelorXMLRead(const XmlElement& element, VelorState_t& state) {
  if (element.getTagName() != "State")
    return false;
  state.internalClockTempo = static_cast<uint16_t>(
      readInteger(element, "internalClockTempo", VelorDefaultTempo, VelorTempoMin, VelorTempoMax));
  state.forceInternalClock = element.getBoolAttribute("forceInternalClock", false);
  state.polyphonic = element.getBoolAttribute("polyphonic", false);
  state.mpe = element.getBoolAttribute("mpe", false);
  state.polyphony = static_cast<uint8_t>(
      readInteger(element, "polyphony", VelorDefaultPolyphony, VelorPolyphonyMin, VelorPolyphonyMax));
  state.internalClock = readDouble(element, "internalClock", 0.0);
  state.masterVolume = static_cast<uint8_t>(readInteger(element, "masterVolume", VelorDefaultMasterVolume, 0, 255));
  state.globalTuningIndex =
      static_cast<uint64_t>(readInteger(element, "globalTuningIndex", 0, 0, VelorTuningSlotCount - 1));
  state.bankIndex = static_cast<uint64_t>(readInteger(element, "bankIndex", 0, 0, VelorBankSize - 1));
  state.inAdvancedView = element.getBoolAttribute("inAdvancedView", false);
  state.simpleMatrixIsAlternate = element.getBoolAttribute("simpleMatrixIsAlternate", false);
  state.mtsESPClient = element.getBoolAttribute("mtsESPClient", false);

  if (const XmlElement* mapping = firstChild(element, "MIDIMapping"))
    VelorXMLRead(*mapping, state.midiMapping);
  if (const XmlElement* current = firstChild(element, "CurrentPatch"))
    VelorXMLRead(*current, state.currentPatch, "CurrentPatch");
  // The writer leaves out exactly the identity slots, so with a "Tunings" element a slot that no
  // child names was the identity when the state was saved; it must not keep the tuning it had
  // before this restore.
  if (const XmlElement* tunings = firstChild(element, "Tunings")) {
    bool named[VelorTuningSlotCount] = {};
    for (const XmlElement* tuning : tunings->getChildIterator()) {
      const uint64_t index = readIndex(*tuning);
      if (index < VelorTuningSlotCount && VelorXMLRead(*tuning, state.tunings[index]))
        named[index] = true;
    }
    for (size_t i = 0; i < VelorTuningSlotCount; ++i) {
      if (!named[i])
        state.tunings[i] = VelorTuning_t{tuning_table_equal, {}};
    }
  }
  // A child without a usable "index" is skipped: it must not land in slot 0.
  if (const XmlElement* bank = firstChild(element, "Bank")) {
    for (const XmlElement* patch : bank->getChildIterator()) {
      const uint64_t index = readIndex(*patch);
      if (index < VelorBankSize)
        VelorXMLRead(*patch, state.bank[index], "Patch");
    }
  }
  return true;
}

void VelorStateWriteBinary(const VelorState_t& state, juce::MemoryBlock& destination) {
  const std::unique_ptr<XmlElement> document = VelorXMLCreate(state);
  {
    juce::MemoryOutputStream out(destination, false);
    out.writeInt(static_cast<int>(VelorStateBinaryMagic));
    out.writeInt(0);
    document->writeTo(out, XmlElement::TextFormat().singleLine());
    out.writeByte(0);
  }
  // The text's length goes into the second word, little-endian, without the closing zero.
  const auto length = static_cast<uint32_t>(destination.getSize() - 9);
  auto* bytes = static_cast<uint8_t*>(destination.getData());
  for (size_t i = 0; i < 4; ++i)
    bytes[4 + i] = static_cast<uint8_t>(length >> (8 * i));
}

std::unique_ptr<XmlElement> VelorStateParseBinary(const void* data, size_t size) {
  if (data == nullptr || size <= 8)
    return nullptr;
  const auto* bytes = static_cast<const uint8_t*>(data);
  if (juce::ByteOrder::littleEndianInt(bytes) != VelorStateBinaryMagic)
    return nullptr;
  const uint32_t stated = juce::ByteOrder::littleEndianInt(bytes + 4);
  if (stated == 0 || stated > static_cast<uint32_t>(INT32_MAX))
    return nullptr;
  size_t length = std::min<size_t>(size - 8, stated);
  const char* text = reinterpret_cast<const char*>(bytes + 8);
  // The text ends at its first zero byte, as the framework reads it.
  if (const void* zero = std::memchr(text, 0, length))
    length = static_cast<size_t>(static_cast<const char*>(zero) - text);
  if (length == 0 || length > VelorStateMaxTextBytes || !isParsableText(std::string_view(text, length)))
    return nullptr;
  return juce::parseXML(String::fromUTF8(text, static_cast<int>(length)));
}

bool VelorStateReadBinary(const void* data, size_t size, VelorState_t& state) {
  const std::unique_ptr<XmlElement> document = VelorStateParseBinary(data, size);
  return document != nullptr && VelorXMLRead(*document, state);
}
