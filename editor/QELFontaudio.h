#pragma once
// The few audio icons the toolbar draws, as our own vector paths keyed by their code points in
// the fontaudio icon font (which the editor does not embed).

#include <juce_graphics/juce_graphics.h>

namespace fontaudio {

// U+F158: a MIDI connector.
inline const juce::String midiPlug = juce::String::charToString(static_cast<juce::juce_wchar>(0xF158));

class IconHelper {
public:
  // The outline of `glyph` (the first code point of the string) in a unit square centred on the
  // origin; empty for a code point without a drawing.
  static juce::Path glyphPath(const juce::String& glyph);

  // Draws `glyph` centred in `area`, `size` high, in `colour`. Vector paths stay sharp at any
  // scale, so `scale` has no further effect.
  static void drawCenterd(juce::Graphics& g, const juce::String& glyph, float size, juce::Colour colour,
                          juce::Rectangle<float> area, float scale = 1.0f);
};

} // namespace fontaudio
