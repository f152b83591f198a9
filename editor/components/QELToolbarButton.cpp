/*
 * Implements a push button and a rotary knob that report through callbacks and ask the editor to
 * show or hide help. The button keeps hover, pressed, active and unlit flags, which paint turns
 * into plate and ink colours, and runs its click on either the press or the release. The knob
 * keeps a whole value for display and reporting beside a fractional one for the wheel; drags,
 * wheel steps and double-clicks pass the owner the value with a flag marking the first change of a
 * gesture.
 */
#include "editor/components/QELToolbarButton.h"

#include "editor/QELColourScheme.h"
#include "editor/QELFontaudio.h"

#include <algorithm>
#include <cmath>

namespace {

float desktopScale() {
  return 2.0f * juce::Desktop::getInstance().getGlobalScaleFactor();
}

} // namespace

// Toolbar button.

QELToolbarButton::QELToolbarButton(QELEditor& editor) : editor_(editor) {
  setOpaque(true);
}

void QELToolbarButton::setHelp(const juce::String& title, const juce::String& text) {
  helpTitle_ = title;
  helpText_ = text;
  repaint();
}

void QELToolbarButton::setIcon(FontAwesomeIcon icon) {
  content_ = content::fontAwesome;
  icon_ = icon;
  repaint();
}

void QELToolbarButton::setIcon(const juce::String& fontaudioGlyph) {
  content_ = content::fontaudio;
  glyph_ = fontaudioGlyph;
  repaint();
}

void QELToolbarButton::setText(const juce::String& text) {
  content_ = content::text;
  text_ = text;
  repaint();
}

void QELToolbarButton::setAboveText(const juce::String& text) {
  // Switches to text display as well, so an icon set earlier is no longer drawn; among the content
  // setters the last call wins.
  content_ = content::text;
  aboveText_ = text;
  repaint();
}

void QELToolbarButton::setActive(bool active) {
  if (active_ == active)
    return;
  active_ = active;
  repaint();
}

void QELToolbarButton::setUnlit(bool unlit) {
  if (unlit_ == unlit)
    return;
  unlit_ = unlit;
  repaint();
}

void QELToolbarButton::setEnabled(bool enabled) {
  if (isEnabled() == enabled)
    return;
  juce::Component::setEnabled(enabled);
  if (!enabled) {
    // mouseExit ignores a disabled button, so the hover mark and the help have to be cleared here
    // or they would remain.
    hovered_ = false;
    editor_.hideHelp();
  }
  repaint();
}

void QELToolbarButton::unhover() {
  hovered_ = false;
  editor_.hideHelp();
  repaint();
}

void QELToolbarButton::setFontSize(float size) {
  if (!(size != fontSize_))
    return;
  fontSize_ = size;
  repaint();
}

void QELToolbarButton::paint(juce::Graphics& g) {
  const auto back = findColour(panelStyle ? backgroundColourId : accentDarkColourId);
  const auto on = findColour(panelStyle ? textColourId : accentDarkTextColourId);
  juce::Colour plate, ink;
  // Hover outranks active, and the pressed colours show only while the pointer is over the button,
  // so dragging off it brings back the resting look.
  if (hovered_) {
    plate = findColour(pressed_ ? accentColourId : accentLightColourId);
    ink = findColour(pressed_ ? accentTextColourId : accentLightTextColourId);
  } else if (panelStyle) {
    plate = active_ ? findColour(accentColourId) : back;
    ink = active_ ? findColour(accentTextColourId) : on;
  } else {
    plate = active_ ? on : back;
    ink = active_ ? back : on;
  }
  if (unlit_ || !isEnabled())
    ink = ink.interpolatedWith(plate, 0.5f);

  const auto bounds = getLocalBounds().toFloat();
  // Corner radius: 3 for a height of 24, capped at 4 from 32 upwards. The outline also uses it as
  // its thickness, inset by half so that the stroke stays within the bounds.
  const float c = std::min(bounds.getHeight() / 8.0f, 4.0f);
  g.fillAll(back);
  g.setColour(plate);
  g.fillRoundedRectangle(bounds.reduced(1.0f), c);
  if (panelStyle && !pressed_ && !hovered_ && !active_) {
    g.setColour(findColour(accentLightColourId).withMultipliedAlpha(0.5f));
    g.drawRoundedRectangle(c / 2.0f, c / 2.0f, std::max(bounds.getWidth() - c, 0.0f),
                           std::max(bounds.getHeight() - c, 0.0f), c, c);
  }

  const float h = bounds.getHeight();
  switch (content_) {
  case content::fontAwesome:
    if (icon_ != 0)
      FontAwesome::drawCenterd(g, icon_, 0.5f * h, ink, bounds, desktopScale());
    break;
  case content::fontaudio:
    if (glyph_.isNotEmpty())
      fontaudio::IconHelper::drawCenterd(g, glyph_, 0.75f * h, ink, bounds, desktopScale());
    break;
  case content::text: {
    const float s = fontSize_ == 0.0f ? 0.5f * h : fontSize_;
    // The small text cuts its strip off the top of area, and the main text centres in what is
    // left: at height 40, 13 pixels go to the strip and 27 remain.
    auto area = getLocalBounds();
    g.setColour(ink);
    if (aboveText_.isNotEmpty()) {
      g.setFont(QELFont(0.9f * s, true, -0.05f));
      g.drawFittedText(aboveText_, area.removeFromTop(std::min(area.getHeight(), 13)), juce::Justification::centred, 1);
    }
    if (text_.isNotEmpty()) {
      g.setFont(QELFont(s, true, -0.05f));
      g.drawFittedText(text_, area.reduced(2), juce::Justification::centred, 1);
    }
    break;
  }
  case content::none:
    break;
  }
}

void QELToolbarButton::mouseEnter(const juce::MouseEvent&) {
  if (!isEnabled())
    return;
  hovered_ = true;
  editor_.showHelp(helpTitle_, helpText_);
  repaint();
}

void QELToolbarButton::mouseExit(const juce::MouseEvent&) {
  if (!isEnabled())
    return;
  hovered_ = false;
  editor_.hideHelp();
  repaint();
}

void QELToolbarButton::mouseDown(const juce::MouseEvent& event) {
  if (!isEnabled() || !event.mods.isLeftButtonDown())
    return;
  pressed_ = true;
  // A press is over the button, also when the pointer came onto it while the editor was disabled
  // under a modal window, an enter that went unmarked.
  hovered_ = true;
  repaint();
  // The callbacks may close the editor: nothing of this button is touched after them.
  juce::Component::SafePointer<QELToolbarButton> self(this);
  if (onPress)
    onPress();
  // self is tested first, because firesOnPress and onClick belong to a button that onPress may
  // have deleted.
  if (self != nullptr && firesOnPress && onClick)
    onClick();
}

void QELToolbarButton::mouseDrag(const juce::MouseEvent& event) {
  if (!isEnabled() || !event.mods.isLeftButtonDown() || !pressed_)
    return;
  const bool over = getLocalBounds().contains(event.getPosition());
  if (over != hovered_) {
    hovered_ = over;
    repaint();
  }
}

void QELToolbarButton::mouseUp(const juce::MouseEvent& event) {
  if (!isEnabled() || !event.mods.isLeftButtonDown())
    return;
  juce::Component::SafePointer<QELToolbarButton> self(this);
  // Runs wherever the pointer is let go, while a click needs it over the button. hovered_ is read
  // after this callback, so an onRelease that calls unhover() also cancels the click.
  if (onRelease)
    onRelease();
  if (self == nullptr)
    return;
  pressed_ = false;
  repaint();
  // Comes last, since the click may delete the button.
  if (hovered_ && !firesOnPress && onClick)
    onClick();
}

void QELToolbarButton::lookAndFeelChanged() {
  repaint();
}

// Toolbar knob.

QELToolbarKnob::QELToolbarKnob(QELEditor& editor) : editor_(editor) {
  setOpaque(true);
}

void QELToolbarKnob::setValue(uint8_t value) {
  // Both values are set so that the wheel continues from the new one. onValueChange is not called:
  // it reports only changes made with the mouse.
  value_ = value;
  fineValue_ = value;
  repaint();
}

void QELToolbarKnob::setHelp(const juce::String& title, const juce::String& text) {
  helpTitle_ = title;
  helpText_ = text;
}

void QELToolbarKnob::paint(juce::Graphics& g) {
  const auto dark = findColour(accentDarkColourId);
  g.fillAll(dark);
  const auto track = findColour(accentColourId).interpolatedWith(dark, 0.57f);
  const auto valueColour = findColour(accentDarkTextColourId);
  const auto hub = findColour(accentColourId);

  const auto area = getLocalBounds().toFloat().reduced(3.0f);
  const auto centre = area.getCentre();
  const float s = std::min(area.getWidth(), area.getHeight());
  const float r = std::max(0.5f * s - 1.0f, 1.0f);
  const float t = 1.25f * std::max(0.045f * s, 1.5f);
  const juce::PathStrokeType stroke(t, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);
  constexpr float pi = juce::MathConstants<float>::pi;
  // The range 0..255 spreads over 1.6 pi, from 1.2 pi to 2.8 pi clockwise from twelve o'clock,
  // which leaves a gap at the bottom.
  const float sweep = static_cast<float>(value_) * 1.6f * pi / 255.0f;

  juce::Path arc;
  arc.addCentredArc(centre.x, centre.y, r, r, 0.0f, 1.2f * pi, 2.8f * pi, true);
  g.setColour(track);
  g.strokePath(arc, stroke);
  juce::Path valueArc;
  valueArc.addCentredArc(centre.x, centre.y, r, r, 0.0f, 1.2f * pi, 1.2f * pi + sweep, true);
  g.setColour(valueColour);
  g.strokePath(valueArc, stroke);

  const float hubRadius = std::max(r - 0.1f * s, 0.0f);
  g.setColour(hub);
  g.fillEllipse(centre.x - hubRadius, centre.y - hubRadius, 2.0f * hubRadius, 2.0f * hubRadius);

  // cos and sin count from three o'clock, a quarter turn on from the arc's zero, hence 1.2 pi -
  // 0.5 pi = 0.7 pi for value 0.
  const float a = 0.7f * pi + sweep;
  const juce::Point<float> direction(std::cos(a), std::sin(a));
  juce::Path pointer;
  pointer.startNewSubPath(centre + direction * (0.1f * s));
  pointer.lineTo(centre + direction * (0.325f * s));
  g.setColour(valueColour);
  g.strokePath(pointer, stroke);
}

void QELToolbarKnob::mouseEnter(const juce::MouseEvent&) {
  if (isEnabled())
    editor_.showHelp(helpTitle_, helpText_);
}

void QELToolbarKnob::mouseExit(const juce::MouseEvent&) {
  if (!isEnabled())
    return;
  // Leaving ends a run of wheel steps, but a drag that wanders off the knob keeps its gesture.
  if (!pressed_)
    gestureActive_ = false;
  editor_.hideHelp();
}

void QELToolbarKnob::mouseDown(const juce::MouseEvent& event) {
  if (!isEnabled())
    return;
  if (event.mods.isLeftButtonDown()) {
    pressed_ = true;
    dragStarted_ = false;
  }
  lastDragDistance_ = 0.0f;
}

void QELToolbarKnob::mouseDrag(const juce::MouseEvent& event) {
  if (!isEnabled() || !pressed_)
    return;
  const float dy = static_cast<float>(event.getDistanceFromDragStartY());
  const bool first = dy != 0.0f && !dragStarted_;
  if (first)
    dragStarted_ = true;
  // JUCE reports the distance from the press, so the previous one is subtracted to get this
  // event's step; downward is positive and lowers the value.
  float d = dy - lastDragDistance_;
  // With Shift held, an event moves the value by one unit however far the pointer went.
  if (event.mods.isShiftDown())
    d = d > 0.0f ? 1.0f : d < 0.0f ? -1.0f : 0.0f;
  lastDragDistance_ = dy;
  const float magnitude = std::fabs(d);
  // Faster moves count for more: the factor rises in a straight line from 1 at 2 pixels to 5 at
  // 17. A step of 10 upwards gives about 3.13, so 100 becomes 131.3 and is stored as 131.
  const float factor = magnitude <= 2.0f    ? 1.0f
                       : magnitude >= 17.0f ? 5.0f
                                            : 0.26666668f * magnitude + 0.46666664f;
  const float next = std::clamp(static_cast<float>(value_) - factor * d, 0.0f, 255.0f);
  if (next == static_cast<float>(value_))
    return;
  // The clamp keeps this cast in range; the fraction it drops survives only in fineValue_.
  value_ = static_cast<uint8_t>(next);
  fineValue_ = next;
  if (first)
    gestureActive_ = true;
  if (onValueChange)
    onValueChange(value_, first);
  repaint();
}

void QELToolbarKnob::mouseUp(const juce::MouseEvent& event) {
  gestureActive_ = false;
  if (!isEnabled() || !event.mods.isLeftButtonDown())
    return;
  pressed_ = false;
  if (event.getNumberOfClicks() == 2) {
    value_ = defaultValue_;
    fineValue_ = defaultValue_;
    if (onValueChange)
      onValueChange(defaultValue_, false);
    repaint();
  }
}

void QELToolbarKnob::mouseWheelMove(const juce::MouseEvent&, const juce::MouseWheelDetails& wheel) {
  if (!isEnabled() || !std::isfinite(wheel.deltaY))
    return;
  // Fractions add up here so that small steps are not lost: from 100, three deltas of 0.004 give
  // 100.4, 100.8 and 101.2, and only the third reports a change, to 101.
  fineValue_ += 100.0f * wheel.deltaY;
  const auto v = static_cast<uint8_t>(std::clamp(fineValue_, 0.0f, 255.0f));
  if (v == value_)
    return;
  value_ = v;
  if (onValueChange)
    onValueChange(v, !gestureActive_);
  // Set only after a real change, so the first report of a wheel run carries true and later ones
  // false, until the pointer leaves or a button is released.
  gestureActive_ = true;
  repaint();
}
