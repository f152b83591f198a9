// Colour schemes read back through findColour, appearance to mode, the typefaces and the sizes
// and fonts of the look-and-feel.

#include "editor/QELFonts.h"
#include "editor/QELLookAndFeel.h"
#include "tests/editor/text_contrast.h"

#include <juce_audio_utils/juce_audio_utils.h>
#include <gtest/gtest.h>

#include <cmath>

namespace {

// The order matters: a check below uses mode <= dark to pick the two modes without high contrast.
constexpr uint32_t light = 0, dark = 1, contrastLight = 2, contrastDark = 3;

// Packs a colour as alpha, red, green and blue from the highest byte down, the same layout as the
// literals in the tables.
uint32_t argb(const QELLookAndFeel& lf, int id) {
  return lf.findColour(id).getARGB();
}

// Spot values of every mode and several accents, one row per id and scheme.
struct colour_case {
  uint32_t mode;
  QELColourSchemeColor accent;
  int id;
  uint32_t expected;
};

// Rows cover the scheme's own ids as well as the framework ids fed from them. The alert window
// row, 0x003A3A3A, is the dark background with its alpha set to zero. An id may take its value
// from the mode, from the accent or from both, so each row names both.
const colour_case colour_cases[] = {
    // Mode columns.
    {light, QELColourSchemeColorGrey, backgroundColourId, 0xFFFFFFFF},
    {dark, QELColourSchemeColorGrey, backgroundColourId, 0xFF3A3A3A},
    {contrastDark, QELColourSchemeColorGrey, backgroundColourId, 0xFF000000},
    {light, QELColourSchemeColorRed, controlBackgroundColourId, 0xFFEEEEEE},
    {dark, QELColourSchemeColorRed, outlineColourId, 0xFF666666},
    {dark, QELColourSchemeColorRed, subtleOutlineColourId, 0xFF555555},
    {light, QELColourSchemeColorGrey, spareShade1ColourId, 0xFFD6D6D6},
    {dark, QELColourSchemeColorGrey, textColourId, 0xFFFFFFFF},
    {light, QELColourSchemeColorGrey, secondaryTextColourId, 0xFF444444},
    {light, QELColourSchemeColorGrey, spareShade2ColourId, 0xFFAAAAAA},
    {contrastLight, QELColourSchemeColorGrey, spareShade3ColourId, 0xFF888888},
    {dark, QELColourSchemeColorGrey, scrollThumbColourId, 0xFFCCCCCC},
    // Accent columns.
    {light, QELColourSchemeColorRed, accentColourId, 0xFFA40905},
    {light, QELColourSchemeColorTeal, accentLightColourId, 0xFF05B5C1},
    {light, QELColourSchemeColorBlue, accentDarkColourId, 0xFF003E59},
    {light, QELColourSchemeColorViolet, accentDarkTextColourId, 0xFFFFFFFF},
    {dark, QELColourSchemeColorOrange, accentShadeColourId, 0xFFFFC190},
    {dark, QELColourSchemeColorPink, accentShadeAltColourId, 0xFFD33AA4},
    {light, QELColourSchemeColorGreen, complementShadeColourId, 0xFFBB1611},
    {dark, QELColourSchemeColorGrey, complementShadeAltColourId, 0xFFC0C0C0},
    {contrastLight, QELColourSchemeColorTeal, complementShadeAltColourId, 0xFFFF00FF},
    {contrastDark, QELColourSchemeColorBlue, accentShadeAltColourId, 0xFF6969FF},
    // Framework ids.
    {dark, QELColourSchemeColorGrey, juce::ResizableWindow::backgroundColourId, 0xFF3A3A3A},
    {light, QELColourSchemeColorGrey, juce::ComboBox::arrowColourId, 0xFFD8D8D8},
    {dark, QELColourSchemeColorGrey, juce::PopupMenu::headerTextColourId, 0xFFCCCCCC},
    {light, QELColourSchemeColorRed, juce::PopupMenu::highlightedBackgroundColourId, 0xFFDF6461},
    {light, QELColourSchemeColorYellow, juce::PopupMenu::highlightedTextColourId, 0xFF000000},
    {dark, QELColourSchemeColorGreen, juce::Slider::rotarySliderFillColourId, 0xFF1EB365},
    {dark, QELColourSchemeColorGreen, juce::Slider::thumbColourId, 0xFF7FF6B7},
    {light, QELColourSchemeColorGrey, juce::ScrollBar::thumbColourId, 0xFF888888},
    {light, QELColourSchemeColorBlue, juce::TextEditor::focusedOutlineColourId, 0xFF00B1FF},
    {dark, QELColourSchemeColorRed, juce::AlertWindow::backgroundColourId, 0x003A3A3A},
    {light, QELColourSchemeColorRed, juce::AlertWindow::outlineColourId, 0xFFA40905},
    {light, QELColourSchemeColorOrange, juce::CaretComponent::caretColourId, 0xFFF69244},
    {light, QELColourSchemeColorViolet, juce::ProgressBar::foregroundColourId, 0xFFFFFFFF},
    {dark, QELColourSchemeColorTeal, juce::MidiKeyboardComponent::keyDownOverlayColourId, 0xFF05B5C1},
    {light, QELColourSchemeColorBlue, juce::KeyboardComponentBase::upDownButtonBackgroundColourId, 0xFF003E59},
    {light, QELColourSchemeColorBlue, juce::KeyboardComponentBase::upDownButtonArrowColourId, 0xFFFFFFFF},
    // The framework's own file chooser.
    {light, QELColourSchemeColorGrey, juce::FileChooserDialogBox::titleTextColourId, 0xFF000000},
    {light, QELColourSchemeColorGrey, juce::DirectoryContentsDisplayComponent::textColourId, 0xFF000000},
    {light, QELColourSchemeColorRed, juce::DirectoryContentsDisplayComponent::highlightColourId, 0xFFDF6461},
    {dark, QELColourSchemeColorGrey, juce::FileBrowserComponent::filenameBoxBackgroundColourId, 0xFF3A3A3A},
    {dark, QELColourSchemeColorGrey, juce::FileBrowserComponent::currentPathBoxTextColourId, 0xFFFFFFFF},
};

TEST(ColourScheme, IdsReadBackTheirTableValues) {
  for (const auto& c : colour_cases) {
    // Each row gets a look-and-feel of its own, so no value can be left over from the row before.
    QELLookAndFeel lf(QELMakeColourScheme(c.mode, c.accent));
    EXPECT_EQ(argb(lf, c.id), c.expected) << "mode " << c.mode << " accent " << c.accent << " id " << std::hex << c.id;
  }
}

// Every scheme sets all 82 ids, and changing the scheme on a live look-and-feel leaves exactly the
// values a fresh one has.
TEST(ColourScheme, ChangingTheSchemeEqualsBuildingAFreshOne) {
  // Starts from dark pink, which is not the first scheme of the loop, so the very first setScheme
  // already has other values to replace.
  QELLookAndFeel live(QELMakeColourScheme(dark, QELColourSchemeColorPink));
  for (uint32_t mode = 0; mode < QELColourSchemeModeCount; ++mode)
    for (uint32_t accent = 0; accent < QELColourSchemeColorCount; ++accent) {
      const auto scheme = QELMakeColourScheme(mode, static_cast<QELColourSchemeColor>(accent));
      live.setScheme(scheme);
      EXPECT_EQ(live.getScheme(), scheme);
      QELLookAndFeel fresh(scheme);
      // The table for the scheme is written into this array. Each entry is then compared three
      // ways: the reused object, the fresh one and the table itself.
      QELSchemeColour colours[QELSchemeColourCount];
      QELSchemeColours(scheme, colours);
      for (const auto& c : colours) {
        // Asked before the colour is read, because findColour alone does not tell an id that was
        // set from one that falls back to a default.
        ASSERT_TRUE(live.isColourSpecified(c.id));
        EXPECT_EQ(argb(live, c.id), argb(fresh, c.id));
        EXPECT_EQ(argb(live, c.id), c.colour.getARGB());
      }
    }
}

// Walks through every mode with every accent and checks relations rather than single values, so an
// edited table entry that breaks a rule shows up even without a spot value for it.
TEST(ColourScheme, RulesThatHoldAcrossTheTables) {
  for (uint32_t mode = 0; mode < QELColourSchemeModeCount; ++mode)
    for (uint32_t accent = 0; accent < QELColourSchemeColorCount; ++accent) {
      const auto colour = static_cast<QELColourSchemeColor>(accent);
      QELLookAndFeel lf(QELMakeColourScheme(mode, colour));
      // Adds the mode and the accent to any failure below, since the assertions themselves name
      // neither.
      SCOPED_TRACE(testing::Message() << "mode " << mode << " accent " << accent);
      // This one grey is the same in all modes and accents.
      EXPECT_EQ(argb(lf, midGreyColourId), 0xFF888888u);
      // The alert window's own background is transparent; its box is drawn by the look-and-feel.
      EXPECT_EQ(lf.findColour(juce::AlertWindow::backgroundColourId).getAlpha(), 0);
      // The rules in this block hold for light and dark only; the high-contrast modes have fixed
      // colours, checked further down.
      if (mode <= dark) {
        // Yellow is the one accent whose text is black; the others carry white.
        const uint32_t onAccent = colour == QELColourSchemeColorYellow ? 0xFF000000u : 0xFFFFFFFFu;
        EXPECT_EQ(argb(lf, accentTextColourId), onAccent);
        // The text on the light accent (highlighted menu and list rows among it): white where white
        // reads at 3:1 on it, else black.
        const auto lightAccent = lf.findColour(accentLightColourId);
        // The expected text colour is worked out from the measured contrast instead of a list of
        // accents. In the light rows, for example, blue reaches the ratio and gets white, while
        // green does not and gets black.
        const bool whiteReads = editor_test::contrastRatio(lightAccent, juce::Colours::white) >= 3.0;
        EXPECT_EQ(argb(lf, accentLightTextColourId), whiteReads ? 0xFFFFFFFFu : 0xFF000000u);
        // Checks the colour really in use, so the black alternative has to reach the ratio as
        // well.
        EXPECT_GE(editor_test::contrastRatio(lightAccent, lf.findColour(accentLightTextColourId)), 3.0);
      }
      // With high contrast on light, the accent choice has no effect on these two ids: both are
      // black for every accent.
      if (mode == contrastLight) {
        EXPECT_EQ(argb(lf, accentColourId), 0xFF000000u);
        EXPECT_EQ(argb(lf, accentShadeColourId), 0xFF000000u);
      }
      // The counterpart on dark: the same two ids are white whatever the accent.
      if (mode == contrastDark) {
        EXPECT_EQ(argb(lf, accentColourId), 0xFFFFFFFFu);
        EXPECT_EQ(argb(lf, accentShadeColourId), 0xFFFFFFFFu);
      }
    }
}

TEST(ColourScheme, AppearanceGivesMode) {
  // Values 2, 3 and 4 select dark, light contrast and dark contrast. 0 and 1 give light, and so
  // does anything outside the range, such as -1, 5 or 1000.
  const std::pair<int, uint32_t> cases[] = {{0, light}, {1, light},  {2, dark},  {3, contrastLight},
                                            {4, contrastDark}, {5, light}, {-1, light}, {1000, light}};
  for (const auto& [appearance, mode] : cases)
    EXPECT_EQ(QELColourSchemeModeFromAppearance(appearance), mode) << appearance;
}

TEST(ColourScheme, SwatchesReadTheLightRowsAndClampDamagedColours) {
  // The swatch functions take only an accent and no mode. Red gives 0xFFA40905, the same value the
  // light scheme has for its accent id.
  EXPECT_EQ(QELLookAndFeelGetColorDark(QELColourSchemeColorRed).getARGB(), 0xFFA40905u);
  EXPECT_EQ(QELLookAndFeelGetColorDarkText(QELColourSchemeColorYellow).getARGB(), 0xFF000000u);
  EXPECT_EQ(QELLookAndFeelGetColorLight(QELColourSchemeColorBlue).getARGB(), 0xFF008ECDu);
  EXPECT_EQ(QELLookAndFeelGetColorLightText(QELColourSchemeColorBlue).getARGB(), 0xFFFFFFFFu);
  EXPECT_EQ(QELLookAndFeelGetColorLightText(QELColourSchemeColorGreen).getARGB(), 0xFF000000u);
  // A patch colour byte read from a file can be anything: it draws grey, never past the table.
  EXPECT_EQ(QELLookAndFeelGetColorDark(static_cast<QELColourSchemeColor>(0x80)).getARGB(), 0xFF666666u);
  // The edge of the valid range: 8 still maps to pink, while 9 falls back to grey.
  EXPECT_EQ(QELColourSchemeColorFromByte(9), QELColourSchemeColorGrey);
  EXPECT_EQ(QELColourSchemeColorFromByte(8), QELColourSchemeColorPink);
}

TEST(LookAndFeel, DefaultSansSerifFontsAreLato) {
  QELLookAndFeel lf(QELMakeColourScheme(light, QELColourSchemeColorGrey));
  // The style flags combine as bits, so bold with italic has to find the face named "Bold Italic"
  // and not one of the two single styles.
  const std::pair<int, const char*> cases[] = {{juce::Font::plain, "Regular"},
                                               {juce::Font::italic, "Italic"},
                                               {juce::Font::bold, "Bold"},
                                               {juce::Font::bold | juce::Font::italic, "Bold Italic"}};
  for (const auto& [style, name] : cases) {
    // The font names no typeface of its own, which makes it ask for the default sans serif that
    // the look-and-feel maps to Lato.
    const auto face = lf.getTypefaceForFont(juce::Font(12.0f, style));
    // The face is dereferenced on the next lines, so a null has to stop the test here.
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->getName(), "Lato") << name;
    EXPECT_EQ(face->getStyle(), name);
  }
  // The same typeface object every time: created once per process.
  EXPECT_EQ(lf.getTypefaceForFont(juce::Font(12.0f, juce::Font::bold)).get(),
            QELLatoTypeface(QELLatoStyle::bold).get());
}

TEST(LookAndFeel, SizesAndFonts) {
  QELLookAndFeel lf(QELMakeColourScheme(light, QELColourSchemeColorGrey));
  juce::TextButton button("Button");
  // The font height is 0.6 of the button height, kept between 4.8 and 15. A height of 9 gives 5.4
  // and 20 gives 12. A height of 4 would give 2.4 and is raised to 4.8, and 60 would give 36 and
  // is held at 15.
  const std::pair<int, float> heights[] = {{4, 4.8f}, {8, 4.8f}, {9, 5.4f}, {20, 12.0f}, {25, 15.0f}, {60, 15.0f}};
  for (const auto& [buttonHeight, points] : heights) {
    const auto font = lf.getTextButtonFont(button, buttonHeight);
    EXPECT_NEAR(font.getHeight(), points, 1e-4f) << buttonHeight;
    EXPECT_TRUE(font.isBold());
    // The tightened letter spacing is the same at all sizes.
    EXPECT_FLOAT_EQ(font.getExtraKerningFactor(), -0.04f);
  }
  const auto font20 = lf.getTextButtonFont(button, 20);
  // The width is the text measured in the font for that height, plus the height itself as padding:
  // 20 extra pixels here and 10 for the smaller button below. The font has to come from the same
  // height, or the two widths would not agree.
  EXPECT_EQ(lf.getTextButtonWidthToFitText(button, 20), font20.getStringWidth("Button") + 20);
  const auto font10 = lf.getTextButtonFont(button, 10);
  EXPECT_EQ(lf.getTextButtonWidthToFitText(button, 10), font10.getStringWidth("Button") + 10);

  EXPECT_EQ(lf.getAlertWindowButtonHeight(), 32);
  EXPECT_EQ(lf.getDefaultMenuBarHeight(), 24);
  EXPECT_EQ(lf.getPopupMenuBorderSize(), 2);
  EXPECT_FLOAT_EQ(lf.getAlertWindowTitleFont().getHeight(), 16.0f);
  EXPECT_TRUE(lf.getAlertWindowTitleFont().isBold());
  EXPECT_FLOAT_EQ(lf.getAlertWindowMessageFont().getHeight(), 15.0f);
  EXPECT_FALSE(lf.getAlertWindowMessageFont().isBold());
  EXPECT_FLOAT_EQ(lf.getPopupMenuFont().getHeight(), 14.0f);

  juce::ComboBox box;
  box.setSize(100, 20);
  EXPECT_FLOAT_EQ(lf.getComboBoxFont(box).getHeight(), 12.0f);
  // Doubling the box height from 20 to 40 raises the font only from 12 to 16, not to 24, so tall
  // boxes do not get oversized text.
  box.setSize(100, 40);
  EXPECT_FLOAT_EQ(lf.getComboBoxFont(box).getHeight(), 16.0f);
  juce::Label label;
  // The label keeps one pixel free at the left, top and bottom of the 100 by 40 box. It ends at x
  // = 76, which leaves 24 pixels at the right without text.
  lf.positionComboBoxText(box, label);
  EXPECT_EQ(label.getBounds(), juce::Rectangle<int>(1, 1, 75, 38));

  // The framework's ideal sizes (measured with our font) plus one in width, and one (separator)
  // or four in height.
  for (const bool separator : {false, true}) {
    int w = 0, h = 0, baseW = 0, baseH = 0;
    lf.getIdealPopupMenuItemSize("Item", separator, 0, w, h);
    // The qualified name calls the framework's version directly instead of the override. It runs
    // on the same object, so both sizes are measured with the same font and differ only by what
    // the override adds.
    lf.juce::LookAndFeel_V4::getIdealPopupMenuItemSize("Item", separator, 0, baseW, baseH);
    EXPECT_EQ(w, baseW + 1);
    EXPECT_EQ(h, baseH + (separator ? 1 : 4));
  }
}

// Drawing: a text editor without focus gets no outline; a menu-bar item fills with the accent
// under the mouse.
TEST(LookAndFeel, TextEditorOutlineOnlyWithFocus) {
  QELLookAndFeel lf(QELMakeColourScheme(light, QELColourSchemeColorRed));
  juce::TextEditor editor;
  editor.setSize(60, 20);
  // The last argument clears the image, so every pixel starts transparent and any drawing at all
  // would show as alpha.
  juce::Image image(juce::Image::ARGB, 60, 20, true);
  juce::Graphics g(image);
  // The editor is not on screen and cannot hold the keyboard focus, which is the state in which
  // nothing may be painted.
  lf.drawTextEditorOutline(g, 60, 20, editor);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 60; ++x)
      ASSERT_EQ(image.getPixelAt(x, y).getAlpha(), 0) << x << "," << y;
}

TEST(LookAndFeel, MenuBarItemColours) {
  QELLookAndFeel lf(QELMakeColourScheme(light, QELColourSchemeColorBlue));
  juce::MenuBarComponent bar;
  bar.setLookAndFeel(&lf);
  struct item_case {
    bool over, open;
    uint32_t fill;
  };
  // The fill runs from the dark accent when idle, through a middle shade under the mouse, to the
  // light accent when the menu is open. The last row has both flags set, so an open menu takes
  // precedence over the hover colour.
  const item_case cases[] = {{false, false, 0xFF003E59}, {true, false, 0xFF006D9D}, {true, true, 0xFF008ECD}};
  for (const auto& c : cases) {
    // A new transparent image for each state keeps the fill of the previous one out of the corner
    // check.
    juce::Image image(juce::Image::ARGB, 60, 24, true);
    juce::Graphics g(image);
    lf.drawMenuBarItem(g, 60, 24, 0, "", c.over, c.open, false, bar);
    // The centre lies well inside the rounded rectangle, so it shows the plain fill without
    // blended edge pixels.
    EXPECT_EQ(image.getPixelAt(30, 12).getARGB(), c.fill);
    EXPECT_EQ(image.getPixelAt(0, 0).getAlpha(), 0); // outside the rounded rectangle at (2, 2)
  }
  // The bar lets go of the look-and-feel before either of the two is destroyed.
  bar.setLookAndFeel(nullptr);
}

TEST(FontAwesomeIcons, CheckGlyphIsDrawnCentred) {
  // The path is laid out around the origin and not from a text baseline, so the centre of its
  // bounds must be at (0, 0).
  const auto path = FontAwesome::glyphPath(FontAwesome::check, 20.0f);
  const auto bounds = path.getBounds();
  ASSERT_FALSE(bounds.isEmpty());
  EXPECT_NEAR(bounds.getCentreX(), 0.0f, 1e-3f);
  EXPECT_NEAR(bounds.getCentreY(), 0.0f, 1e-3f);
  // The limits on width and height show that the requested size of 20 took effect, without fixing
  // the exact outline of the glyph.
  EXPECT_GT(bounds.getWidth(), 10.0f);
  EXPECT_LT(bounds.getHeight(), 21.0f);

  juce::Image image(juce::Image::ARGB, 40, 40, true);
  juce::Graphics g(image);
  // The target rectangle is 40 by 40, so the glyph has to be centred on (20, 20).
  FontAwesome::drawCenterd(g, FontAwesome::check, 20.0f, juce::Colours::red, {0.0f, 0.0f, 40.0f, 40.0f});
  // Counts the pixels that are more than half opaque and sums their positions. The faint pixels
  // along smoothed edges are left out.
  int painted = 0;
  double cx = 0.0, cy = 0.0;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x)
      if (image.getPixelAt(x, y).getAlpha() > 128) {
        ++painted;
        // Half a pixel is added because a pixel's centre lies there: pixel 19 stands for 19.5.
        cx += x + 0.5;
        cy += y + 0.5;
      }
  // Rules out a blank or nearly blank image, and with it a division by zero below.
  ASSERT_GT(painted, 30);
  // The average of the painted pixels need not coincide with the centre of the bounds, since a
  // tick has one long and one short arm. Hence the tolerance of three pixels.
  EXPECT_NEAR(cx / painted, 20.0, 3.0);
  EXPECT_NEAR(cy / painted, 20.0, 3.0);
}

} // namespace
