#pragma once
// Colour schemes of the editor: a mode (light, dark, high-contrast light, high-contrast dark) from
// the user's appearance setting, and one of nine accent colours from the current patch's colour.
// Every component reads its colours through `findColour` with the ids below.

#include <juce_graphics/juce_graphics.h>

#include <cstdint>

// The user's setting, stored under "Appearance".
enum QELAppearance : int {
  QELAppearanceAutomatic = 0,
  QELAppearanceLight = 1,
  QELAppearanceDark = 2,
  QELAppearanceHighContrastLight = 3,
  QELAppearanceHighContrastDark = 4,
};

// Accent index, equal to the ordinal of the patch's colour value. 9 marks "no swatch" in popup
// rows and never reaches the tables.
enum QELColourSchemeColor : uint32_t {
  QELColourSchemeColorGrey = 0,
  QELColourSchemeColorRed,
  QELColourSchemeColorOrange,
  QELColourSchemeColorYellow,
  QELColourSchemeColorGreen,
  QELColourSchemeColorTeal,
  QELColourSchemeColorBlue,
  QELColourSchemeColorViolet,
  QELColourSchemeColorPink,
  QELColourSchemeColorNone,
};
inline constexpr uint32_t QELColourSchemeColorCount = 9;
inline constexpr uint32_t QELColourSchemeModeCount = 4;

// Low 32 bits: the mode (0 light, 1 dark, 2 high-contrast light, 3 high-contrast dark); high 32
// bits: the accent.
using QELColourScheme = uint64_t;

constexpr QELColourScheme QELMakeColourScheme(uint32_t mode, QELColourSchemeColor accent) {
  return (static_cast<uint64_t>(accent) << 32) | mode;
}
constexpr uint32_t QELColourSchemeMode(QELColourScheme scheme) {
  return static_cast<uint32_t>(scheme);
}
constexpr QELColourSchemeColor QELColourSchemeAccent(QELColourScheme scheme) {
  return static_cast<QELColourSchemeColor>(scheme >> 32);
}

// A patch's colour byte as an accent: anything outside 0..8 (a damaged file, 0x80) is grey.
constexpr QELColourSchemeColor QELColourSchemeColorFromByte(uint32_t colour) {
  return colour < QELColourSchemeColorCount ? static_cast<QELColourSchemeColor>(colour) : QELColourSchemeColorGrey;
}

// The editor's own colour ids.
enum QELColourIds : int {
  accentColourId = 0x0FEF2110,
  accentTextColourId = 0x0FEF2111,
  accentLightColourId = 0x0FEF2112,
  accentLightTextColourId = 0x0FEF2113,
  accentDarkColourId = 0x0FEF2114,
  accentDarkTextColourId = 0x0FEF2115,
  accentShadeColourId = 0x0FEF2116,
  accentShadeAltColourId = 0x0FEF2117,
  backgroundColourId = 0x0FEF2118,
  controlBackgroundColourId = 0x0FEF2119,
  outlineColourId = 0x0FEF211A,
  subtleOutlineColourId = 0x0FEF211B,
  midGreyColourId = 0x0FEF211C,
  spareShade1ColourId = 0x0FEF211D,
  textColourId = 0x0FEF211E,
  secondaryTextColourId = 0x0FEF211F,
  spareShade2ColourId = 0x0FEF2120,
  spareShade3ColourId = 0x0FEF2121,
  scrollThumbColourId = 0x0FEF2122,
  complementShadeColourId = 0x0FEF2123,
  complementShadeAltColourId = 0x0FEF2134,
};

// Every colour id a scheme sets, with its value: the editor's 21 and the framework's 59.
struct QELSchemeColour {
  int id;
  juce::Colour colour;
};
inline constexpr int QELSchemeColourCount = 82;
void QELSchemeColours(QELColourScheme scheme, QELSchemeColour (&out)[QELSchemeColourCount]);

// Appearance 1..4 give modes 0..3; anything else follows the system where the platform reports a
// mode, else light.
uint32_t QELColourSchemeModeFromAppearance(int appearance);

// Swatches of patch colours, always from the light rows whatever the current mode: the accent
// (A0), the text on it (A1), the light accent (A2) and the text on that (A3).
juce::Colour QELLookAndFeelGetColorDark(QELColourSchemeColor color);
juce::Colour QELLookAndFeelGetColorDarkText(QELColourSchemeColor color);
juce::Colour QELLookAndFeelGetColorLight(QELColourSchemeColor color);
juce::Colour QELLookAndFeelGetColorLightText(QELColourSchemeColor color);

// Platform hooks, one body per platform.
void QELOnLoad();
uint32_t QELSystemColourSchemeMode();
bool QELSupportsSystemColourSchemeMode();
