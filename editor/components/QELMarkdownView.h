#pragma once
// A read-only view of a short Markdown text: paragraphs separated by empty lines, *emphasis* or
// _emphasis_ in italics and **strong** text in bold, laid out with juce::TextLayout on a
// background colour of its own. Enough for the about dialog; no lists, headings or links.

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

class QELMarkdownView : public juce::Component {
public:
  QELMarkdownView();

  void setMarkdownString(const juce::String& markdown);
  void setBackgroundColour(juce::Colour colour);
  void setTextColour(juce::Colour colour);

  // The paragraphs as plain text, markers removed, in order.
  const juce::StringArray& paragraphs() const { return plain_; }

  void paint(juce::Graphics& g) override;
  void resized() override;

  static constexpr int margin = 8;

private:
  struct run_t {
    juce::String text;
    bool bold = false;
    bool italic = false;
  };
  using paragraph_t = std::vector<run_t>;

  static paragraph_t parseParagraph(const juce::String& text);
  void layOut();

  std::vector<paragraph_t> paragraphs_;
  juce::StringArray plain_;
  juce::TextLayout layout_;
  juce::Colour background_{juce::Colours::white};
  juce::Colour text_{juce::Colours::black};
  static constexpr float fontHeight = 15.0f;
};
