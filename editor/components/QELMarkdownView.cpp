/*
 * Turns Markdown text into paragraphs of styled runs, then the runs into one text layout that
 * paint only has to draw. setMarkdownString parses once and keeps the result, so a new width or
 * text colour rebuilds just the layout through layOut. A plain copy of each paragraph is stored
 * beside its runs, in the same order.
 */
#include "editor/components/QELMarkdownView.h"

#include "editor/QELFonts.h"

#include <algorithm>

namespace {

QELLatoStyle styleOf(bool bold, bool italic) {
  if (bold)
    return italic ? QELLatoStyle::boldItalic : QELLatoStyle::bold;
  return italic ? QELLatoStyle::italic : QELLatoStyle::regular;
}

} // namespace

QELMarkdownView::QELMarkdownView() { setOpaque(true); }

// A paragraph's runs: "**" switches bold, a single "*" or "_" switches italics. As in Markdown, a
// marker opens only before a non-space and when a closing one follows, and closes only after a
// non-space; any other marker is plain text.
QELMarkdownView::paragraph_t QELMarkdownView::parseParagraph(const juce::String& text) {
  paragraph_t runs;
  run_t current;
  // Ends the current run but leaves its style flags as they are, so that bold and italics can
  // overlap; an empty run is dropped.
  const auto flush = [&] {
    if (current.text.isNotEmpty())
      runs.push_back(current);
    current.text.clear();
  };
  // Positions outside the text count as spaces, so a marker at the very end cannot open a style.
  const auto isSpace = [&](int i) {
    return i < 0 || i >= text.length() || juce::CharacterFunctions::isWhitespace(text[i]);
  };
  // Whether the marker at i (of `length` characters) switches a style that is `on`.
  const auto switches = [&](int i, int length, bool on) {
    if (on)
      return !isSpace(i - 1);
    if (isSpace(i + length))
      return false;
    const juce::String marker = text.substring(i, i + length);
    // Starts one character past the marker, so that a style holds some text: in "**a**" the search
    // starts at 3, finds the closing "**" there and sees the "a" before it.
    for (int k = text.indexOf(i + length + 1, marker); k >= 0; k = text.indexOf(k + 1, marker))
      if (!isSpace(k - 1))
        return true;
    return false;
  };
  for (int i = 0; i < text.length();) {
    if (text.substring(i, i + 2) == "**" && switches(i, 2, current.bold)) {
      flush();
      current.bold = !current.bold;
      i += 2;
      continue;
    }
    const juce::juce_wchar c = text[i];
    if ((c == '*' || c == '_') && switches(i, 1, current.italic)) {
      flush();
      current.italic = !current.italic;
      ++i;
      continue;
    }
    current.text += juce::String::charToString(c);
    ++i;
  }
  flush();
  return runs;
}

void QELMarkdownView::setMarkdownString(const juce::String& markdown) {
  paragraphs_.clear();
  plain_.clear();
  juce::String pending;
  const auto endParagraph = [&] {
    if (pending.isEmpty())
      return;
    paragraphs_.push_back(parseParagraph(pending));
    juce::String plain;
    for (const auto& run : paragraphs_.back())
      plain += run.text;
    plain_.add(plain);
    pending.clear();
  };
  for (const auto& line : juce::StringArray::fromLines(markdown)) {
    const juce::String trimmed = line.trim();
    if (trimmed.isEmpty())
      endParagraph();
    else
      pending += (pending.isEmpty() ? "" : " ") + trimmed;
  }
  endParagraph();
  layOut();
}

void QELMarkdownView::setBackgroundColour(juce::Colour colour) {
  background_ = colour;
  // A translucent background needs what lies behind it painted too, which JUCE skips under an
  // opaque component.
  setOpaque(colour.isOpaque());
  repaint();
}

void QELMarkdownView::setTextColour(juce::Colour colour) {
  text_ = colour;
  // The colour is part of the laid-out text, so a repaint alone would show the old one.
  layOut();
}

void QELMarkdownView::layOut() {
  juce::AttributedString text;
  text.setWordWrap(juce::AttributedString::byWord);
  for (size_t p = 0; p < paragraphs_.size(); ++p) {
    // An empty line's height between paragraphs.
    if (p > 0)
      text.append("\n\n", juce::Font(QELLatoTypeface(QELLatoStyle::regular)).withHeight(fontHeight), text_);
    for (const auto& run : paragraphs_[p])
      text.append(run.text, juce::Font(QELLatoTypeface(styleOf(run.bold, run.italic))).withHeight(fontHeight), text_);
  }
  // Leaves out the margin on both sides, as paint does: a width of 200 gives the text 184.
  layout_.createLayout(text, static_cast<float>(std::max(0, getWidth() - 2 * margin)));
  repaint();
}

void QELMarkdownView::paint(juce::Graphics& g) {
  g.fillAll(background_);
  layout_.draw(g, getLocalBounds().reduced(margin).toFloat());
}

void QELMarkdownView::resized() { layOut(); }
