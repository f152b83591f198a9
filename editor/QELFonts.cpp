#include "editor/QELFonts.h"

#include "VelorResources.h"

namespace {

juce::Typeface::Ptr fromBytes(const char* data, int size) {
  return juce::Typeface::createSystemTypefaceFor(data, static_cast<size_t>(size));
}

// The process's typefaces, made together on first use (and so never changed while shared) and let
// go of when the framework shuts down: the framework's typefaces cache glyph outlines, which must be
// gone before its leak counters are read at exit (a plug-in's at unload).
class Typefaces : public juce::DeletedAtShutdown {
public:
  Typefaces()
      : lato{fromBytes(VelorResources::LatoRegular_ttf, VelorResources::LatoRegular_ttfSize),
             fromBytes(VelorResources::LatoItalic_ttf, VelorResources::LatoItalic_ttfSize),
             fromBytes(VelorResources::LatoBold_ttf, VelorResources::LatoBold_ttfSize),
             fromBytes(VelorResources::LatoBoldItalic_ttf, VelorResources::LatoBoldItalic_ttfSize)},
        fontAwesome(fromBytes(VelorResources::FontAwesome_ttf, VelorResources::FontAwesome_ttfSize)) {}
  ~Typefaces() override { clearSingletonInstance(); }

  // In QELLatoStyle order.
  const juce::Typeface::Ptr lato[4];
  const juce::Typeface::Ptr fontAwesome;

  JUCE_DECLARE_SINGLETON(Typefaces, false)
};

JUCE_IMPLEMENT_SINGLETON(Typefaces)

} // namespace

juce::Typeface::Ptr QELLatoTypeface(QELLatoStyle style) {
  return Typefaces::getInstance()->lato[static_cast<size_t>(style)];
}

juce::Typeface::Ptr QELFontAwesomeTypeface() {
  return Typefaces::getInstance()->fontAwesome;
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
