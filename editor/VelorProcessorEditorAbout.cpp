// The about dialog and the user manual.

#include "editor/QELOpener.h"
#include "editor/QELPatchFiles.h"
#include "editor/VelorProcessorEditor.h"
#include "editor/components/QELMarkdownView.h"

#include "VelorResources.h"

namespace {

// Shows the about dialog and opens the user manual. showAboutDialog builds one window from two
// recoloured drawings, a Markdown text joined from the constants below and an OK button, then
// hands it to showModalAboveOverlay. showManual prefers a PDF in the program folder when
// standalone, and otherwise opens the web address.
constexpr char versionLine[] = "Version 1.3.1-beta.1";
constexpr char rightsNotice[] =
    "Copyright \xC2\xA9 2024 Velor Instruments. Velor V is free software, released under the GNU General "
    "Public License, version 3 (GPLv3): you may share and change it under its terms. It comes with no warranty.";
constexpr char webAddress[] = "https://velor-instruments.example/velorv";
constexpr char closingParagraph[] =
    "The acknowledgements and licences of the code this software uses are listed in the *user manual*.";
// Must match the file in the program folder exactly: on a mismatch existsAsFile is false and
// showManual opens manualAddress instead.
constexpr char manualFileName[] = "velorv-v1.3.1-beta.1-manual.pdf";
constexpr char manualAddress[] = "https://velor-instruments.example/velorv/velorv-manual.pdf";

const juce::Colour artworkBlack{0xFF000000};
constexpr int logoWidth = 71, wordmarkWidth = 200, artworkHeight = 24, artworkGap = 12;

// One of the embedded drawings (drawn in black), recoloured and drawn into the view's bounds.
class ArtworkView : public juce::Component {
public:
  ArtworkView(const char* data, int size, juce::Colour colour, juce::RectanglePlacement placement)
      : drawable_(juce::Drawable::createFromImageData(data, static_cast<size_t>(size))), placement_(placement) {
    // createFromImageData gives null for data it cannot parse; the view then stays empty, as paint
    // makes the same check.
    if (drawable_ != nullptr)
      drawable_->replaceColour(artworkBlack, colour);
    setInterceptsMouseClicks(false, false);
  }

  void paint(juce::Graphics& g) override {
    if (drawable_ != nullptr)
      drawable_->drawWithin(g, getLocalBounds().toFloat(), placement_, 1.0f);
  }

private:
  std::unique_ptr<juce::Drawable> drawable_;
  juce::RectanglePlacement placement_;
};

} // namespace

void VelorProcessorEditor::showAboutDialog() {
  auto* window = new QELAlertWindow(this);
  const juce::Colour textColour = findColour(textColourId);

  // The product logo is fitted whole into its 71 x 24 place (the window lays it out): its drawing
  // is wider than 71 : 24, so filling the place would cut its first and last letters. The wordmark
  // is fitted into 200 x 24 to its right.
  auto* logo = new ArtworkView(VelorResources::VelorProductLogo_svg, VelorResources::VelorProductLogo_svgSize,
                               textColour, juce::RectanglePlacement::centred);
  logo->setSize(logoWidth, artworkHeight);
  window->addOwnedCustomComponent(logo);
  auto* wordmark = new ArtworkView(VelorResources::VelorWordmark_svg, VelorResources::VelorWordmark_svgSize,
                                   textColour.withMultipliedAlpha(0.75f), juce::RectanglePlacement::centred);
  wordmark->setSize(wordmarkWidth, artworkHeight);
  window->addOwnedAndMakeVisible(wordmark);

  auto* text = new QELMarkdownView();
  text->setBackgroundColour(findColour(backgroundColourId));
  text->setTextColour(textColour);
  text->setSize(400, 220);
  window->addOwnedCustomComponent(text);
  juce::StringArray paragraphs;
  for (const char* paragraph : {versionLine, rightsNotice, webAddress, closingParagraph})
    paragraphs.add(juce::String::fromUTF8(paragraph));
  text->setMarkdownString(paragraphs.joinIntoString("\n\n"));

  window->addButton("OK", 1, juce::KeyPress(juce::KeyPress::returnKey));

  // Placed by hand, and only after the other parts have been added, because the position follows
  // from the logo's. With the logo 71 wide, the wordmark starts 83 to the right of the logo's left
  // edge and ends at 283.
  wordmark->setTopLeftPosition(logo->getRight() + artworkGap, logo->getY());

  // Nothing depends on how the dialog is closed, so no result function is passed.
  showModalAboveOverlay(window, nullptr);
}

bool VelorProcessorEditor::showManual() {
  if (standalone) {
    const juce::File pdf = QELProgramFolder().getChildFile(manualFileName);
    if (pdf.existsAsFile())
      return QELOpenURL(pdf.getFullPathName());
  }
  return QELOpenURL(manualAddress);
}
