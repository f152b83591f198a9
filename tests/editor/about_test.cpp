// The about dialog (its text view, logos in the scheme's text colour) and where the manual opens.

#include "editor/QELOpener.h"
#include "editor/components/QELMarkdownView.h"
#include "tests/editor/files_support.h"

namespace files_test {
namespace {

// The about window the editor shows, once the posted calls have run.
QELAlertWindow* shownWindow() {
  // The window becomes modal through a posted call, so the queue has to run before asking for it.
  // Index 0 is the frontmost modal component; with none, or one of another type, the cast gives
  // null, which the caller must check before using it.
  editor_test::deliverPendingMessages();
  return dynamic_cast<QELAlertWindow*>(juce::ModalComponentManager::getInstance()->getModalComponent(0));
}

// Searches direct children alone, not grandchildren, and gives the first match in child order or
// null.
template <typename T> T* childOf(juce::Component& parent) {
  for (auto* child : parent.getChildren())
    if (auto* found = dynamic_cast<T*>(child))
      return found;
  return nullptr;
}

TEST(MarkdownView, ParagraphsAndEmphasisLoseTheirMarkers) {
  QELMarkdownView view;
  view.setSize(400, 220);
  // One newline joins two lines with a space, while a run of three makes a single break and no
  // empty paragraph. A marker without a partner, as in "A lone *" or "2*3", stays as text.
  view.setMarkdownString("First *line*\njoined\n\n\n**Bold** and _italic_ text\n\nA lone * star and 2*3");
  const std::vector<std::string> expected{"First line joined", "Bold and italic text", "A lone * star and 2*3"};
  std::vector<std::string> shown;
  for (const auto& paragraph : view.paragraphs())
    shown.push_back(paragraph.toStdString());
  EXPECT_EQ(shown, expected);
  // Setting an empty string also drops the three paragraphs of the earlier text.
  view.setMarkdownString("");
  EXPECT_TRUE(view.paragraphs().isEmpty());
}

TEST(MarkdownView, PaintsTheBackgroundAndTheTextInTheirColours) {
  QELMarkdownView view;
  view.setSize(200, 60);
  view.setBackgroundColour(juce::Colour(0xFF202428));
  view.setTextColour(juce::Colour(0xFFE0E0E0));
  view.setMarkdownString("Version");
  const juce::Image image = view.createComponentSnapshot(view.getLocalBounds(), true, 1.0f);
  // Close to the bottom right corner of the 200 x 60 view, far from the one short word at the top
  // left.
  EXPECT_EQ(image.getPixelAt(190, 50), juce::Colour(0xFF202428));
  // Glyph edges are blended with the background, so bright pixels are counted instead of matching
  // one exact colour. The background's brightness is about 0.16 (0x28 / 255) and the text's about
  // 0.88 (0xE0 / 255), so 0.7 tells them apart.
  int lit = 0;
  for (int x = 0; x < 100; ++x)
    for (int y = 0; y < 30; ++y)
      lit += image.getPixelAt(x, y).getBrightness() > 0.7f ? 1 : 0;
  EXPECT_GT(lit, 20);
}

TEST_F(FilesTest, AboutShowsTheVersionAndNoticesWithLogosInTheTextColour) {
  processor->settings.getUserSettings()->setValue("Appearance", static_cast<int>(QELAppearanceDark));
  auto& e = open();
  e.setVisible(true);
  e.showAboutDialog();
  QELAlertWindow* window = shownWindow();
  ASSERT_NE(window, nullptr);
  // While the dialog is open the editor is disabled and covered by its overlay; the end of the
  // test checks that both are undone.
  EXPECT_FALSE(e.isEnabled());
  EXPECT_TRUE(Access::overlay(e).isShowing());
  EXPECT_EQ(window->getNumButtons(), 1);

  auto* text = childOf<QELMarkdownView>(*window);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->getWidth(), 400);
  EXPECT_EQ(text->getHeight(), 220);
  const auto& paragraphs = text->paragraphs();
  ASSERT_EQ(paragraphs.size(), 4);
  EXPECT_EQ(paragraphs[0], "Version 1.3.1-beta.1");
  EXPECT_TRUE(paragraphs[1].contains(juce::String::fromUTF8("\xC2\xA9")));
  // The program is free software: the notice states its licence and reserves no rights.
  EXPECT_TRUE(paragraphs[1].contains("GNU General Public License, version 3")) << paragraphs[1];
  EXPECT_FALSE(paragraphs[1].containsIgnoreCase("all rights reserved")) << paragraphs[1];
  EXPECT_TRUE(paragraphs[2].startsWith("https://"));
  EXPECT_TRUE(paragraphs[3].contains("manual"));

  const juce::Image image = window->createComponentSnapshot(window->getLocalBounds(), true, 1.0f);
  editor_test::savePng(image, "files_about_dark.png");
  const juce::Colour background = e.findColour(backgroundColourId);
  const juce::Colour textColour = e.findColour(textColourId);
  // The snapshot starts at the window's origin and the text view is its direct child, so the
  // view's bounds serve as image coordinates. Three pixels in from the corner lies past the text.
  EXPECT_EQ(image.getPixelAt(text->getRight() - 3, text->getBottom() - 3), background);

  // Among the other children: the logo (71 x 24) and, right of it, the wordmark (200 x 24).
  juce::Component *logo = nullptr, *wordmark = nullptr;
  for (auto* child : window->getChildren()) {
    if (child->getWidth() == 71 && child->getHeight() == 24)
      logo = child;
    if (child->getWidth() == 200 && child->getHeight() == 24)
      wordmark = child;
  }
  ASSERT_NE(logo, nullptr);
  ASSERT_NE(wordmark, nullptr);
  EXPECT_GT(wordmark->getX(), logo->getRight());
  EXPECT_EQ(wordmark->getY(), logo->getY());
  // The logo's strokes in the text colour; the wordmark's at 75 % of it over the window.
  const auto count = [&](juce::Rectangle<int> area, juce::Colour colour) {
    int n = 0;
    for (int x = area.getX(); x < area.getRight(); ++x)
      for (int y = area.getY(); y < area.getBottom(); ++y) {
        const juce::Colour p = image.getPixelAt(x, y);
        // A channel may differ by up to 2, which absorbs the rounding of blended colours.
        n += std::abs(p.getRed() - colour.getRed()) <= 2 && std::abs(p.getGreen() - colour.getGreen()) <= 2 &&
                     std::abs(p.getBlue() - colour.getBlue()) <= 2
                 ? 1
                 : 0;
      }
    return n;
  };
  EXPECT_GT(count(logo->getBounds(), textColour), 30);
  // Sampled just outside the wordmark, this is the window colour that its translucent strokes are
  // blended with.
  const juce::Colour under = image.getPixelAt(wordmark->getRight() + 2, wordmark->getY() - 2);
  EXPECT_GT(count(wordmark->getBounds(), under.overlaidWith(textColour.withMultipliedAlpha(0.75f))), 30);
  // A wordmark drawn at full strength would show up here. The check after it matters too: if text
  // and background were the same colour, the counts would prove nothing.
  EXPECT_EQ(count(wordmark->getBounds(), textColour), 0);
  EXPECT_NE(textColour, background);

  // Leaving the modal state is reported through the message queue, so the editor is enabled again
  // once that has run.
  window->exitModalState(1);
  editor_test::deliverPendingMessages();
  EXPECT_TRUE(e.isEnabled());
  EXPECT_FALSE(Access::overlay(e).isShowing());
}

TEST_F(FilesTest, ManualOpensThePdfBesideTheProgramElseTheAddress) {
  std::vector<std::vector<std::string>> launched;
  bool starts = true;
  QELSetOpenerLauncher([&](const std::vector<std::string>& argv) {
    launched.push_back(argv);
    return starts;
  });
  const juce::File program = folder.getChildFile("program");
  const juce::File pdf = program.getChildFile("velorv-v1.3.1-beta.1-manual.pdf");
  // The PDF is chosen when the program is standalone and the file exists; the other combinations
  // go to the web address. In the last two rows the launch fails: showManual() returns false, and
  // the single recorded launch shows that a failed PDF is not followed by the address.
  const struct {
    bool standalone;
    bool pdfPresent;
    bool opens;
    bool opensPdf;
  } cases[] = {
      {false, false, true, false}, {false, true, true, false}, {true, false, true, false},
      {true, true, true, true},    {true, true, false, true},  {false, false, false, false},
  };
  for (const auto& c : cases) {
    // Removes the PDF an earlier case may have left, since its presence is part of what is tested.
    program.deleteRecursively();
    if (c.pdfPresent) {
      program.createDirectory();
      pdf.replaceWithText("%PDF");
    }
    editor.reset();
    auto& e = open(c.standalone);
    launched.clear();
    starts = c.opens;
    EXPECT_EQ(e.showManual(), c.opens);
    ASSERT_EQ(launched.size(), 1u);
    ASSERT_EQ(launched[0].size(), 2u);
    EXPECT_EQ(launched[0][0], "xdg-open");
    const std::string target = launched[0][1];
    if (c.opensPdf) {
      EXPECT_EQ(target, pdf.getFullPathName().toStdString());
    } else {
      // rfind from position 0 can match at the start alone, so this is a prefix test.
      EXPECT_EQ(target.rfind("https://", 0), 0u) << target;
      EXPECT_TRUE(target.ends_with("/velorv/velorv-manual.pdf")) << target;
    }
  }

  // The toolbar's Manual button opens it too.
  launched.clear();
  // The last case left this false.
  starts = true;
  Access::button(*editor, Button::manualButton).onClick();
  EXPECT_EQ(launched.size(), 1u);
  // The launcher holds references to this test's locals, so it is removed before they go out of
  // scope.
  QELSetOpenerLauncher(nullptr);
}

} // namespace
} // namespace files_test
