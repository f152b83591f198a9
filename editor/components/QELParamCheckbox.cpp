/*
 * Draws a square box with a cross, centred in the component, in colours picked from the value, the
 * hover flag and the press flag.
 */
#include "editor/components/QELParamCheckbox.h"

#include "editor/QELColourScheme.h"

#include <algorithm>

void QELParamCheckbox::paint(juce::Graphics& g) {
  const juce::Colour background = findColour(backgroundColourId);
  const juce::Colour shade = findColour(accentShadeColourId);
  const juce::Colour shadeAlt = findColour(accentShadeAltColourId);
  g.fillAll(background);

  // A 40 by 40 control gives s = 36, so the box is 28 wide at offset 6 and the cross 16 wide at
  // offset 12. The clamps keep sides from going negative, so on a very small control the cross
  // shrinks to a point.
  const int w = std::max(0, getWidth() - 4), h = std::max(0, getHeight() - 4);
  const int s = std::min(w, h);
  const auto centred = [&](int side) {
    side = std::max(0, side);
    return juce::Rectangle<int>(2 + (w - side) / 2, 2 + (h - side) / 2, side, side).toFloat();
  };
  const auto box = centred(s - 8);
  const bool pressedInside = pressed_ && hover_;
  if (pressedInside) {
    g.setColour(shadeAlt.interpolatedWith(background, 0.87f));
    g.fillRoundedRectangle(box, 2.0f);
  }
  g.setColour(hover_ ? shadeAlt : shade.interpolatedWith(background, 0.67f));
  g.drawRoundedRectangle(box, 2.0f, 2.0f);

  // The cross takes its full colour while pressed inside even when the value is off; otherwise an
  // unset value is mostly background colour.
  if (value_ || pressedInside)
    g.setColour(shade);
  else
    g.setColour(shadeAlt.interpolatedWith(background, hover_ || pressed_ ? 0.67f : 0.87f));
  const auto cross = centred(s - 20);
  juce::Path path;
  path.startNewSubPath(cross.getTopLeft());
  path.lineTo(cross.getBottomRight());
  path.startNewSubPath(cross.getBottomLeft());
  path.lineTo(cross.getTopRight());
  g.strokePath(path, juce::PathStrokeType(2.5f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}
