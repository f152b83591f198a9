#include "editor/QELFontaudio.h"

#include <cmath>

namespace fontaudio {

namespace {

// A five-pin DIN socket seen from the front: a ring with a key notch at the top and five pins on
// the lower half-circle.
juce::Path midiConnector() {
  juce::Path p;
  p.addEllipse(-0.5f, -0.5f, 1.0f, 1.0f);
  juce::Path inner;
  inner.addEllipse(-0.4f, -0.4f, 0.8f, 0.8f);
  p.addPath(inner);
  p.addRectangle(-0.07f, -0.42f, 0.14f, 0.12f);
  constexpr float pi = 3.14159265f;
  for (int i = 0; i < 5; ++i) {
    const float angle = pi * (1.0f + static_cast<float>(i) * 0.25f); // 180..360 degrees, on the lower half
    const float x = 0.26f * std::cos(angle);
    const float y = -0.26f * std::sin(angle) - 0.02f;
    p.addEllipse(x - 0.055f, y - 0.055f, 0.11f, 0.11f);
  }
  p.setUsingNonZeroWinding(false);
  return p;
}

} // namespace

juce::Path IconHelper::glyphPath(const juce::String& glyph) {
  if (glyph.isNotEmpty() && glyph[0] == midiPlug[0])
    return midiConnector();
  return {};
}

void IconHelper::drawCenterd(juce::Graphics& g, const juce::String& glyph, float size, juce::Colour colour,
                             juce::Rectangle<float> area, float) {
  const auto path = glyphPath(glyph);
  if (path.isEmpty())
    return;
  g.setColour(colour);
  g.fillPath(path, juce::AffineTransform::scale(size).translated(area.getCentreX(), area.getCentreY()));
}

} // namespace fontaudio
