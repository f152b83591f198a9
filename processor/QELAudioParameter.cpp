/*
 * Presents one patch byte to the host as a normalised parameter and translates between bytes,
 * values from 0 to 1 and text by the representation of the parameter's type. The constructor looks
 * up that type and the byte's offset once; from then on the byte lives in one atomic word.
 * setValue stores and marks host changes there, takeHostChange and clearMark let the owner fetch
 * and acknowledge them, and showPatchByte brings in changes from the patch. getText converts
 * through byteOfValue, so it describes the byte that setValue would store for the same value.
 */
#include "processor/QELAudioParameter.h"

#include "patch/metapatch_format.h"
#include "patch/patch.h"
#include "patch/patch_default.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

constexpr int unlimitedText = 128;
// value x range + epsilon before truncation: a byte's own value (byte / range in float) may come
// back a hair below the byte, and truncating that alone would lose one step; 0.5 still gives 63.
constexpr float truncationEpsilon = 0.001f;

// A limit of zero or less, or above 127, becomes 128, the size of the buffer in getText.
int textLimit(int maximum) { return maximum >= 1 && maximum <= 127 ? maximum : unlimitedText; }

juce::String cut(const juce::String& text, int maximum) { return text.substring(0, textLimit(maximum)); }

// NaN and both infinities become 0, so even +infinity gives the lowest value. std::clamp alone
// would pass NaN on to the integer casts in byteOfValue, where the result is undefined.
float clamped01(float value) { return std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f; }

const metapatch_type_ordinal_value_t* ordinalValue(const metapatch_type_t& type, uint64_t ordinal) {
  for (uint64_t i = 0; i < type.value_count; ++i)
    if (type.values[i].ordinal == ordinal)
      return &type.values[i];
  return nullptr;
}

} // namespace

// A row is not a parameter index: {0, 6, 7} is row 8, because {0, 0, 2} takes row 7.
int QELHostParameterRow(metapatch_param_coords_t coords) {
  if (coords.section != patch_section_general)
    return -1;
  for (size_t row = 0; row < QELHostParameterCount; ++row)
    if (QELHostParameterTable[row].slot == coords.slot && QELHostParameterTable[row].param == coords.param)
      return static_cast<int>(row);
  return -1;
}

juce::String QELAudioParameterName(metapatch_param_coords_t coords) {
  // Each index is checked before it selects from the next table. The empty name returned for a bad
  // one is what the constructor and QELNewAudioParameter test for.
  if (coords.section >= patch_section_count)
    return {};
  const metapatch_section_t& section = metapatch_section[coords.section];
  if (section.typed != 0 || coords.slot >= section.module_count)
    return {};
  const metapatch_module_t& module = section.modules[coords.slot];
  if (coords.param >= module.param_count)
    return {};
  juce::String name = juce::String::fromUTF8(module.params[coords.param].name);
  if (coords.section == patch_section_general && coords.slot == 7)
    name += " Alt";
  return name;
}

QELAudioParameter::QELAudioParameter(metapatch_param_coords_t coords, const uint8_t* patchData,
                                     const QELParameterChangeCallback& callback)
    : name(QELAudioParameterName(coords)), changeCallback(callback), coordinates(coords) {
  uint8_t bytes[patch_param_bytes];
  std::copy(patchData, patchData + patch_param_bytes, bytes);
  param = name.isEmpty() ? nullptr : metapatch_param(bytes, coords);
  if (param == nullptr)
    throw std::runtime_error("Invalid param");
  type = param->type;
  if (type == nullptr)
    throw std::runtime_error("Invalid param type");

  shortName = juce::String::fromUTF8(param->name);
  // The distance from the start of the local copy is the byte's offset in any patch, so it also
  // serves for the default patch and for the scratch patch in getText.
  byteOffset = static_cast<size_t>(patch_param(bytes, coords) - bytes);
  // Mark and count start at 0, so the initial byte does not pass for a host change.
  word.store(patchData[byteOffset], std::memory_order_relaxed);
  defaultByte = patch_default().data[byteOffset];

  switch (type->representation) {
  case metapatch_repr_continuous:
    steps = 128;
    break;
  case metapatch_repr_range:
    // Both ends count: a range of 1 to 16 has 16 steps.
    steps = type->maximum - type->minimum + 1;
    discrete = true;
    break;
  case metapatch_repr_enumerated:
    steps = static_cast<int>(type->value_count);
    discrete = true;
    boolean = type->type_class == metapatch_class_choice;
    break;
  default:
    break;
  }
}

float QELAudioParameter::valueOfByte(uint8_t byte) const {
  switch (type->representation) {
  case metapatch_repr_continuous:
    return static_cast<float>(byte) * (1.0f / 127.0f);
  case metapatch_repr_range:
    if (type->maximum == type->minimum)
      return 0.0f;
    // With a range of 1 to 16, byte 4 gives 3 / 15 = 0.2. byteOfValue truncates 0.2 x 15 + 0.001
    // to 3 and adds the minimum, which is 4 again.
    return static_cast<float>(byte - type->minimum) / static_cast<float>(type->maximum - type->minimum);
  case metapatch_repr_enumerated:
    if (type->value_count < 2)
      return 0.0f;
    return static_cast<float>(byte) / static_cast<float>(type->value_count - 1);
  default:
    return 0.0f;
  }
}

uint8_t QELAudioParameter::byteOfValue(float value) const {
  value = clamped01(value);
  switch (type->representation) {
  case metapatch_repr_continuous:
    return static_cast<uint8_t>(value * 127.0f + truncationEpsilon);
  case metapatch_repr_range: {
    const float range = static_cast<float>(type->maximum - type->minimum);
    const float byte = std::trunc(value * range + truncationEpsilon) + static_cast<float>(type->minimum);
    return static_cast<uint8_t>(std::clamp(byte, static_cast<float>(type->minimum), static_cast<float>(type->maximum)));
  }
  case metapatch_repr_enumerated: {
    if (type->value_count < 2)
      return 0;
    // The last entry needs a value at the very top: with three entries 0.5 gives 1, 0.99 gives
    // 1.981 and so still 1, and 1.0 gives 2.
    const float last = static_cast<float>(type->value_count - 1);
    return static_cast<uint8_t>(std::clamp(std::trunc(value * last + truncationEpsilon), 0.0f, last));
  }
  default:
    return 0;
  }
}

uint8_t QELAudioParameter::getByte() const {
  return static_cast<uint8_t>(word.load(std::memory_order_acquire) & byteMask);
}

float QELAudioParameter::getValue() const { return valueOfByte(getByte()); }

float QELAudioParameter::getDefaultValue() const { return valueOfByte(defaultByte); }

void QELAudioParameter::setValue(float newValue) {
  const uint8_t byte = byteOfValue(newValue);
  uint32_t current = word.load(std::memory_order_acquire);
  uint32_t next = 0;
  do {
    // Small moves within one byte are no change: 0.500 and 0.503 both give 63, so the second
    // neither counts nor calls back. A mark still waiting stays set.
    if ((current & byteMask) == byte)
      return;
    // Old byte and mark are removed before the count goes up. Word 0x040 (byte 64, no mark) with
    // new byte 65 becomes 0x341: count 1, mark, byte 0x41. If another thread got in between, the
    // exchange reloads `current` and the test above runs again.
    next = ((current & ~(byteMask | hostChangeMark)) + countUnit) | hostChangeMark | byte;
  } while (!word.compare_exchange_weak(current, next, std::memory_order_acq_rel, std::memory_order_acquire));
  // The word is already stored, so getByte inside the callback sees this change or a later one.
  if (changeCallback)
    changeCallback(coordinates);
}

bool QELAudioParameter::takeHostChange(uint8_t& byte, uint32_t& token) const {
  // Byte and token come from one load and so belong together.
  token = word.load(std::memory_order_acquire);
  byte = static_cast<uint8_t>(token & byteMask);
  return (token & hostChangeMark) != 0;
}

bool QELAudioParameter::clearMark(uint32_t token) {
  // The whole word must match, count included. If the host went from 65 to 66 and back after token
  // 0x341, the word is 0x741 and the mark stays although the byte is the same.
  return word.compare_exchange_strong(token, token & ~hostChangeMark, std::memory_order_acq_rel);
}

void QELAudioParameter::showPatchByte(uint8_t byte) {
  uint32_t current = word.load(std::memory_order_acquire);
  if ((current & hostChangeMark) != 0 || (current & byteMask) == byte)
    return;
  // Not repeated on failure: the word then changed after the load, and a host change made in that
  // moment must not be overwritten.
  word.compare_exchange_strong(current, (current & ~byteMask) | byte, std::memory_order_acq_rel);
}

juce::String QELAudioParameter::getName(int maximumStringLength) const {
  // The short name lacks the " Alt" suffix, so a tight limit drops that first.
  if (maximumStringLength < name.length())
    return shortName.substring(0, std::max(maximumStringLength, 0));
  return name;
}

juce::String QELAudioParameter::getLabel() const { return {}; }
int QELAudioParameter::getNumSteps() const { return steps; }
bool QELAudioParameter::isDiscrete() const { return discrete; }
bool QELAudioParameter::isBoolean() const { return boolean; }

juce::String QELAudioParameter::getText(float value, int maximumStringLength) const {
  value = clamped01(value);
  const uint8_t byte = byteOfValue(value);
  switch (type->representation) {
  case metapatch_repr_continuous: {
    // The formatters of these types read only the byte they are given; the patch they are shown
    // holds that byte at its place and nothing else.
    uint8_t patch[patch_param_bytes]{};
    patch[byteOffset] = byte;
    char text[unlimitedText]{};
    const auto format = type->format != nullptr ? type->format : &metapatch_type_default_format;
    format(text, static_cast<size_t>(textLimit(maximumStringLength)), byte, coordinates, patch);
    return juce::String::fromUTF8(text);
  }
  case metapatch_repr_range:
    return cut(juce::String(static_cast<int>(byte)), maximumStringLength);
  case metapatch_repr_enumerated: {
    const metapatch_type_ordinal_value_t* entry = ordinalValue(*type, byte);
    return entry != nullptr ? cut(juce::String::fromUTF8(entry->name), maximumStringLength) : juce::String();
  }
  default:
    return {};
  }
}

float QELAudioParameter::getValueForText(const juce::String& text) const {
  switch (type->representation) {
  // Text is not parsed for continuous types; the current value comes back, so typing leaves the
  // parameter where it is.
  case metapatch_repr_continuous:
    return getValue();
  case metapatch_repr_range: {
    if (type->maximum == type->minimum)
      return 0.0f;
    const int v = text.getIntValue() & 0xFF;
    return static_cast<float>(v - type->minimum) / static_cast<float>(type->maximum - type->minimum);
  }
  case metapatch_repr_enumerated:
    for (uint64_t i = 0; i < type->value_count; ++i)
      if (text == juce::String::fromUTF8(type->values[i].name))
        return valueOfByte(type->values[i].ordinal);
    return getValue();
  default:
    return 0.0f;
  }
}

std::unique_ptr<QELAudioParameter> QELNewAudioParameter(metapatch_param_coords_t coords, const uint8_t* patchData,
                                                        const QELParameterChangeCallback& changeCallback) {
  // Tested first so that coordinates without a name give null and not the constructor's "Invalid
  // param" exception.
  if (QELAudioParameterName(coords).isEmpty())
    return nullptr;
  return std::make_unique<QELAudioParameter>(coords, patchData, changeCallback);
}
