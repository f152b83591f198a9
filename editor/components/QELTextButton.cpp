/*
 * Draws three small mouse-aware components from state their owners set. Paint looks its colours up
 * afresh, so a look-and-feel change needs only a repaint, and pointer entry and exit show and hide
 * help through the editor. The button turns a press and release into a click by way of its pressed
 * and hover flags, the meter maps a number to a bar, and the label hands presses, drags and
 * releases to its parent.
 */
#include "editor/components/QELTextButton.h"

#include "editor/QELColourScheme.h"
#include "editor/QELFonts.h"

#include <algorithm>
#include <cmath>

// Text button.

QELTextButton::QELTextButton(QELEditor& editor) : editor_(editor) {
  // Promises JUCE that paint covers the whole area, so nothing behind it is drawn; the background
  // fill in paint must therefore stay opaque.
  setOpaque(true);
}

void QELTextButton::setHelp(const juce::String& title, const juce::String& help) {
  helpTitle_ = title;
  helpText_ = help;
}

void QELTextButton::setText(const juce::String& text) {
  text_ = text;
  repaint();
}

void QELTextButton::setActive(bool active) {
  if (active_ == active)
    return;
  active_ = active;
  repaint();
}

void QELTextButton::setUnlit(bool unlit) {
  if (unlit_ == unlit)
    return;
  unlit_ = unlit;
  repaint();
}

void QELTextButton::paint(juce::Graphics& g) {
  const auto background = findColour(hover_ || active_ ? accentColourId : accentLightColourId);
  auto text = findColour(hover_ ? accentTextColourId : accentLightTextColourId);
  g.fillAll(background);
  if (text_.isEmpty())
    return;
  if (unlit_)
    text = text.interpolatedWith(background, 0.5f);
  g.setColour(text);
  g.setFont(QELFont(11.0f, true, -0.05f));
  g.drawFittedText(text_, getLocalBounds().reduced(2), juce::Justification::centred, 1);
}

void QELTextButton::mouseEnter(const juce::MouseEvent&) {
  if (!isEnabled())
    return;
  hover_ = true;
  editor_.showHelp(helpTitle_, helpText_);
  repaint();
}

void QELTextButton::mouseExit(const juce::MouseEvent&) {
  if (!isEnabled())
    return;
  hover_ = false;
  editor_.hideHelp();
  repaint();
}

void QELTextButton::mouseDown(const juce::MouseEvent& event) {
  if (!isEnabled() || !event.mods.isLeftButtonDown())
    return;
  pressed_ = true;
  repaint();
}

// JUCE keeps sending drags to the pressed component after the pointer leaves it, so hover is
// tracked here; a release outside then finds it false and does not click.
void QELTextButton::mouseDrag(const juce::MouseEvent& event) {
  if (!isEnabled() || !event.mods.isLeftButtonDown() || !pressed_)
    return;
  const bool over = getLocalBounds().contains(event.getPosition());
  if (over != hover_) {
    hover_ = over;
    repaint();
  }
}

void QELTextButton::mouseUp(const juce::MouseEvent& event) {
  if (!isEnabled() || !event.mods.isLeftButtonDown())
    return;
  if (pressed_ && hover_) {
    // Hover and help are cleared before the callback runs, so the button looks unhovered until the
    // pointer enters again. The callback must leave the button alive, because pressed_ is written
    // after it.
    mouseExit(event);
    if (onClick)
      onClick();
  }
  pressed_ = false;
  repaint();
}

void QELTextButton::lookAndFeelChanged() {
  repaint();
}

// Value meter.

QELValueMeterComponent::QELValueMeterComponent(QELEditor& editor) : editor_(editor) {}

void QELValueMeterComponent::setValue(float value) {
  if (!(value != value_)) // equal, or a comparison with NaN: no change
    return;
  value_ = value;
  repaint();
}

void QELValueMeterComponent::setBidirectional(bool bidirectional) {
  bidirectional_ = bidirectional;
  repaint();
}

void QELValueMeterComponent::setTitle(const juce::String& title) {
  title_ = title;
  repaint();
}

void QELValueMeterComponent::setHelp(const juce::String& title, const juce::String& help) {
  helpTitle_ = title;
  helpText_ = help;
  repaint();
}

void QELValueMeterComponent::paint(juce::Graphics& g) {
  g.fillAll(findColour(accentDarkColourId));
  const juce::Rectangle<int> track(1, 2, std::max(0, getWidth() - 2), std::max(0, getHeight() - 4));
  g.setColour(findColour(accentColourId));
  g.fillRect(track);

  // The value comes from live feedback: anything not finite draws no bar, and the products are
  // bounded before they become pixel counts.
  const float v = std::isfinite(value_) ? std::clamp(value_, -2.0f, 2.0f) : 0.0f;
  const int rw = track.getWidth();
  const int rh = track.getHeight();
  g.setColour(findColour(accentLightColourId));
  if (!bidirectional_) {
    // On a track 40 high, 0.25 gives top = 30 and fills the lowest 10 pixels; a negative value
    // puts top below the track and the height clamps to 0.
    const int top = static_cast<int>(static_cast<float>(rh) * (1.0f - v));
    g.fillRect(track.getX(), track.getY() + top, rw, std::max(0, rh - top));
  } else if (v < 0.0f) {
    // On a track 100 wide, -0.5 gives l = 25 and a width of 25, so the bar runs from 25 to the
    // middle at 50.
    const float half = static_cast<float>(rw) * 0.5f;
    const int l = static_cast<int>((v + 1.0f) * half);
    g.fillRect(track.getX() + l, track.getY(), std::max(0, (rw - static_cast<int>(half)) - l), rh);
  } else if (v > 0.0f) {
    // The mirror case: 0.5 starts at 50 and runs 25 pixels to the right. Exactly 0 enters neither
    // branch and leaves the track bare.
    g.fillRect(track.getX() + static_cast<int>(static_cast<float>(rw) * 0.5f), track.getY(),
               std::max(0, static_cast<int>(static_cast<float>(rw) * 0.5f * v)), rh);
  }

  g.setColour(findColour(accentLightTextColourId));
  g.setFont(QELFont(11.0f, true, -0.05f));
  // Drawn after the bar so that the title stays on top of it.
  g.drawFittedText(title_, track, juce::Justification::centred, 1);
}

void QELValueMeterComponent::mouseEnter(const juce::MouseEvent&) {
  if (isEnabled())
    editor_.showHelp(helpTitle_, helpText_);
}

void QELValueMeterComponent::mouseExit(const juce::MouseEvent&) {
  if (isEnabled())
    editor_.hideHelp();
}

void QELValueMeterComponent::mouseDown(const juce::MouseEvent& event) {
  if (isEnabled() && event.mods.isRightButtonDown() && onRightClick)
    onRightClick();
}

void QELValueMeterComponent::lookAndFeelChanged() {
  repaint();
}

// Label.

QELLabelComponent::QELLabelComponent(QELEditor& editor) : editor_(editor) {
  setOpaque(true);
  // The rendered label is cached as an image and reused until repaint() is called, so a setter
  // that changes its look must call it.
  setBufferedToImage(true);
}

void QELLabelComponent::setText(const juce::String& text) {
  text_ = text;
  repaint();
}

void QELLabelComponent::setHelp(const juce::String& title, const juce::String& help) {
  helpTitle_ = title;
  helpText_ = help;
}

void QELLabelComponent::setJustificationType(juce::Justification justification) {
  if (justification_ == justification)
    return;
  justification_ = justification;
  repaint();
}

void QELLabelComponent::setEmphasis(bool emphasis) {
  if (emphasis_ == emphasis)
    return;
  emphasis_ = emphasis;
  repaint();
}

void QELLabelComponent::setFontSize(float size) {
  if (!(size != fontSize_))
    return;
  fontSize_ = size;
  repaint();
}

void QELLabelComponent::paint(juce::Graphics& g) {
  g.fillAll(findColour(backgroundColourId));
  const float size = fontSize_ == 0.0f ? 0.75f * static_cast<float>(getHeight()) : fontSize_;
  const auto font = QELFont(size, true, -0.04f);
  auto colour = findColour(textColourId);
  if (emphasis_) {
    // The pill reaches 8 pixels past the text on either side and 3 above and below: in a label 100
    // wide, text 40 wide gives a pill from 22 to 78. It is centred in the label whatever
    // justification_ says.
    const int sw = font.getStringWidth(text_);
    const int fh = static_cast<int>(font.getHeight());
    g.setColour(findColour(secondaryTextColourId));
    g.fillRoundedRectangle(static_cast<float>((getWidth() - sw) / 2 - 8), static_cast<float>((getHeight() - fh) / 2 - 3),
                           static_cast<float>(std::max(0, sw + 16)), static_cast<float>(std::max(0, fh + 6)), 12.0f);
    // The text takes the background colour to stand out against the pill.
    colour = findColour(backgroundColourId);
  }
  g.setColour(colour);
  g.setFont(font);
  g.drawFittedText(text_, getLocalBounds(), justification_, 1);
}

void QELLabelComponent::mouseEnter(const juce::MouseEvent&) {
  if (isEnabled())
    editor_.showHelp(helpTitle_, helpText_);
}

void QELLabelComponent::mouseExit(const juce::MouseEvent&) {
  if (isEnabled())
    editor_.hideHelp();
}

void QELLabelComponent::mouseDown(const juce::MouseEvent& event) {
  // The event is converted to the parent's coordinates, so the parent can treat it as its own;
  // without a parent it is dropped. Down, drag and up are forwarded alike, so the parent sees the
  // whole gesture.
  if (auto* parent = getParentComponent())
    parent->mouseDown(event.getEventRelativeTo(parent));
}

void QELLabelComponent::mouseDrag(const juce::MouseEvent& event) {
  if (auto* parent = getParentComponent())
    parent->mouseDrag(event.getEventRelativeTo(parent));
}

void QELLabelComponent::mouseUp(const juce::MouseEvent& event) {
  if (auto* parent = getParentComponent())
    parent->mouseUp(event.getEventRelativeTo(parent));
}
