#pragma once
// Texts of the catalogue and of the patch model's fixed buffers are UTF-8.

#include "patch/patch_record.h"

#include <juce_core/juce_core.h>

#include <cstddef>
#include <cstdint>

// A catalogue text; an absent one reads as empty.
inline juce::String QELText(const char* utf8) {
  return utf8 != nullptr ? juce::String::fromUTF8(utf8) : juce::String();
}

// The text of a buffer of `capacity` bytes: up to its first zero, cut after the last whole
// character (a formatter that filled the buffer may have split one).
inline juce::String QELTextFromBuffer(const char* bytes, size_t capacity) {
  const size_t length = patch_name_valid_length(reinterpret_cast<const uint8_t*>(bytes), capacity);
  return juce::String::fromUTF8(bytes, static_cast<int>(length));
}
