#include "editor/QELFonts.h"

#include "VelorResources.h"

namespace {

juce::Typeface::Ptr fromBytes(const char* data, int size) {
  return juce::Typeface::createSystemTypefaceFor(data, static_cast<size_t>(size));
}

} // namespace

juce::Typeface::Ptr QELLatoTypeface(QELLatoStyle style) {
  // Function-local statics: created once, thread-safe, kept until the process ends.
  switch (style) {
  case QELLatoStyle::italic: {
    static const juce::Typeface::Ptr face = fromBytes(VelorResources::LatoItalic_ttf, VelorResources::LatoItalic_ttfSize);
    return face;
  }
  case QELLatoStyle::bold: {
    static const juce::Typeface::Ptr face = fromBytes(VelorResources::LatoBold_ttf, VelorResources::LatoBold_ttfSize);
    return face;
  }
  case QELLatoStyle::boldItalic: {
    static const juce::Typeface::Ptr face =
        fromBytes(VelorResources::LatoBoldItalic_ttf, VelorResources::LatoBoldItalic_ttfSize);
    return face;
  }
  case QELLatoStyle::regular:
    break;
  }
  static const juce::Typeface::Ptr face = fromBytes(VelorResources::LatoRegular_ttf, VelorResources::LatoRegular_ttfSize);
  return face;
}

juce::Typeface::Ptr QELFontAwesomeTypeface() {
  static const juce::Typeface::Ptr face = fromBytes(VelorResources::FontAwesome_ttf, VelorResources::FontAwesome_ttfSize);
  return face;
}

juce::Font QELFont(float height, bool bold, float kerning) {
  juce::Font font(height, bold ? juce::Font::bold : juce::Font::plain);
  return font.withExtraKerningFactor(kerning);
}

juce::Path FontAwesome::glyphPath(juce::juce_wchar glyph, float size) {
  juce::Font font(QELFontAwesomeTypeface());
  font.setHeight(size);
  juce::GlyphArrangement glyphs;
  glyphs.addLineOfText(font, juce::String::charToString(glyph), 0.0f, 0.0f);
  juce::Path path;
  glyphs.createPath(path);
  const auto bounds = path.getBounds();
  if (!bounds.isEmpty())
    path.applyTransform(juce::AffineTransform::translation(-bounds.getCentreX(), -bounds.getCentreY()));
  return path;
}

void FontAwesome::drawCenterd(juce::Graphics& g, juce::juce_wchar glyph, float size, juce::Colour colour,
                              juce::Rectangle<float> area, float) {
  const juce::Path path = glyphPath(glyph, size);
  g.setColour(colour);
  g.fillPath(path, juce::AffineTransform::translation(area.getCentreX(), area.getCentreY()));
}
