// The blur behind modal windows, the overlay's box and the alert window's modal behaviour.

#include "editor/QELAlertWindow.h"
#include "editor/QELLookAndFeel.h"
#include "editor/QELOverlay.h"
#include "editor/QELStackBlur.h"
#include "tests/editor/editor_test_support.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

juce::Image filled(int w, int h, juce::Colour colour) {
  juce::Image image(juce::Image::ARGB, w, h, true);
  image.clear(image.getBounds(), colour);
  return image;
}

TEST(StackBlur, FlatImageStaysFlatAndEnergyIsKept) {
  auto flat = filled(40, 30, juce::Colour(0xFF336699));
  GinApplyStackBlur(flat, 16);
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x)
      ASSERT_EQ(flat.getPixelAt(x, y).getARGB(), 0xFF336699u) << x << "," << y;
}

// A single bright column spreads into a triangle-weighted profile: the centre keeps (r + 1) / (r + 1)^2
// of the value, neighbours fall off linearly, and nothing reaches past the radius.
TEST(StackBlur, ImpulseSpreadsAsATriangle) {
  constexpr int r = 4;
  juce::Image image(juce::Image::SingleChannel, 41, 1, true);
  image.setPixelAt(20, 0, juce::Colour::fromRGBA(0, 0, 0, 250));
  GinApplyStackBlur(image, r);
  const auto alpha = [&](int x) { return static_cast<int>(image.getPixelAt(x, 0).getAlpha()); };
  // Horizontal pass: 250 x (r + 1 - |d|) / 25; the vertical pass over one row leaves it alone.
  for (int d = -r; d <= r; ++d)
    EXPECT_EQ(alpha(20 + d), 250 * (r + 1 - std::abs(d)) / 25) << d;
  EXPECT_EQ(alpha(20 - r - 1), 0);
  EXPECT_EQ(alpha(20 + r + 1), 0);
}

TEST(StackBlur, SharpEdgeBecomesARamp) {
  auto image = filled(64, 8, juce::Colours::black);
  image.clear({32, 0, 32, 8}, juce::Colours::white);
  GinApplyStackBlur(image, 16);
  const auto level = [&](int x) { return image.getPixelAt(x, 4).getRed(); };
  EXPECT_LT(level(12), 5);
  EXPECT_GT(level(52), 250);
  for (int x = 17; x < 48; ++x)
    EXPECT_GE(level(x), level(x - 1)) << x;
  EXPECT_NEAR(level(32), 128, 12);
}

TEST(Overlay, BoxLayoutAtTheDefaultEditorSize) {
  const auto b = QELOverlay::layoutBox({0, 0, 1250, 720}, "Import failed", "Not a patch.");
  EXPECT_EQ(b.pad, 17);
  EXPECT_EQ(b.line, 4);
  EXPECT_FLOAT_EQ(b.title.getHeight(), 28.0f);
  EXPECT_FLOAT_EQ(b.message.getHeight(), 15.0f);
  EXPECT_TRUE(b.title.isBold());
  EXPECT_TRUE(b.message.isBold());
  // Content width: at least 400, at most 0.6 x 1230 before padding; centred in the inner area.
  EXPECT_GE(b.content.getWidth(), 400);
  EXPECT_LE(b.content.getWidth(), static_cast<int>(0.6 * 1230) + 34);
  EXPECT_EQ(b.content.getHeight(), 100);
  EXPECT_EQ(b.content.getX(), 10 + (1230 - b.content.getWidth()) / 2);
  EXPECT_EQ(b.content.getY(), 10 + (700 - 100) / 2);
}

TEST(Overlay, ShortTextsGiveTheMinimumBox) {
  const auto b = QELOverlay::layoutBox({0, 0, 1250, 720}, "A", "b");
  EXPECT_EQ(b.content.getWidth(), 400);
  EXPECT_EQ(b.content.getHeight(), 100);
}

TEST(Overlay, SmallOwnerCapsTheBox) {
  const auto b = QELOverlay::layoutBox({0, 0, 200, 90}, "A long title that will not fit", "message");
  EXPECT_EQ(b.pad, 10);
  EXPECT_EQ(b.line, 2);
  EXPECT_EQ(b.content.getWidth(), 180);
  EXPECT_EQ(b.content.getHeight(), 70);
}

// An owner painted half red, half blue: the overlay draws the blurred picture over it, once
// blurred however often it is painted, and nothing once hidden.
class Painted : public juce::Component {
public:
  Painted() { setSize(120, 60); }
  void paint(juce::Graphics& g) override {
    g.fillAll(juce::Colours::red);
    g.setColour(juce::Colours::blue);
    g.fillRect(60, 0, 60, 60);
  }
  void paintOverChildren(juce::Graphics& g) override { overlay.paintOverChildren(g); }
  QELOverlay overlay{*this};
};

TEST(Overlay, PaintsTheBlurredPictureUntilHidden) {
  QELLookAndFeel lf(QELMakeColourScheme(0, QELColourSchemeColorGrey));
  Painted owner;
  owner.setLookAndFeel(&lf);
  EXPECT_FALSE(owner.overlay.isShowing());
  owner.overlay.show();
  EXPECT_TRUE(owner.overlay.isShowing());
  const auto first = owner.createComponentSnapshot(owner.getLocalBounds());
  // Across the red/blue border the colours now mix.
  const auto mid = first.getPixelAt(60, 30);
  EXPECT_GT(mid.getRed(), 40);
  EXPECT_GT(mid.getBlue(), 40);
  // Far from the border the picture keeps its colour.
  EXPECT_GT(first.getPixelAt(5, 30).getRed(), 200);
  const auto second = owner.createComponentSnapshot(owner.getLocalBounds());
  EXPECT_EQ(second.getPixelAt(60, 30).getARGB(), mid.getARGB());
  owner.overlay.hide();
  const auto plain = owner.createComponentSnapshot(owner.getLocalBounds());
  EXPECT_EQ(plain.getPixelAt(59, 30).getARGB(), juce::Colours::red.getARGB());
  EXPECT_EQ(plain.getPixelAt(60, 30).getARGB(), juce::Colours::blue.getARGB());
  owner.setLookAndFeel(nullptr);
}

// An alert shown above the overlay disables its editor; a click outside it cancels with result 0;
// the editor is enabled again before the result arrives, with the overlay still up, and the
// overlay is gone afterwards.
TEST(AlertWindow, ClickOutsideCancelsAndRestoresTheEditor) {
  QELLookAndFeel lf(QELMakeColourScheme(0, QELColourSchemeColorGrey));
  Painted editor;
  editor.setLookAndFeel(&lf);
  QELModalPresenter presenter(editor, editor.overlay);
  int result = -1;
  bool enabledDuringResult = false, overlayDuringResult = false;
  auto* window = new QELAlertWindow("Title", "Message", &editor);
  window->addButton("OK", 1);
  presenter.showModalAboveOverlay(window, [&](QELAlertWindow&, int r) {
    result = r;
    enabledDuringResult = editor.isEnabled();
    overlayDuringResult = editor.overlay.isShowing();
  });
  EXPECT_FALSE(editor.isEnabled());
  EXPECT_TRUE(editor.overlay.isShowing());
  window->inputAttemptWhenModal();
  editor_test::deliverPendingMessages();
  EXPECT_EQ(result, 0);
  EXPECT_TRUE(enabledDuringResult);
  EXPECT_TRUE(overlayDuringResult);
  EXPECT_TRUE(editor.isEnabled());
  EXPECT_FALSE(editor.overlay.isShowing());
  editor.setLookAndFeel(nullptr);
}

// The editor closes while its alert is up: the callback must not reach it.
TEST(AlertWindow, CallbackNeverReachesADestroyedEditor) {
  QELLookAndFeel lf(QELMakeColourScheme(0, QELColourSchemeColorGrey));
  bool called = false;
  QELAlertWindow* window = nullptr;
  {
    auto editor = std::make_unique<Painted>();
    editor->setLookAndFeel(&lf);
    QELModalPresenter presenter(*editor, editor->overlay);
    window = new QELAlertWindow("Title", "Message", editor.get());
    presenter.showModalAboveOverlay(window, [&](QELAlertWindow&, int) { called = true; });
    editor->setLookAndFeel(nullptr);
  }
  window->exitModalState(1);
  editor_test::deliverPendingMessages();
  EXPECT_FALSE(called);
}

TEST(AlertWindow, PostedMessageIsDroppedWhenTheEditorIsGone) {
  {
    auto editor = std::make_unique<Painted>();
    QELModalPresenter presenter(*editor, editor->overlay);
    presenter.showModalAboveOverlay("Export failed", "The file could not be written.");
  }
  editor_test::deliverPendingMessages();
  EXPECT_EQ(juce::ModalComponentManager::getInstance()->getNumModalComponents(), 0);
}

} // namespace
