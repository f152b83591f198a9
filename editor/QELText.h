#pragma once
// Texts of the catalogue and of the patch model's fixed buffers are UTF-8.

#include "engine/voice/synth_dsp_snapshot.h"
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

// A monitor point as the toolbar, its menu and the panels' help name it; empty for none.
inline const char* QELMonitorPointName(synth_dsp_monitor_point_t point) {
  static const char* const names[] = {"OSC1", "OSC2", "OSC3",          "FX1",          "FX2",   "FX3",
                                      "FX4",  "FX5",  "Main (Pre-FX)", "Aux (Pre-FX)", "Reverb"};
  return point <= synth_dsp_monitor_reverb ? names[point] : "";
}
