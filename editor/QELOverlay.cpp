/*
 * Freezes the owner's picture and paints it, blurred, over the live children. Taking the snapshot
 * in show and blurring it at the first paint splits the work; later paints reuse the result. A
 * valid snapshot is what marks the overlay as showing, so hide only has to drop it and repaint.
 */
#include "editor/QELOverlay.h"

#include "editor/QELColourScheme.h"
#include "editor/QELFonts.h"
#include "editor/QELStackBlur.h"

#include <algorithm>

namespace {

// Counted in snapshot pixels: at half scale, 16 of them cover 32 units of the owner.
constexpr int blurRadius = 16;

} // namespace

QELOverlay::QELOverlay(juce::Component& owner) : owner_(owner) {}

void QELOverlay::show() {
  show({}, {});
}

void QELOverlay::show(const juce::String& title, const juce::String& message) {
  // An owner without any area yields an invalid image, and the overlay then does not show.
  snapshot_ = owner_.createComponentSnapshot(owner_.getLocalBounds(), true, 0.5f);
  title_ = title;
  message_ = message;
  blurred_ = false;
  owner_.repaint();
}

void QELOverlay::hide() {
  snapshot_ = juce::Image();
  owner_.repaint();
}

QELOverlay::box_layout_t QELOverlay::layoutBox(juce::Rectangle<int> bounds, const juce::String& title,
                                               const juce::String& message) {
  box_layout_t b;
  const auto inner = bounds.reduced(10);
  const int m = std::min(inner.getWidth(), inner.getHeight());
  b.pad = std::max(10, static_cast<int>(0.025 * m));
  b.line = std::max(2, static_cast<int>(0.25 * b.pad));
  b.title = QELFont(static_cast<float>(std::max(22, static_cast<int>(0.04 * m))), true, -0.03f);
  b.message = QELFont(static_cast<float>(std::max(14, static_cast<int>(0.022 * m))), true, -0.02f);

  // Both widths are measured with the title font.
  const int titleWidth = b.title.getStringWidth(title.toUpperCase());
  int width = std::max(static_cast<int>(2.5 * titleWidth), b.title.getStringWidth(message));
  width = std::min(width, static_cast<int>(0.6 * inner.getWidth()));
  width = std::max(width, titleWidth) + 2 * b.pad;
  // The owner's inner width is applied last, so it overrides the minimum of 400 in a small editor.
  width = std::min(std::max(width, 400), inner.getWidth());
  int height = static_cast<int>(b.title.getHeight() + b.message.getHeight() + 3.0f * static_cast<float>(b.pad));
  height = std::min(std::max(height, 100), inner.getHeight());
  b.content = {inner.getX() + (inner.getWidth() - width) / 2, inner.getY() + (inner.getHeight() - height) / 2, width,
               height};
  return b;
}

void QELOverlay::paintOverChildren(juce::Graphics& g) {
  if (!snapshot_.isValid())
    return;
  if (!blurred_) {
    GinApplyStackBlur(snapshot_, blurRadius);
    blurred_ = true;
  }
  const auto bounds = owner_.getLocalBounds();
  {
    juce::Graphics::ScopedSaveState state(g);
    // Scaling an already blurred picture up needs no better quality. The saved state restores the
    // setting before the text is drawn.
    g.setImageResamplingQuality(juce::Graphics::lowResamplingQuality);
    g.drawImage(snapshot_, bounds.toFloat(), juce::RectanglePlacement::stretchToFit);
  }
  if (title_.isEmpty() && message_.isEmpty())
    return;

  const auto b = layoutBox(bounds, title_, message_);
  const auto box = b.content.expanded(b.pad).toFloat();
  const auto background = owner_.findColour(backgroundColourId);
  g.setColour(background.withMultipliedAlpha(0.7f));
  g.fillRoundedRectangle(box, static_cast<float>(b.pad));
  g.setColour(background);
  g.drawRoundedRectangle(box, static_cast<float>(b.pad), static_cast<float>(b.line));

  // Splits the content into title above and message below, each kept pad / 2 from the split: with
  // a title 24 high and pad 15, t is 48, the title ends at 41 and the message starts at 55.
  const int t = std::min(b.content.getHeight(), static_cast<int>(2.0f * b.title.getHeight()));
  g.setColour(owner_.findColour(textColourId));
  g.setFont(b.title);
  g.drawFittedText(title_.toUpperCase(), b.content.getX(), b.content.getY(), b.content.getWidth(),
                   std::max(0, t - b.pad / 2), juce::Justification::centredBottom, 1);
  g.setFont(b.message);
  const int messageTop = t + b.pad / 2;
  g.drawFittedText(message_, b.content.getX(), b.content.getY() + messageTop, b.content.getWidth(),
                   std::max(0, b.content.getHeight() - messageTop), juce::Justification::centredTop, 3);
}
