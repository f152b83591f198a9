#pragma once
// The state document: the XML form of VelorState_t that hosts keep in their projects, inside the
// framework's binary XML container (magic 0x21324356 little-endian, the 32-bit length of the text,
// the UTF-8 XML text, a zero byte).
//
//   <State internalClockTempo forceInternalClock polyphonic mpe polyphony internalClock
//          masterVolume globalTuningIndex bankIndex inAdvancedView simpleMatrixIsAlternate
//          mtsESPClient>
//     <MIDIMapping channel volumeCC bendRange mpeBendRange holdPedalCC mpePressure mpeSlide
//                  exprCC0..exprCC2 ctrl0CC0 ctrl0CC1 .. ctrl3CC1/>
//     <CurrentPatch name>Base64 of the 1024-byte patch record</CurrentPatch>
//     <Tunings><Tuning name index>Base64 of 3 bytes per key</Tuning>...</Tunings>
//     <Bank><Patch name index>...</Patch> x 200</Bank>
//   </State>
//
// The default patch is written <Patch empty="1" index="i"/>. Tuning slots that are the identity
// are left out, so a "Tunings" element that names no child for a slot restores it to the identity.
// Reading clamps every number into its range (a missing or unreadable one takes the default
// state's value), keeps what the document has no element for, and skips what it cannot use,
// "Patch" and "Tuning" children without a usable "index" included.
//
// Threads: message thread (or the host's thread that saves and restores state); nothing here is
// for the audio thread.

#include "processor/VelorState.h"

#include <juce_core/juce_core.h>

#include <cstddef>
#include <cstdint>
#include <memory>

inline constexpr uint32_t VelorStateBinaryMagic = 0x21324356;

// Bounds on a state text that is parsed at all. The framework's parser reads malformed UTF-8 past
// the end of its text, recurses once per open element and (with a document type declaration)
// expands entities and may open files. So a text is refused when it is not well-formed UTF-8,
// declares a document type, holds more element openings than any state document needs many
// times over, or is larger than any state document by far.
inline constexpr size_t VelorStateMaxElementOpenings = 512;
inline constexpr size_t VelorStateMaxTextBytes = 16 * 1024 * 1024;

std::unique_ptr<juce::XmlElement> VelorXMLCreate(const VelorState_t& state);
std::unique_ptr<juce::XmlElement> VelorXMLCreate(const synth_mapping_t& mapping);
std::unique_ptr<juce::XmlElement> VelorXMLCreate(const patch_t& patch, const juce::String& tagName);
// Without "index": the state writer adds it.
std::unique_ptr<juce::XmlElement> VelorXMLCreate(const VelorTuning_t& tuning);

// Each returns false and changes nothing when the element's tag is not the expected one.
// The state reader returns true for any "State" element, whatever its children held.
bool VelorXMLRead(const juce::XmlElement& element, VelorState_t& state);
bool VelorXMLRead(const juce::XmlElement& element, synth_mapping_t& mapping);
// False, patch unchanged, also when the text is no Base64 of exactly 1024 bytes or the patch model
// refuses the record. "empty" true gives the default patch.
bool VelorXMLRead(const juce::XmlElement& element, patch_t& patch, const juce::String& tagName);
// The name is always replaced; the table only by a payload of exactly 384 bytes, keys coded
// 7F 7F 7F keeping their entries.
bool VelorXMLRead(const juce::XmlElement& element, VelorTuning_t& tuning);

// The state document in the binary container, byte for byte what
// juce::AudioProcessor::copyXmlToBinary writes.
void VelorStateWriteBinary(const VelorState_t& state, juce::MemoryBlock& destination);

// The document of a binary container, read as juce::AudioProcessor::getXmlFromBinary does (which
// must not be given outside data itself), but refusing texts outside the bounds above. Null for
// anything else.
std::unique_ptr<juce::XmlElement> VelorStateParseBinary(const void* data, size_t size);

// Parses a container and reads its "State" document into `state`. False, with `state` untouched,
// when there is no such document.
bool VelorStateReadBinary(const void* data, size_t size, VelorState_t& state);
