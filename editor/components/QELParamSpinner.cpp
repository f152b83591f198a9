/*
 * Edits an integer parameter by arrow clicks, auto-repeat, vertical drag or typed text. These
 * routes meet in setValueAndPush(), which clamps, stores and pushes; update() stores a value from
 * outside without pushing. paint() lays out box_, and mouseDown() and showTextEditor() work from
 * that rectangle, so they depend on the last paint. The first arrow step or value-changing drag of
 * a press turns on transaction coalescence, and mouseUp() or the destructor turns it off.
 */
#include "editor/components/QELParamSpinner.h"

#include "editor/QELColourScheme.h"
#include "editor/QELFonts.h"

#include <algorithm>

namespace {

constexpr int editItem = 1;
constexpr int resetItem = 2;
constexpr int arrowWidth = 10;
int listeningFields = 0; // message thread only

} // namespace

QELParamSpinner::FocusAwareTextEditor::~FocusAwareTextEditor() {
  listenToDesktop(false);
}

void QELParamSpinner::FocusAwareTextEditor::listenToDesktop(bool on) {
  // JUCE also reports hierarchy changes of ancestors, so the same state can arrive repeatedly.
  // Acting only on a change keeps the counter and the listener registration in balance.
  if (on == listening_)
    return;
  listening_ = on;
  listeningFields += on ? 1 : -1;
  if (on)
    juce::Desktop::getInstance().addGlobalMouseListener(this);
  else
    juce::Desktop::getInstance().removeGlobalMouseListener(this);
}

int QELParamSpinner::FocusAwareTextEditor::listeningCount() {
  return listeningFields;
}

void QELParamSpinner::FocusAwareTextEditor::parentHierarchyChanged() {
  juce::TextEditor::parentHierarchyChanged();
  listenToDesktop(getParentComponent() != nullptr);
}

// Receives desktop-wide presses as well as the field's own, hence the test in screen coordinates.
// A right press inside is swallowed before the base class sees it; a press outside takes the
// focus-loss path that ends in closeTextEditor().
void QELParamSpinner::FocusAwareTextEditor::mouseDown(const juce::MouseEvent& event) {
  if (getScreenBounds().contains(event.getScreenPosition())) {
    if (!event.mods.isRightButtonDown())
      juce::TextEditor::mouseDown(event);
    return;
  }
  focusLost(focusChangedByMouseClick);
}

QELParamSpinner::QELParamSpinner(QELEditor& editor, metapatch_param_coords_t coords, const metapatch_param_t& param)
    : QELParamComponent(editor, coords, param) {
  if (param.type != nullptr) {
    minimum_ = param.type->minimum;
    maximum_ = param.type->maximum;
  }
  textField_.onFocusLost = [this] { closeTextEditor(); };
  updateValueText();
}

QELParamSpinner::~QELParamSpinner() {
  stopTimer();
  if (gestureBegun_)
    editor_.setTransactionCoalescence(false);
}

void QELParamSpinner::updateValueText() {
  valueText_ = juce::String(value_);
  repaint();
}

void QELParamSpinner::update(uint8_t value, int) {
  if (value == value_)
    return;
  value_ = value;
  updateValueText();
}

void QELParamSpinner::setValueAndPush(int v) {
  v = std::clamp(v, minimum_, maximum_);
  // An arrow held at a limit ends here: with a maximum of 10, 10 + 1 clamps back to 10 and pushes
  // nothing.
  if (v == value_)
    return;
  value_ = v;
  pushSetParamTransaction(static_cast<uint8_t>(v));
  updateValueText();
}

// Both callers push their first change before calling this, so coalescence covers the changes
// after it; the flag keeps the on and off calls paired.
void QELParamSpinner::beginGesture() {
  if (gestureBegun_)
    return;
  gestureBegun_ = true;
  editor_.setTransactionCoalescence(true);
}

void QELParamSpinner::showTextEditor() {
  if (param_.type == nullptr || editing_)
    return;
  const auto text = juce::String::formatted("%d", value_);
  const auto b = box_.toNearestInt().expanded(2);
  textField_.setBounds(b.getX(), b.getY(), std::max(0, b.getWidth()), std::max(0, b.getHeight()));
  textField_.setFont(QELFont(11.0f, true, 0.0f));
  textField_.setText(text, false);
  textField_.setSelectAllWhenFocused(true);
  textField_.setReturnKeyStartsNewLine(false);
  // Lets Return and Escape travel up to this spinner's keyPressed(), which commits or discards the
  // text.
  textField_.setEscapeAndReturnKeysConsumed(false);
  textField_.setCaretPosition(text.length());
  // The field must be showing before it can take the keyboard focus; gaining a parent also starts
  // its desktop listening.
  addAndMakeVisible(textField_);
  textField_.grabKeyboardFocus();
  editing_ = true;
}

void QELParamSpinner::closeTextEditor() {
  // Losing its parent stops the field's desktop listening. The typed text is dropped, so a commit
  // has to happen before this call.
  removeChildComponent(&textField_);
  editing_ = false;
}

bool QELParamSpinner::keyPressed(const juce::KeyPress& key) {
  if (!editing_)
    return false;
  if (key == juce::KeyPress::returnKey) {
    // A typed number outside the range is discarded rather than clamped; text with no leading
    // number reads as 0.
    const int typed = textField_.getText().getIntValue();
    if (param_.type != nullptr && typed >= param_.type->minimum && typed <= param_.type->maximum)
      setValueAndPush(typed);
  }
  closeTextEditor();
  return true;
}

// Ticks 1, 5 and 20 only shorten the interval; the others step. After the 400 ms set in
// mouseDown(), the first repeat comes at 650 ms; ticks 2 to 4 step at 250 ms intervals, 6 to 19 at
// 100 ms and those after 20 at 75 ms.
void QELParamSpinner::timerCallback() {
  ++repeatTicks_;
  if (repeatTicks_ == 1) {
    startTimer(250);
  } else if (repeatTicks_ == 5) {
    startTimer(100);
  } else if (repeatTicks_ == 20) {
    startTimer(75);
  } else {
    setValueAndPush(value_ + repeatStep_);
    // Moves the drag's base along, so that a small drag after some repeats does not jump back to
    // the value at the press.
    valueAtPress_ = value_;
  }
}

void QELParamSpinner::paint(juce::Graphics& g) {
  g.fillAll(findColour(backgroundColourId));
  const auto bounds = getLocalBounds().toFloat();
  const float x = bounds.getX(), y = bounds.getY(), w = bounds.getWidth(), h = bounds.getHeight();
  const int inner = std::max(0, static_cast<int>(h) - 4);
  box_ = {x + 10.0f, y + 2.0f + static_cast<float>((inner - 16) / 2), std::max(0.0f, w - 6.0f) - 14.0f, 16.0f};
  if (pressed_) {
    g.setColour(findColour(accentColourId));
    g.fillRoundedRectangle(box_, 2.0f);
  }
  g.setColour(frameColour(pressed_));
  g.drawRoundedRectangle(box_, 2.0f, 2.0f);

  g.setColour(findColour(pressed_ ? accentTextColourId : textColourId));
  g.setFont(QELFont(11.0f, true, -0.03f));
  g.drawText(valueText_, juce::Rectangle<float>(x + 14.0f, box_.getY(), std::max(0.0f, w - 6.0f) - 28.0f, 16.0f),
             juce::Justification::centredLeft, true);

  if (!hover_ && !pressed_)
    return;
  const float r = box_.getRight(), by = box_.getY();
  const auto arrowColour = [this](int direction) {
    if (dragDirection_ == direction)
      return findColour(accentTextColourId);
    return findColour(pressed_ ? accentLightColourId : accentShadeAltColourId);
  };
  juce::Path up, down;
  up.addTriangle(r - 9.0f, by + 6.0f, r - 3.0f, by + 6.0f, r - 6.0f, by + 2.0f);
  down.addTriangle(r - 9.0f, by + 10.0f, r - 3.0f, by + 10.0f, r - 6.0f, by + 14.0f);
  g.setColour(arrowColour(1));
  g.fillPath(up);
  g.setColour(arrowColour(-1));
  g.fillPath(down);
}

void QELParamSpinner::mouseEnter(const juce::MouseEvent& event) {
  QELParamComponent::mouseEnter(event);
  repaint();
}

void QELParamSpinner::mouseExit(const juce::MouseEvent& event) {
  QELParamComponent::mouseExit(event);
  repaint();
}

void QELParamSpinner::mouseDown(const juce::MouseEvent& event) {
  if (!isEnabled())
    return;
  if (isRight(event)) {
    juce::PopupMenu menu;
    menu.addItem(editItem, "Edit value...");
    menu.addItem(resetItem, "Reset");
    showContextMenu(event, std::move(menu), [this](int result) {
      if (result == editItem)
        showTextEditor();
      else if (result == resetItem)
        pushResetParamTransaction();
    });
    return;
  }
  if (!isLeft(event))
    return;
  repeatStep_ = repeatTicks_ = dragDirection_ = 0;
  gestureBegun_ = false;
  const auto b = box_.toNearestInt();
  const int bx = b.getX(), by = b.getY(), bw = b.getWidth(), bh = b.getHeight();
  const auto p = event.getPosition();
  const bool inArrows = p.x >= bx + bw - std::min(bw, arrowWidth) && p.x < bx + bw;
  const int split = by + std::min(bh, bh / 2);
  int step = 0;
  if (inArrows && p.y >= by && p.y < split)
    step = 1;
  else if (inArrows && p.y >= split && p.y < by + bh)
    step = -1;
  // Arrows are tested before the click count, so a fast second click on an arrow steps again
  // instead of opening the field.
  if (step != 0) {
    setValueAndPush(value_ + step);
    beginGesture();
    repeatStep_ = step;
    startTimer(400);
  } else if (event.getNumberOfClicks() == 2) {
    showTextEditor();
    pressed_ = false;
    return;
  }
  // Taken after the step, so a drag begun on an arrow starts from the stepped value.
  valueAtPress_ = value_;
  pressed_ = true;
  repaint();
}

void QELParamSpinner::mouseDrag(const juce::MouseEvent& event) {
  if (!isEnabled() || !isLeft(event))
    return;
  const bool hoverChanged = trackHoverWhilePressed(event);
  const float dy = static_cast<float>(event.getDistanceFromDragStartY());
  const int range = maximum_ - minimum_;
  // From a range of 10 upwards, about 127 pixels cross the whole range; smaller ranges move one
  // unit per 10 pixels. In a range of 0 to 8, a press at 5 dragged 25 pixels up gives 5 + 2.5 =
  // 7.5, truncated to 7.
  const float scale = range >= 10 ? 0.007874016f * static_cast<float>(range) : 0.1f;
  const float delta = scale * dy;
  // |delta| is bounded by the range times the drag's pixels: finite, and far inside int.
  const int target = std::clamp(static_cast<int>(static_cast<float>(valueAtPress_) - delta), minimum_, maximum_);
  if (target != value_) {
    stopTimer();
    setValueAndPush(target);
    beginGesture();
  }
  dragDirection_ = delta > 0.0f ? -1 : (delta < 0.0f ? 1 : 0);
  if (hoverChanged)
    repaint();
}

void QELParamSpinner::mouseUp(const juce::MouseEvent& event) {
  if (!isEnabled() || !isLeft(event))
    return;
  dragDirection_ = 0;
  stopTimer();
  if (gestureBegun_)
    editor_.setTransactionCoalescence(false);
  pressed_ = gestureBegun_ = false;
  repaint();
}
