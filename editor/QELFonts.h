#pragma once
// The editor's embedded typefaces, created from their bytes on first use and shared by every
// look-and-feel of the process: the Lato family for text and the FontAwesome icon font.

#include <juce_graphics/juce_graphics.h>

enum class QELLatoStyle { regular, italic, bold, boldItalic };

juce::Typeface::Ptr QELLatoTypeface(QELLatoStyle style);
juce::Typeface::Ptr QELFontAwesomeTypeface();

// A bold font of the given height with a small negative extra kerning, as the editor draws text.
juce::Font QELFont(float height, bool bold, float kerning);

// Icon glyphs of the FontAwesome font by code point.
class FontAwesome {
public:
  static constexpr juce::juce_wchar check = 0xF00C;

  // Draws `glyph` centred in `area`, `size` high, in `colour`. The glyph is drawn as a vector
  // path, so it stays sharp at any scale: `scale` (the pixel density the caller renders for) has
  // no further effect.
  static void drawCenterd(juce::Graphics& g, juce::juce_wchar glyph, float size, juce::Colour colour,
                          juce::Rectangle<float> area, float scale = 1.0f);

  // The glyph's outline, `size` high, centred on the origin.
  static juce::Path glyphPath(juce::juce_wchar glyph, float size);
};
