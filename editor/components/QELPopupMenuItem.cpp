/*
 * Measures and paints one popup menu row. getIdealSize() and paint() share the fonts and depend on
 * the same margins, so a change to the painted layout must be matched in the measurement or texts
 * can be cut. Tick and submenu state come from the menu's own item through getItem(), while the
 * texts and the colour are set at construction.
 */
#include "editor/components/QELPopupMenuItem.h"

#include "editor/QELColourScheme.h"
#include "editor/QELFonts.h"

#include <algorithm>
#include <cmath>

namespace {

juce::Font titleFont() {
  return QELFont(14.0f, true, -0.03f);
}
juce::Font shortTextFont() {
  return QELFont(12.0f, true, -0.03f);
}
juce::Font descriptionFont() {
  return QELFont(11.0f, false, -0.02f);
}

constexpr int titleRowHeight = 12;
constexpr int subMenuWidth = 16;
// Painting's margins around the texts: 3 + 4 + the 8 of the swatch column + 5 on the left, 3 + 8 on
// the right.
constexpr int textLeft = 20;
constexpr int textRightMargin = 11;
// Least room between a title and the short text at its right.
constexpr int shortTextGap = 8;

} // namespace

QELPopupMenuItem::QELPopupMenuItem(juce::String text, juce::String shortText, juce::String description, int colour)
    : text_(std::move(text)), shortText_(std::move(shortText)), description_(std::move(description)), colour_(colour) {}

bool QELPopupMenuItem::isTicked() const {
  return getItem() != nullptr && getItem()->isTicked;
}

bool QELPopupMenuItem::hasSubMenu() const {
  return getItem() != nullptr && getItem()->subMenu != nullptr;
}

// paint() casts colour_ to an accent only after this test, because the constructor accepts any
// int; -1, for example, gives no swatch.
bool QELPopupMenuItem::hasSwatch() const {
  return colour_ >= 0 && colour_ < static_cast<int>(QELColourSchemeColorCount);
}

void QELPopupMenuItem::getIdealSize(int& idealWidth, int& idealHeight) {
  idealHeight = description_.isEmpty() ? 20 : 34;
  const auto widthOf = [](const juce::Font& font, const juce::String& text) {
    return static_cast<int>(std::ceil(font.getStringWidthFloat(text)));
  };
  // Title and short text share a row, so their widths add up; the description has its own row, so
  // the wider row counts. A title of 50 with a short text of 20 needs 50 + 8 + 20 = 78.
  int textWidth = widthOf(titleFont(), text_);
  if (shortText_.isNotEmpty())
    textWidth += shortTextGap + widthOf(shortTextFont(), shortText_);
  if (description_.isNotEmpty())
    textWidth = std::max(textWidth, widthOf(descriptionFont(), description_));
  // At least 16 wider than the width asked for, and wide enough for the widest text line between
  // painting's margins, with the menu's border on both sides; a submenu's arrow column on top.
  const int border = getLookAndFeel().getPopupMenuBorderSize();
  // With an incoming width of 90, a text width of 78 and a border of 2 this is max(106, 113) =
  // 113, or 129 with a submenu.
  idealWidth = std::max(idealWidth + 16, textLeft + textWidth + textRightMargin + 2 * border) +
               (hasSubMenu() ? subMenuWidth : 0);
}

void QELPopupMenuItem::paint(juce::Graphics& g) {
  const int w = getWidth(), h = getHeight();
  const juce::Rectangle<float> fill(0.5f, 1.0f, static_cast<float>(std::max(0, w - 1)),
                                    static_cast<float>(std::max(0, h - 2)));
  juce::Colour textColour = findColour(textColourId);
  // The highlight takes precedence, so a highlighted ticked row keeps its tick but not the tint.
  if (isItemHighlighted()) {
    g.setColour(findColour(accentLightColourId));
    g.fillRoundedRectangle(fill, 4.0f);
    textColour = findColour(accentLightTextColourId);
  } else if (isTicked()) {
    g.setColour(findColour(accentColourId).withAlpha(0.2f));
    g.fillRoundedRectangle(fill, 4.0f);
  }

  auto area = getLocalBounds().reduced(3);
  area.removeFromLeft(4);
  const auto swatchColumn = area.removeFromLeft(8);
  area.removeFromRight(8);
  const juce::Rectangle<float> swatch(static_cast<float>(swatchColumn.getX()), 3.0f + static_cast<float>((h - 14) / 2),
                                      8.0f, 8.0f);
  juce::Colour tickColour = textColour;
  if (hasSwatch()) {
    const auto accent = static_cast<QELColourSchemeColor>(colour_);
    g.setColour(QELLookAndFeelGetColorLight(accent));
    g.fillRoundedRectangle(swatch, 2.0f);
    g.setColour(QELLookAndFeelGetColorDark(accent));
    g.drawRoundedRectangle(swatch, 2.0f, 1.0f);
    tickColour = QELLookAndFeelGetColorDarkText(accent);
  }
  if (isTicked()) {
    // In a 34 pixel row the swatch position starts at y 13; moving the tick up by 8 puts it at 5,
    // within the title row of 3 to 15. A 20 pixel row needs no shift.
    const auto tickArea = swatch.translated(0.0f, description_.isEmpty() ? 0.0f : -8.0f);
    FontAwesome::drawCenterd(g, FontAwesome::check, 8.0f, tickColour, tickArea,
                             2.0f * juce::Desktop::getInstance().getGlobalScaleFactor());
  }

  area.removeFromLeft(5);
  auto titleRow = area.removeFromTop(titleRowHeight);
  g.setColour(textColour);
  g.setFont(titleFont());
  g.drawText(text_, titleRow, juce::Justification::centredLeft, true);

  if (hasSubMenu()) {
    const float r = static_cast<float>(w - 11), c = static_cast<float>(h) * 0.5f;
    juce::Path arrow;
    arrow.addTriangle(r, c, r - 4.0f, c - 3.0f, r - 4.0f, c + 3.0f);
    g.fillPath(arrow);
    // Both rows give up the arrow's column, so the short text and the description stay clear of
    // it.
    titleRow.removeFromRight(subMenuWidth);
    area.removeFromRight(subMenuWidth);
  }
  if (shortText_ != text_) {
    g.setColour(textColour.withMultipliedAlpha(0.5f));
    g.setFont(shortTextFont());
    g.drawText(shortText_, titleRow.getX(), titleRow.getY() + 3, titleRow.getWidth(), 8,
               juce::Justification::centredRight, true);
  }
  if (description_.isNotEmpty()) {
    // In a 34 pixel row this starts at y 15; the shift of 4 puts the text at 19 to 31, ending at
    // the lower margin.
    const auto row = area.removeFromTop(12);
    g.setColour(textColour.withMultipliedAlpha(0.75f));
    g.setFont(descriptionFont());
    g.drawFittedText(description_, row.getX(), row.getY() + 4, row.getWidth(), 12, juce::Justification::centredLeft, 1,
                     1.0f);
  }
}
