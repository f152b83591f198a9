/*
 * Draws the editor's standard controls in the colours of one scheme and in Lato. The constructor
 * registers the regular typeface and fills the look-and-feel's colour table; the drawing methods
 * then look colours up by id at paint time, through the component being drawn where they receive
 * one, so a colour set on that component overrides the scheme's. JUCE asks for fonts and sizes
 * during layout and calls the drawing methods later, so both sides have to agree on the same
 * measurements. Switching the scheme only rewrites the colour table: components already on screen
 * show it at their next repaint.
 */
#include "editor/QELLookAndFeel.h"

#include "editor/QELFonts.h"

#include <algorithm>

namespace {

// Corner radius shared by buttons, text editors, popup menus and menu bar items. Combo boxes use
// their own radius of 3.
constexpr float corner = 4.0f;

// Framework typefaces are looked up by name: the default sans-serif name stands for Lato.
bool isDefaultSans(const juce::Font& font) {
  return font.getTypefaceName() == juce::Font::getDefaultSansSerifFontName();
}

} // namespace

QELLookAndFeel::QELLookAndFeel(QELColourScheme scheme) {
  // This covers the regular style: getTypefaceForFont picks only the bold and italic faces itself
  // and leaves the plain case to the framework, which returns the typeface registered here.
  setDefaultSansSerifTypeface(QELLatoTypeface(QELLatoStyle::regular));
  setScheme(scheme);
}

QELLookAndFeel::~QELLookAndFeel() = default;

std::unique_ptr<QELLookAndFeel> MakeQELLookAndFeel(QELColourScheme scheme) {
  return std::make_unique<QELLookAndFeel>(scheme);
}

void QELLookAndFeel::setScheme(QELColourScheme scheme) {
  scheme_ = scheme;
  setColourScheme(scheme);
}

QELColourScheme QELLookAndFeel::getScheme() const {
  return scheme_;
}

void QELLookAndFeel::setColourScheme(QELColourScheme scheme) {
  // The loop reads the whole array, so QELSchemeColours has to fill each of its
  // QELSchemeColourCount entries. The colours go into the look-and-feel's own table, which
  // notifies no component.
  QELSchemeColour colours[QELSchemeColourCount];
  QELSchemeColours(scheme, colours);
  for (const auto& c : colours)
    setColour(c.id, c.colour);
}

// Bold and italic together are tested first, since either single test would also match that font.
// A font that names another typeface, and the plain default font, go on to the framework.
juce::Typeface::Ptr QELLookAndFeel::getTypefaceForFont(const juce::Font& font) {
  if (isDefaultSans(font)) {
    if (font.isBold() && font.isItalic())
      return QELLatoTypeface(QELLatoStyle::boldItalic);
    if (font.isBold())
      return QELLatoTypeface(QELLatoStyle::bold);
    if (font.isItalic())
      return QELLatoTypeface(QELLatoStyle::italic);
  }
  return LookAndFeel_V4::getTypefaceForFont(font);
}

void QELLookAndFeel::drawButtonBackground(juce::Graphics& g, juce::Button& button,
                                          const juce::Colour& backgroundColour, bool highlighted, bool down) {
  // The outline is 2 pixels wide and centred on this rectangle's edge, so the inset of 1 keeps its
  // outer half inside the button.
  const auto bounds = button.getLocalBounds().reduced(1).toFloat();
  // Keyboard focus shows as stronger saturation, a disabled button as half the opacity. A press
  // takes precedence over hovering: the contrast shift is 0.2 when down, even if the pointer is
  // also over the button, and 0.05 when only highlighted.
  auto base = backgroundColour.withMultipliedSaturation(button.hasKeyboardFocus(true) ? 1.3f : 0.9f)
                  .withMultipliedAlpha(button.isEnabled() ? 1.0f : 0.5f);
  if (highlighted || down)
    base = base.contrasting(down ? 0.2f : 0.05f);
  const auto outline = button.findColour(juce::ComboBox::outlineColourId);

  const bool left = button.isConnectedOnLeft();
  const bool right = button.isConnectedOnRight();
  const bool top = button.isConnectedOnTop();
  const bool bottom = button.isConnectedOnBottom();
  if (left || right || top || bottom) {
    juce::Path path;
    // The flags run top left, top right, bottom left, bottom right. A corner is rounded only if
    // neither edge meeting there is connected: a button connected on its left alone has both left
    // corners square and both right ones round, so a row of joined buttons reads as one shape.
    path.addRoundedRectangle(bounds.getX(), bounds.getY(), bounds.getWidth(), bounds.getHeight(), corner, corner,
                             !(left || top), !(right || top), !(left || bottom), !(right || bottom));
    g.setColour(base);
    g.fillPath(path);
    g.setColour(outline);
    g.strokePath(path, juce::PathStrokeType(2.0f));
    return;
  }
  g.setColour(base);
  g.fillRoundedRectangle(bounds, corner);
  g.setColour(outline);
  g.drawRoundedRectangle(bounds, corner, 2.0f);
}

// The font is 60% of the button's height, with heights under 8 counted as 8 and the result capped
// at 15. A height of 20 gives 12, and 25 or more gives 15.
juce::Font QELLookAndFeel::getTextButtonFont(juce::TextButton&, int buttonHeight) {
  const int h = buttonHeight >= 9 ? buttonHeight : 8;
  return QELFont(std::min(static_cast<float>(h) * 0.6f, 15.0f), true, -0.04f);
}

// Measures with the same font the button is drawn in, so a change in getTextButtonFont carries
// over to the width. The padding equals the button's height from 14 up and is 10 below that: a
// button 24 high is its text's width plus 24.
int QELLookAndFeel::getTextButtonWidthToFitText(juce::TextButton& button, int buttonHeight) {
  return getTextButtonFont(button, buttonHeight).getStringWidth(button.getButtonText()) +
         (buttonHeight >= 14 ? buttonHeight : 10);
}

void QELLookAndFeel::drawAlertBox(juce::Graphics& g, juce::AlertWindow& alert, const juce::Rectangle<int>& textArea,
                                  juce::TextLayout& textLayout) {
  const auto box = alert.getLocalBounds().reduced(4);
  const auto background = alert.findColour(backgroundColourId);
  g.setColour(background.withAlpha(0.7f));
  g.fillRect(box);
  g.setColour(background);
  g.drawRect(box, 4);
  // Only the size of textArea counts here, not its position. The text is drawn 20 narrower than
  // textArea and centred in the window: with a window 400 wide and a textArea of 300, left is 20 +
  // (400 - 20 - 300) / 2 = 60 and the text spans 60 to 340. The maximum with 0 keeps a small
  // textArea from giving a negative size.
  const int left = 20 + (alert.getWidth() - 20 - textArea.getWidth()) / 2;
  textLayout.draw(g, juce::Rectangle<int>(left, 20, std::max(0, textArea.getWidth() - 20),
                                          std::max(0, textArea.getHeight() - 20))
                         .toFloat());
}

int QELLookAndFeel::getAlertWindowButtonHeight() {
  return 32;
}

juce::Font QELLookAndFeel::getAlertWindowTitleFont() {
  return QELFont(16.0f, true, -0.03f);
}

juce::Font QELLookAndFeel::getAlertWindowMessageFont() {
  return QELFont(15.0f, false, -0.02f);
}

// Looks up the scheme's own background id, so a colour set under
// juce::TextEditor::backgroundColourId has no effect here. The rectangle matches the one in
// drawTextEditorOutline, and the two have to change together.
void QELLookAndFeel::fillTextEditorBackground(juce::Graphics& g, int width, int height, juce::TextEditor& editor) {
  g.setColour(editor.findColour(backgroundColourId));
  g.fillRoundedRectangle(1.0f, 1.0f, static_cast<float>(width - 2), static_cast<float>(height - 2), corner);
}

// The outline is a focus mark: it appears only while the editor, or a child of it, has the
// keyboard focus and the text can be edited.
void QELLookAndFeel::drawTextEditorOutline(juce::Graphics& g, int width, int height, juce::TextEditor& editor) {
  if (!editor.isEnabled() || editor.isReadOnly() || !editor.hasKeyboardFocus(true))
    return;
  g.setColour(editor.findColour(accentLightColourId));
  g.drawRoundedRectangle(1.0f, 1.0f, static_cast<float>(width - 2), static_cast<float>(height - 2), corner, 2.0f);
}

void QELLookAndFeel::drawPopupMenuBackground(juce::Graphics& g, int width, int height) {
  const juce::Rectangle<float> area(0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height));
  g.setColour(findColour(juce::PopupMenu::backgroundColourId));
  g.fillRoundedRectangle(area, corner);
  // The menu's background is the panels' own: a mid grey edge, at least 3:1 against the menu and
  // against the panel behind it in every mode, sets it apart. The rows lie inside the border.
  g.setColour(findColour(midGreyColourId));
  // Half a pixel of inset puts the centre of the 1 pixel stroke in the middle of the outermost
  // pixels, which keeps the line sharp and unclipped.
  g.drawRoundedRectangle(area.reduced(0.5f), corner, 1.0f);
}

void QELLookAndFeel::drawPopupMenuItem(juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator,
                                       bool isActive, bool isHighlighted, bool isTicked, bool hasSubMenu,
                                       const juce::String& text, const juce::String& shortcutKeyText,
                                       const juce::Drawable*, const juce::Colour* textColour) {
  if (isSeparator) {
    // The separator is a dark line directly above a light one, which reads as an engraved groove.
    // In a row 10 high, 10 / 2 - 1 = 4 pixels are skipped, so the lines fill pixel rows 4 and 5.
    auto r = area.reduced(5, 0);
    r.removeFromTop(r.getHeight() / 2 - 1);
    g.setColour(juce::Colour(0x33000000));
    g.fillRect(r.removeFromTop(1));
    g.setColour(juce::Colour(0x66ffffff));
    g.fillRect(r.removeFromTop(1));
    return;
  }

  // A colour passed for the item replaces the menu's text colour, but highlighting replaces both.
  // The fading of inactive items comes last so that it applies to whichever colour was chosen; the
  // tick, the arrow and the shortcut use the same colour.
  auto c = textColour != nullptr ? *textColour : findColour(juce::PopupMenu::textColourId);
  auto r = area.reduced(2, 1).toFloat();
  if (isHighlighted) {
    g.setColour(findColour(juce::PopupMenu::highlightedBackgroundColourId));
    g.fillRoundedRectangle(r.getX() + 0.5f, r.getY(), r.getWidth() - 1.0f, r.getHeight(), corner);
    c = findColour(juce::PopupMenu::highlightedTextColourId);
  }
  if (!isActive)
    c = c.withMultipliedAlpha(0.5f);

  auto font = getPopupMenuFont();
  // The ascent is read before the font may shrink, so the tick and arrow columns keep their width
  // in low rows.
  const float a = font.getAscent();
  // The font may take at most the row's height divided by 1.3. The menu font of 14 therefore
  // shrinks in rows lower than 18.2: a row of 13 gets a font of 10.
  const float maxHeight = static_cast<float>(area.getHeight()) * 0.7692308f;
  if (font.getHeight() > maxHeight)
    font.setHeight(maxHeight);

  // From here r is cut down from both sides until only the text's area remains, so the order of
  // the cuts sets the columns. The tick column is taken off whether or not the item is ticked,
  // which keeps the labels of all rows aligned.
  r.removeFromLeft(std::min(6.0f, r.getWidth()));
  const auto tick = r.removeFromLeft(std::min(6.0f + 0.6f * a, r.getWidth()));

  if (hasSubMenu) {
    r.removeFromRight(std::min(4.0f, r.getWidth()));
    const auto arrow = r.removeFromRight(std::min(0.6f * a, r.getWidth()));
    const float x0 = arrow.getX();
    const float yc = r.getCentreY();
    juce::Path triangle;
    // The triangle points right, 0.6 of the ascent high and 0.36 wide: with an ascent of 10 it
    // reaches 3 above and below the centre and 3.6 to the right.
    triangle.addTriangle(x0, yc - 0.3f * a, x0, yc + 0.3f * a, x0 + 0.36f * a, yc);
    g.setColour(c);
    g.fillPath(triangle);
  }

  if (isTicked) {
    // The glyph is centred in this area, which puts it one pixel below the row's middle: in a row
    // 22 high the area runs from 3 to 21, with its centre at 12.
    const juce::Rectangle<float> tickArea(tick.getX(), static_cast<float>(area.getY()) + 3.0f, 0.6f * a,
                                          std::max(0.0f, static_cast<float>(area.getHeight()) - 4.0f));
    FontAwesome::drawCenterd(g, FontAwesome::check, r.getHeight() * 0.5f, c, tickArea,
                             2.0f * juce::Desktop::getInstance().getGlobalScaleFactor());
  }

  r.removeFromRight(std::min(3.0f, r.getWidth()));
  g.setColour(c);
  g.setFont(font);
  const auto textArea = r.toNearestInt();
  g.drawFittedText(text, textArea, juce::Justification::centredLeft, 1);

  if (shortcutKeyText.isNotEmpty()) {
    // The shortcut is derived from the font as already fitted to the row, so it shrinks along with
    // the label: 14 gives 10.5. It is aligned right within the label's own rectangle.
    auto small = font;
    small.setHeight(font.getHeight() * 0.75f);
    small.setHorizontalScale(0.95f);
    g.setFont(small);
    g.drawText(shortcutKeyText, textArea.translated(-4, 0), juce::Justification::centredRight, true);
  }
}

void QELLookAndFeel::drawPopupMenuSectionHeader(juce::Graphics& g, const juce::Rectangle<int>& area,
                                                const juce::String& sectionName) {
  const auto plain = getPopupMenuFont();
  g.setFont(plain.boldened());
  g.setColour(findColour(juce::PopupMenu::headerTextColourId).withMultipliedAlpha(0.8f));
  g.drawFittedText(sectionName, area.getX() + 3, area.getY(), area.getWidth(), area.getHeight(),
                   juce::Justification::centredLeft, 1);
  const float w = plain.getStringWidthFloat(sectionName);
  const int y = area.getY() + area.getHeight() / 2 + 1;
  // The line fills the space after the header's text. The text starts 3 from the left, so an
  // offset of 11 leaves a gap of 8: in an area 200 wide at x = 0, a text measuring 60 ends at 63
  // and the line runs from 71 to 194.
  g.drawHorizontalLine(y, static_cast<float>(area.getX()) + w + 11.0f,
                       static_cast<float>(area.getX() + area.getWidth() - 6));
}

juce::Font QELLookAndFeel::getPopupMenuFont() {
  return QELFont(14.0f, true, -0.03f);
}

void QELLookAndFeel::getIdealPopupMenuItemSize(const juce::String& text, bool isSeparator, int standardMenuItemHeight,
                                               int& idealWidth, int& idealHeight) {
  // The framework assigns both results first; the extra pixels are added to what it computed, so
  // this call has to come before them.
  LookAndFeel_V4::getIdealPopupMenuItemSize(text, isSeparator, standardMenuItemHeight, idealWidth, idealHeight);
  idealWidth += 1;
  idealHeight += isSeparator ? 1 : 4;
}

// An opaque component promises to fill all of its pixels, which drawPopupMenuBackground does not
// do outside its rounded corners.
void QELLookAndFeel::preparePopupMenuWindow(juce::Component& window) {
  LookAndFeel_V4::preparePopupMenuWindow(window);
  window.setOpaque(false); // the rounded corners show what lies behind
}

void QELLookAndFeel::drawMenuBarBackground(juce::Graphics& g, int width, int height, bool,
                                           juce::MenuBarComponent& menuBar) {
  g.setColour(menuBar.findColour(accentDarkColourId));
  g.fillRect(0, 0, width, height);
}

int QELLookAndFeel::getDefaultMenuBarHeight() {
  return 24;
}

void QELLookAndFeel::drawMenuBarItem(juce::Graphics& g, int width, int height, int, const juce::String& itemText,
                                     bool isMouseOverItem, bool isMenuOpen, bool, juce::MenuBarComponent& menuBar) {
  // An open menu takes precedence over a hovered one. The fill and the text colour are chosen by
  // the same tests in the same order, so each text colour always meets the fill it belongs to.
  const int fill = isMenuOpen ? accentLightColourId : isMouseOverItem ? accentColourId : accentDarkColourId;
  const int text = isMenuOpen ? accentLightTextColourId : isMouseOverItem ? accentTextColourId : accentDarkTextColourId;
  const juce::Rectangle<float> r(2.0f, 2.0f, static_cast<float>(width - 4), static_cast<float>(height - 4));
  g.setColour(menuBar.findColour(fill));
  g.fillRoundedRectangle(r, corner);
  g.setColour(menuBar.findColour(text));
  g.setFont(QELFont(13.0f, true, -0.03f));
  g.drawFittedText(itemText, r.toNearestInt(), juce::Justification::centred, 1);
}

int QELLookAndFeel::getPopupMenuBorderSize() {
  return 2;
}

void QELLookAndFeel::drawComboBox(juce::Graphics& g, int width, int height, bool isButtonDown, int, int, int, int,
                                  juce::ComboBox& box) {
  const float w = static_cast<float>(width);
  const float h = static_cast<float>(height);
  // The casts give both branches one type, since the two ids come from different enumerations.
  g.setColour(box.findColour(isButtonDown ? static_cast<int>(controlBackgroundColourId)
                                          : static_cast<int>(juce::ComboBox::backgroundColourId)));
  g.fillRoundedRectangle(0.0f, 0.0f, w, h, 3.0f);
  g.setColour(box.findColour(juce::ComboBox::outlineColourId));
  g.drawRoundedRectangle(1.0f, 1.0f, w - 2.0f, h - 2.0f, 3.0f, 2.0f);

  const float mid = static_cast<float>(height / 2);
  juce::Path arrow;
  // The arrow points down, 8 wide and 5 high, and is placed from the right edge rather than by the
  // button rectangle passed in. positionComboBoxText keeps the label clear of it.
  arrow.addTriangle(w - 17.0f, mid - 2.0f, w - 13.0f, mid + 3.0f, w - 9.0f, mid - 2.0f);
  // withAlpha replaces the colour's own alpha, so the arrow's opacity depends only on whether the
  // box is enabled.
  g.setColour(box.findColour(juce::ComboBox::arrowColourId).withAlpha(box.isEnabled() ? 0.9f : 0.2f));
  g.fillPath(arrow);
}

juce::Font QELLookAndFeel::getComboBoxFont(juce::ComboBox& box) {
  return QELFont(std::min(static_cast<float>(box.getHeight()) * 0.6f, 16.0f), true, -0.02f);
}

void QELLookAndFeel::positionComboBoxText(juce::ComboBox& box, juce::Label& label) {
  // The label ends 24 before the box's right edge and the arrow starts 17 before it: in a box 100
  // wide the label spans 1 to 76 and the arrow 83 to 91.
  label.setBounds(1, 1, box.getWidth() - 25, box.getHeight() - 2);
  label.setFont(getComboBoxFont(box));
}

juce::Font QELLookAndFeel::getSliderPopupFont(juce::Slider&) {
  return QELFont(14.0f, true, -0.02f);
}

void QELLookAndFeel::drawTooltip(juce::Graphics& g, const juce::String& text, int width, int height) {
  g.fillAll(findColour(juce::TooltipWindow::backgroundColourId));
  g.setColour(findColour(juce::TooltipWindow::outlineColourId));
  g.drawRect(juce::Rectangle<float>(0.5f, 0.5f, static_cast<float>(width) - 1.0f, static_cast<float>(height) - 1.0f),
             1.0f);
  juce::AttributedString s;
  s.setJustification(juce::Justification::centred);
  // This font names no typeface, so it carries the default sans-serif name that getTypefaceForFont
  // maps to bold Lato when JUCE resolves it through this look-and-feel.
  s.append(text, juce::Font(14.0f, juce::Font::bold), findColour(juce::TooltipWindow::textColourId));
  juce::TextLayout layout;
  // Lines wrap at 400 at most, and the breaks are chosen to give lines of similar length. The
  // finished layout is then drawn into the window's actual size.
  layout.createLayoutWithBalancedLineLengths(s, 400.0f);
  layout.draw(g, juce::Rectangle<float>(0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)));
}

// The framework's row with its size and date columns in the row's text colour (the framework draws
// them in a fixed dark grey that the dark modes' background swallows).
void QELLookAndFeel::drawFileBrowserRow(juce::Graphics& g, int width, int height, const juce::File&,
                                        const juce::String& filename, juce::Image* icon,
                                        const juce::String& fileSizeDescription, const juce::String& fileTimeDescription,
                                        bool isDirectory, bool isItemSelected, int,
                                        juce::DirectoryContentsDisplayComponent& list) {
  // The list interface is not itself a juce::Component. The cast reaches the component that
  // implements it, so that colours set on the list are honoured; otherwise the look-and-feel's own
  // colours serve.
  auto* listComponent = dynamic_cast<juce::Component*>(&list);
  const auto colour = [&](int id) { return listComponent != nullptr ? listComponent->findColour(id) : findColour(id); };
  if (isItemSelected)
    g.fillAll(colour(juce::DirectoryContentsDisplayComponent::highlightColourId));

  constexpr int textLeft = 32;
  const juce::Rectangle<float> iconArea(2.0f, 2.0f, textLeft - 4.0f, static_cast<float>(height) - 4.0f);
  constexpr auto iconPlacement = juce::RectanglePlacement::centred | juce::RectanglePlacement::onlyReduceInSize;
  // A missing or invalid icon falls back to the framework's folder or document picture. The
  // placement only ever shrinks, so small icons keep their size.
  if (icon != nullptr && icon->isValid())
    g.drawImage(*icon, iconArea, iconPlacement);
  else if (const auto* image = isDirectory ? getDefaultFolderImage() : getDefaultDocumentFileImage())
    image->drawWithin(g, iconArea, iconPlacement, 1.0f);

  g.setColour(colour(isItemSelected ? juce::DirectoryContentsDisplayComponent::highlightedTextColourId
                                    : juce::DirectoryContentsDisplayComponent::textColourId));
  g.setFont(static_cast<float>(height) * 0.7f);
  // Size and date appear only for files in rows wider than 450; otherwise the name gets the whole
  // width. At a width of 500 the name spans 32 to 350, the size 350 to 392 and the date 400 to
  // 492.
  const bool columns = width > 450 && !isDirectory;
  const int sizeLeft = juce::roundToInt(static_cast<float>(width) * 0.7f);
  g.drawFittedText(filename, textLeft, 0, (columns ? sizeLeft : width) - textLeft, height,
                   juce::Justification::centredLeft, 1);
  if (!columns)
    return;
  const int dateLeft = juce::roundToInt(static_cast<float>(width) * 0.8f);
  g.setFont(static_cast<float>(height) * 0.5f);
  g.drawFittedText(fileSizeDescription, sizeLeft, 0, dateLeft - sizeLeft - 8, height, juce::Justification::centredRight,
                   1);
  g.drawFittedText(fileTimeDescription, dateLeft, 0, width - 8 - dateLeft, height, juce::Justification::centredRight,
                   1);
}
