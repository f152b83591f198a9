// The colour tables of the four modes and nine accents, and the ids each scheme sets.

#include "editor/QELColourScheme.h"

#include <juce_audio_utils/juce_audio_utils.h>
#include <juce_gui_basics/juce_gui_basics.h>

namespace {

// Says where an entry's value is read. mode and accent take a row chosen by the scheme and a
// column chosen by the entry's index; mode_transparent reads the mode table too but clears the
// alpha; constant reads neither table. A further kind needs its own case in colour_of, which
// otherwise gives the fixed grey.
enum class column { mode, mode_transparent, accent, constant };

// Ties a colour id to a place in the tables rather than to a colour, so one list of entries serves
// every mode and accent. The lists below fill it by position, so the order of the fields must stay
// as it is.
struct framework_colour_t {
  int id;
  column from;
  // Has to be 0..10 for the two mode kinds and 0..9 for accent, since nothing checks it at run
  // time. For constant it is not read.
  int index;
};

// Columns M0..M10 of each mode.
constexpr uint32_t mode_table[4][11] = {
    {0xFFFFFFFF, 0xFFEEEEEE, 0xFFCCCCCC, 0xFFD8D8D8, 0xFF888888, 0xFFD6D6D6, 0xFF000000, 0xFF444444, 0xFFAAAAAA, 0xFFCCCCCC, 0xFF888888}, // light
    {0xFF3A3A3A, 0xFF444444, 0xFF666666, 0xFF555555, 0xFF888888, 0xFF666666, 0xFFFFFFFF, 0xFFCCCCCC, 0xFF666666, 0xFF666666, 0xFFCCCCCC}, // dark
    {0xFFFFFFFF, 0xFFFFFFFF, 0xFF000000, 0xFF000000, 0xFF888888, 0xFF888888, 0xFF000000, 0xFF000000, 0xFF000000, 0xFF888888, 0xFF000000}, // high-contrast light
    {0xFF000000, 0xFF000000, 0xFFFFFFFF, 0xFFFFFFFF, 0xFF888888, 0xFF888888, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFF888888, 0xFFFFFFFF}, // high-contrast dark
};

// Columns A0..A9 of each mode and accent. The text on the light accent (A3) is white where white
// reads at 3:1 or better on it (A2), else black: yellow, orange, green and teal take black.
constexpr uint32_t accent_table[4][9][10] = {
    { // light
        {0xFF666666, 0xFFFFFFFF, 0xFF888888, 0xFFFFFFFF, 0xFF444444, 0xFFFFFFFF, 0xFF888888, 0xFF333333, 0xFF000033, 0xFF000088}, // grey
        {0xFFA40905, 0xFFFFFFFF, 0xFFDF6461, 0xFFFFFFFF, 0xFF440200, 0xFFFFFFFF, 0xFFBB1611, 0xFFFF8B88, 0xFF1C804C, 0xFF42A772}, // red
        {0xFFDA4600, 0xFFFFFFFF, 0xFFF69244, 0xFF000000, 0xFF7E2C03, 0xFFFFFFFF, 0xFFBC5303, 0xFFF69244, 0xFF4C2292, 0xFF9B68F0}, // orange
        {0xFFFFCC00, 0xFF000000, 0xFFFFE785, 0xFF000000, 0xFF7A4400, 0xFFFFFFFF, 0xFFAB6000, 0xFFFFCC00, 0xFF0081BA, 0xFF00B1FF}, // yellow
        {0xFF1C804C, 0xFFFFFFFF, 0xFF42A772, 0xFF000000, 0xFF194F33, 0xFFFFFFFF, 0xFF1C804C, 0xFF42A772, 0xFFBB1611, 0xFFFF8B88}, // green
        {0xFF016F77, 0xFFFFFFFF, 0xFF05B5C1, 0xFF000000, 0xFF00393D, 0xFFFFFFFF, 0xFF0A9DA7, 0xFF80E1E7, 0xFF9E1172, 0xFFE851B9}, // teal
        {0xFF006D9D, 0xFFFFFFFF, 0xFF008ECD, 0xFFFFFFFF, 0xFF003E59, 0xFFFFFFFF, 0xFF0081BA, 0xFF00B1FF, 0xFFAB6000, 0xFFFFCC00}, // blue
        {0xFF4C2292, 0xFFFFFFFF, 0xFF7746C9, 0xFFFFFFFF, 0xFF2B1058, 0xFFFFFFFF, 0xFF4C2292, 0xFF9B68F0, 0xFFBC5303, 0xFFF69244}, // violet
        {0xFF9E1172, 0xFFFFFFFF, 0xFFE851B9, 0xFFFFFFFF, 0xFF42052F, 0xFFFFFFFF, 0xFF9E1172, 0xFFE851B9, 0xFF0A9DA7, 0xFF80E1E7}, // pink
    },
    { // dark
        {0xFF888888, 0xFFFFFFFF, 0xFF666666, 0xFFFFFFFF, 0xFF000000, 0xFFFFFFFF, 0xFFC0C0C0, 0xFFDEDEDE, 0xFFDEDEDE, 0xFFC0C0C0}, // grey
        {0xFFA40905, 0xFFFFFFFF, 0xFFDF6461, 0xFFFFFFFF, 0xFF440200, 0xFFFFFFFF, 0xFFFFA6A4, 0xFFD73935, 0xFF7FF6B7, 0xFF1EB365}, // red
        {0xFFDA4600, 0xFFFFFFFF, 0xFFF69244, 0xFF000000, 0xFF7E2C03, 0xFFFFFFFF, 0xFFFFC190, 0xFFF78048, 0xFFC6A5FF, 0xFF8E4FF8}, // orange
        {0xFFFFCC00, 0xFF000000, 0xFFFFE785, 0xFF000000, 0xFF7A4400, 0xFFFFFFFF, 0xFFFFF1B7, 0xFFFFCC00, 0xFF9AE0FF, 0xFF00B1FF}, // yellow
        {0xFF1C804C, 0xFFFFFFFF, 0xFF42A772, 0xFF000000, 0xFF194F33, 0xFFFFFFFF, 0xFF7FF6B7, 0xFF1EB365, 0xFFFFA6A4, 0xFFD73935}, // green
        {0xFF016F77, 0xFFFFFFFF, 0xFF05B5C1, 0xFF000000, 0xFF00393D, 0xFFFFFFFF, 0xFF45EBF6, 0xFF05A5B0, 0xFFFFAFE6, 0xFFD33AA4}, // teal
        {0xFF006D9D, 0xFFFFFFFF, 0xFF008ECD, 0xFFFFFFFF, 0xFF003E59, 0xFFFFFFFF, 0xFF9AE0FF, 0xFF00B1FF, 0xFFFFF1B7, 0xFFFFCC00}, // blue
        {0xFF4C2292, 0xFFFFFFFF, 0xFF7746C9, 0xFFFFFFFF, 0xFF2B1058, 0xFFFFFFFF, 0xFFC6A5FF, 0xFF8E4FF8, 0xFFFFC190, 0xFFF78048}, // violet
        {0xFF9E1172, 0xFFFFFFFF, 0xFFE851B9, 0xFFFFFFFF, 0xFF42052F, 0xFFFFFFFF, 0xFFFFAFE6, 0xFFD33AA4, 0xFF45EBF6, 0xFF05A5B0}, // pink
    },
    { // high-contrast light
        {0xFF000000, 0xFFFFFFFF, 0xFF000000, 0xFFFFFFFF, 0xFFFFFFFF, 0xFF000000, 0xFF000000, 0xFF000000, 0xFF000000, 0xFF444444}, // grey
        {0xFF000000, 0xFFFFFFFF, 0xFFFF0000, 0xFFFFFFFF, 0xFFFF0000, 0xFFFFFFFF, 0xFF000000, 0xFFFF0000, 0xFF000000, 0xFF00C400}, // red
        {0xFF000000, 0xFFFFFFFF, 0xFFFF8800, 0xFF000000, 0xFFFF8800, 0xFF000000, 0xFF000000, 0xFFFF8800, 0xFF000000, 0xFF8800FF}, // orange
        {0xFF000000, 0xFFFFFFFF, 0xFFFFD500, 0xFF000000, 0xFFFFD500, 0xFF000000, 0xFF000000, 0xFFFFD500, 0xFF000000, 0xFF0000FF}, // yellow
        {0xFF000000, 0xFFFFFFFF, 0xFF00FF00, 0xFF000000, 0xFF00FF00, 0xFF000000, 0xFF000000, 0xFF00C400, 0xFF000000, 0xFFFF0000}, // green
        {0xFF000000, 0xFFFFFFFF, 0xFF00FFFF, 0xFF000000, 0xFF00FFFF, 0xFF000000, 0xFF000000, 0xFF00BFBF, 0xFF000000, 0xFFFF00FF}, // teal
        {0xFF000000, 0xFFFFFFFF, 0xFF0000FF, 0xFFFFFFFF, 0xFF0000FF, 0xFFFFFFFF, 0xFF000000, 0xFF0000FF, 0xFF000000, 0xFFFFD500}, // blue
        {0xFF000000, 0xFFFFFFFF, 0xFF8800FF, 0xFFFFFFFF, 0xFF8800FF, 0xFFFFFFFF, 0xFF000000, 0xFF8800FF, 0xFF000000, 0xFFFF8800}, // violet
        {0xFF000000, 0xFFFFFFFF, 0xFFFF00FF, 0xFFFFFFFF, 0xFFFF00FF, 0xFFFFFFFF, 0xFF000000, 0xFFFF00FF, 0xFF000000, 0xFF00BFBF}, // pink
    },
    { // high-contrast dark
        {0xFFFFFFFF, 0xFF000000, 0xFFFFFFFF, 0xFF000000, 0xFF000000, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFAAAAAA}, // grey
        {0xFFFFFFFF, 0xFF000000, 0xFFFF0000, 0xFFFFFFFF, 0xFFFF0000, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFF0000, 0xFFFFFFFF, 0xFF00FF00}, // red
        {0xFFFFFFFF, 0xFF000000, 0xFFFF8800, 0xFF000000, 0xFFFF8800, 0xFF000000, 0xFFFFFFFF, 0xFFFF8800, 0xFFFFFFFF, 0xFF9B41FF}, // orange
        {0xFFFFFFFF, 0xFF000000, 0xFFFFFF00, 0xFF000000, 0xFFFFFF00, 0xFF000000, 0xFFFFFFFF, 0xFFFFFF00, 0xFFFFFFFF, 0xFF6969FF}, // yellow
        {0xFFFFFFFF, 0xFF000000, 0xFF00FF00, 0xFF000000, 0xFF00FF00, 0xFF000000, 0xFFFFFFFF, 0xFF00FF00, 0xFFFFFFFF, 0xFFFF0000}, // green
        {0xFFFFFFFF, 0xFF000000, 0xFF00FFFF, 0xFF000000, 0xFF00FFFF, 0xFF000000, 0xFFFFFFFF, 0xFF00FFFF, 0xFFFFFFFF, 0xFFFF00FF}, // teal
        {0xFFFFFFFF, 0xFF000000, 0xFF0000FF, 0xFFFFFFFF, 0xFF0000FF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFF6969FF, 0xFFFFFFFF, 0xFFFF8800}, // blue
        {0xFFFFFFFF, 0xFF000000, 0xFF8800FF, 0xFFFFFFFF, 0xFF8800FF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFF9B41FF, 0xFFFFFFFF, 0xFF00FFFF}, // violet
        {0xFFFFFFFF, 0xFF000000, 0xFFFF00FF, 0xFFFFFFFF, 0xFFFF00FF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFF00FF, 0xFFFFFFFF, 0xFFFFFF00}, // pink
    },
};

// Backgrounds and the text on them are chosen in pairs and have to be changed together: mode
// column 0 goes under mode column 6, accent 2 under accent 3, accent 4 under accent 5 and accent 0
// under accent 1. In dark mode with the yellow accent, for example, a highlighted menu row is
// 0xFFFFE785 with black text, while the rows around it are 0xFF3A3A3A with white text.
constexpr framework_colour_t framework_colours[] = {
    {juce::ResizableWindow::backgroundColourId, column::mode, 0},
    {juce::Label::textColourId, column::mode, 6},
    {juce::ComboBox::textColourId, column::mode, 6},
    {juce::ComboBox::backgroundColourId, column::mode, 0},
    {juce::ComboBox::arrowColourId, column::mode, 3},
    {juce::ComboBox::outlineColourId, column::mode, 2},
    {juce::ComboBox::focusedOutlineColourId, column::mode, 2},
    {juce::PopupMenu::backgroundColourId, column::mode, 0},
    {juce::PopupMenu::textColourId, column::mode, 6},
    {juce::PopupMenu::headerTextColourId, column::mode, 7},
    {juce::PopupMenu::highlightedBackgroundColourId, column::accent, 2},
    {juce::PopupMenu::highlightedTextColourId, column::accent, 3},
    {juce::Slider::rotarySliderOutlineColourId, column::mode, 3},
    {juce::Slider::rotarySliderFillColourId, column::accent, 7},
    {juce::Slider::thumbColourId, column::accent, 6},
    {juce::Slider::textBoxTextColourId, column::mode, 6},
    {juce::Slider::textBoxBackgroundColourId, column::mode, 0},
    {juce::Slider::textBoxOutlineColourId, column::mode, 3},
    {juce::TooltipWindow::textColourId, column::mode, 6},
    {juce::TooltipWindow::outlineColourId, column::mode, 3},
    {juce::TooltipWindow::backgroundColourId, column::mode, 0},
    {juce::BubbleComponent::backgroundColourId, column::mode, 0},
    {juce::BubbleComponent::outlineColourId, column::mode, 2},
    {juce::ScrollBar::thumbColourId, column::mode, 10},
    {juce::ListBox::backgroundColourId, column::mode, 0},
    {juce::ListBox::outlineColourId, column::mode, 2},
    {juce::ListBox::textColourId, column::mode, 6},
    {juce::ToggleButton::tickColourId, column::mode, 6},
    {juce::ToggleButton::tickDisabledColourId, column::mode, 2},
    {juce::TextEditor::highlightColourId, column::accent, 2},
    {juce::TextEditor::highlightedTextColourId, column::accent, 3},
    {juce::TextEditor::backgroundColourId, column::mode, 0},
    {juce::TextEditor::textColourId, column::mode, 6},
    {juce::TextEditor::outlineColourId, column::mode, 2},
    {juce::TextEditor::focusedOutlineColourId, column::accent, 7},
    {juce::TextEditor::shadowColourId, column::mode, 0},
    {juce::TextButton::buttonColourId, column::mode, 0},
    {juce::TextButton::buttonOnColourId, column::mode, 0},
    {juce::TextButton::textColourOffId, column::mode, 6},
    {juce::TextButton::textColourOnId, column::mode, 6},
    {juce::AlertWindow::backgroundColourId, column::mode_transparent, 0},
    {juce::AlertWindow::textColourId, column::mode, 6},
    {juce::AlertWindow::outlineColourId, column::accent, 0},
    {juce::CaretComponent::caretColourId, column::accent, 7},
    {juce::ProgressBar::backgroundColourId, column::accent, 0},
    {juce::ProgressBar::foregroundColourId, column::accent, 1},
    {juce::MidiKeyboardComponent::mouseOverKeyOverlayColourId, column::accent, 2},
    {juce::MidiKeyboardComponent::keyDownOverlayColourId, column::accent, 2},
    {juce::KeyboardComponentBase::upDownButtonBackgroundColourId, column::accent, 4},
    {juce::KeyboardComponentBase::upDownButtonArrowColourId, column::accent, 5},
    // The framework's own file chooser, shown where the system has no native one: left at the
    // framework's dark-scheme values, its texts would vanish on the light modes' white.
    {juce::FileChooserDialogBox::titleTextColourId, column::mode, 6},
    {juce::DirectoryContentsDisplayComponent::highlightColourId, column::accent, 2},
    {juce::DirectoryContentsDisplayComponent::textColourId, column::mode, 6},
    {juce::DirectoryContentsDisplayComponent::highlightedTextColourId, column::accent, 3},
    {juce::FileBrowserComponent::currentPathBoxBackgroundColourId, column::mode, 0},
    {juce::FileBrowserComponent::currentPathBoxTextColourId, column::mode, 6},
    {juce::FileBrowserComponent::currentPathBoxArrowColourId, column::mode, 3},
    {juce::FileBrowserComponent::filenameBoxBackgroundColourId, column::mode, 0},
    {juce::FileBrowserComponent::filenameBoxTextColourId, column::mode, 6},
    // The audio settings dialog's "Mute audio input" and a combo box's text while it is typed into.
    {juce::ToggleButton::textColourId, column::mode, 6},
    {juce::Label::textWhenEditingColourId, column::mode, 6},
};

// The editor's own ids: accent columns A0..A9 and mode columns M0..M10. midGreyColourId is the
// same grey in every mode.
constexpr framework_colour_t own_colours[] = {
    {accentColourId, column::accent, 0},
    {accentTextColourId, column::accent, 1},
    {accentLightColourId, column::accent, 2},
    {accentLightTextColourId, column::accent, 3},
    {accentDarkColourId, column::accent, 4},
    {accentDarkTextColourId, column::accent, 5},
    {accentShadeColourId, column::accent, 6},
    {accentShadeAltColourId, column::accent, 7},
    {complementShadeColourId, column::accent, 8},
    {complementShadeAltColourId, column::accent, 9},
    {backgroundColourId, column::mode, 0},
    {controlBackgroundColourId, column::mode, 1},
    {outlineColourId, column::mode, 2},
    {subtleOutlineColourId, column::mode, 3},
    {midGreyColourId, column::constant, 0},
    {spareShade1ColourId, column::mode, 5},
    {textColourId, column::mode, 6},
    {secondaryTextColourId, column::mode, 7},
    {spareShade2ColourId, column::mode, 8},
    {spareShade3ColourId, column::mode, 9},
    {scrollThumbColourId, column::mode, 10},
};

// 21 own entries and 61 framework entries make 82. QELSchemeColours writes one output element per
// entry without a bounds check, so this keeps the loops inside the caller's array and leaves no
// element unwritten. Adding or removing an entry means changing the constant in the header as
// well.
static_assert(std::size(own_colours) + std::size(framework_colours) == QELSchemeColourCount);

// Kept outside the tables because it depends on neither mode nor accent.
constexpr uint32_t mid_grey = 0xFF888888;

// Needs mode below 4 and accent below 9, which QELSchemeColours ensures before calling. An entry
// with accent column 7, in dark mode (1) with the blue accent (6), reads accent_table[1][6][7],
// which is 0xFF00B1FF.
juce::Colour colour_of(const framework_colour_t& c, uint32_t mode, uint32_t accent) {
  // There is no default case, so a compiler can warn when a new kind of column is left unhandled.
  switch (c.from) {
  case column::mode:
    return juce::Colour(mode_table[mode][c.index]);
  case column::mode_transparent:
    // Only the alpha changes: light mode's 0xFFFFFFFF becomes 0x00FFFFFF. The cast selects the
    // 8-bit overload of withAlpha, because a plain 0 would be ambiguous between that one and the
    // float one.
    return juce::Colour(mode_table[mode][c.index]).withAlpha(static_cast<uint8_t>(0));
  case column::accent:
    return juce::Colour(accent_table[mode][accent][c.index]);
  case column::constant:
    break;
  }
  // Reached through the constant case; it also gives the function a result after the switch for a
  // value that matches no case.
  return juce::Colour(mid_grey);
}

// Reads the light mode's rows only, so a patch's swatch looks the same in every mode. The callers
// below pass columns 0 to 3. Inside this function the parameter `column` hides the enum of the
// same name.
juce::Colour light_accent(QELColourSchemeColor color, int column) {
  // The range check keeps the "no swatch" value 9 from indexing past the nine rows: it reads as
  // grey, so column 2 gives 0xFF888888, whereas pink (8) gives 0xFFE851B9.
  return juce::Colour(accent_table[0][QELColourSchemeColorFromByte(color)][column]);
}

} // namespace

// Taking the array by reference fixes its length at compile time, and every element is
// overwritten. Scheme 0x0000000300000001 splits into mode 1 (dark) and accent 3 (yellow): out[0]
// then holds accentColourId with 0xFFFFCC00, and out[21], the first framework entry, holds the
// window background 0xFF3A3A3A.
void QELSchemeColours(QELColourScheme scheme, QELSchemeColour (&out)[QELSchemeColourCount]) {
  // Callers never pass a mode or accent outside the tables; a damaged value reads light and grey.
  uint32_t mode = QELColourSchemeMode(scheme);
  // The mode is unsigned, so one upper bound is enough. Mode and accent are corrected separately:
  // mode 7 with accent 2 gives the light mode and still orange.
  if (mode >= QELColourSchemeModeCount)
    mode = 0;
  // The accent half of a scheme is a plain cast of its high 32 bits and may hold any number, so it
  // is checked here before it selects a row; 9 or more becomes grey.
  const uint32_t accent = QELColourSchemeColorFromByte(QELColourSchemeAccent(scheme));
  // Shared by both loops, so the framework's entries follow directly after the editor's own.
  size_t n = 0;
  for (const auto& c : own_colours)
    out[n++] = {c.id, colour_of(c, mode, accent)};
  // Starts with n at 21 and ends with it at 82, the length of the array.
  for (const auto& c : framework_colours)
    out[n++] = {c.id, colour_of(c, mode, accent)};
}

// Relies on the explicit appearances being consecutive and in the same order as the rows of the
// mode table. Setting 3, high-contrast light, gives 3 - 1 = 2, the third row.
uint32_t QELColourSchemeModeFromAppearance(int appearance) {
  // The range is tested while the value is still signed, so the subtraction cannot go negative and
  // wrap in the cast.
  if (appearance >= QELAppearanceLight && appearance <= QELAppearanceHighContrastDark)
    return static_cast<uint32_t>(appearance - QELAppearanceLight);
  // Taken for the automatic setting 0 and for stray values such as -1 or 5. Support is asked
  // first, so the system's mode is queried only where the platform reports one. That mode is
  // returned unchecked; QELSchemeColours limits it once it is part of a scheme.
  return QELSupportsSystemColourSchemeMode() ? QELSystemColourSchemeMode() : 0;
}

// "Dark" here means the stronger accent, column A0, not the dark mode: yellow gives 0xFFFFCC00.
juce::Colour QELLookAndFeelGetColorDark(QELColourSchemeColor color) {
  return light_accent(color, 0);
}
// Meant for text on the colour from QELLookAndFeelGetColorDark only: black for yellow, white for
// the other eight accents.
juce::Colour QELLookAndFeelGetColorDarkText(QELColourSchemeColor color) {
  return light_accent(color, 1);
}
// The paler accent, column A2: orange gives 0xFFF69244, where the stronger one is 0xFFDA4600.
juce::Colour QELLookAndFeelGetColorLight(QELColourSchemeColor color) {
  return light_accent(color, 2);
}
// Not interchangeable with the text for the stronger accent: orange, green and teal take white
// there but black here.
juce::Colour QELLookAndFeelGetColorLightText(QELColourSchemeColor color) {
  return light_accent(color, 3);
}
