// The editor's layout: strips taken from the window's edges, each clamped to what remains, and
// the switch between the two views.

#include "editor/VelorProcessorEditor.h"

#include "editor/QELText.h"

#include <algorithm>
#include <cmath>

// Places the editor's children and keeps the window within its display. A resize records the size
// and restarts a timer; performResized then cuts the bounds strip by strip, so the order of the
// cuts decides what lies outside what. For the interface scale, windowSizeNeededAt works out
// whether the smallest window fits at a percentage, fitStoredScaleToScreen falls back to the
// default when it does not, and fitWindowToScreen sizes the editor from the remembered userSize.
// The last methods show one of the two views and pass the monitor point on to the engine, the
// signal flow and the toolbar.
void VelorProcessorEditor::resized() {
  // A resize caused by fitting is not remembered; otherwise a window shrunk for a small screen
  // would replace the size the user chose and could not grow back.
  if (!fittingToScale)
    userSize = {getWidth(), getHeight()};
  // Hosts resize in storms while the user drags: lay out once, when the storm has passed.
  layoutTimer.startTimer(layoutDelayMs);
}

void VelorProcessorEditor::performResized() {
  auto area = getLocalBounds();

  // The menu bar, with the maker wordmark over its right end.
  const int y0 = area.getY();
  const int m = std::min(area.getHeight(), 24);
  {
    const int w = area.getWidth();
    const int wPrime = std::min(w, 200);
    // At a width of 800 the box starts at 604 and ends at 796, 4 short of the right edge. Below
    // 200 it keeps its width of 192 and is centred on the window: at 100 it runs from -46 to 146.
    const juce::Rectangle<float> box(static_cast<float>(area.getX() + w - wPrime - (200 - wPrime) / 2 + 4),
                                     static_cast<float>(y0 + (m - 18) / 2 + 4), 192.0f, 10.0f);
    if (makerWordmark != nullptr)
      makerWordmark->setTransformToFit(box, juce::RectanglePlacement::xRight | juce::RectanglePlacement::yMid);
  }
  menuBar.setBounds(area.removeFromTop(m));

  // The keyboard is cut from the bottom before the status bar, which therefore sits above it.
  if (keyboard != nullptr)
    keyboard->setBounds(area.removeFromBottom(std::min(area.getHeight(), 48)));
  statusBar.setBounds(area.removeFromBottom(std::min(area.getHeight(), 24)));

  const int t = std::min(area.getHeight(), 32);
  toolbar.setBounds(area.removeFromTop(t));
  // setBounds() calls resized() only when the size changes. The explicit call also covers a button
  // whose text alone has changed, before packingEnd() is read below.
  toolbar.resized();
  if (productLogo != nullptr) {
    // A toolbar 800 wide shows the logo while its packing ends at 702 or earlier, and hides it
    // from 703 on.
    const bool room = toolbar.getWidth() - toolbar.packingEnd() >= 98;
    productLogo->setVisible(room);
    if (room) {
      // With a at 94 the box is 86 wide and ends 4 short of the right edge. The std::max calls
      // keep its size from going negative in a tiny window.
      const int a = std::min(area.getWidth(), 94);
      const juce::Rectangle<float> box(static_cast<float>(area.getX() + area.getWidth() - a + 4),
                                       static_cast<float>(toolbar.getY() + 4), static_cast<float>(std::max(0, a - 8)),
                                       static_cast<float>(std::max(0, t - 8)));
      productLogo->setTransformToFit(box, juce::RectanglePlacement::xRight | juce::RectanglePlacement::yMid);
    }
  }

  bankList.setBounds(area.removeFromLeft(std::min(area.getWidth(), 194)));

  {
    const int r = std::min(area.getWidth(), 200);
    // q cannot exceed the strip's height s, so s - q below is never negative. With 60 left the
    // focus scope gets 40 and the expression scope 20; with 30 left they get 30 and 0.
    const int q = std::min(area.getHeight(), 40);
    const auto strip = area.removeFromTop(std::min(area.getHeight(), 80));
    const int x = strip.getX(), y = strip.getY(), w = strip.getWidth(), s = strip.getHeight();
    focusScope.setBounds(x + w - r, y, r, q);
    expressionScope.setBounds(x + w - r, y + q, r, s - q);
    signalFlow.setBounds(x, y, w - r, s);
  }

  viewContainer.setBounds(area);
  simpleView.setBounds(viewContainer.getLocalBounds());
  advancedView.setBounds(viewContainer.getLocalBounds());
}

// The interface scale on screen -------------------------------------------------------------------

namespace {

// The display that shows most of the window; null while the window is on no screen.
const juce::Displays::Display* screenOf(const juce::Component& window) {
  if (!window.isOnDesktop())
    return nullptr;
  return juce::Desktop::getInstance().getDisplays().getDisplayForRect(window.getScreenBounds());
}

// The editor's units per unit of its window: a host may scale the editor inside its window.
float editorScaleIn(const juce::Component& window, const juce::Component& editor) {
  const float width = window.getLocalArea(&editor, editor.getLocalBounds().toFloat()).getWidth();
  // An editor 1000 wide that covers 1500 units of its window gives 1.5. An editor without a size
  // gives 1, so callers can divide by the result.
  return editor.getWidth() > 0 && width > 0.0f ? width / static_cast<float>(editor.getWidth()) : 1.0f;
}

} // namespace

// What the window has beyond the editor, in window units: a window of 1010 x 640 around an editor
// covering 1000 x 600 gives {10, 40}. An editor larger than its window counts as having no frame.
juce::Point<int> VelorProcessorEditor::windowFrame() const {
  const auto* window = getTopLevelComponent();
  const auto area = window->getLocalArea(this, getLocalBounds());
  return {std::max(0, window->getWidth() - area.getWidth()), std::max(0, window->getHeight() - area.getHeight())};
}

// The standalone window may be moved, so it has the whole usable area. A hosted one keeps its top
// left corner and has only what lies right of and below it: with an area from 0 to 1920 and the
// corner at 500, 1420 remain. The clamp gives the full width to a corner left of the area and none
// to one past its right edge.
juce::Rectangle<int> VelorProcessorEditor::roomOnScreen(const juce::Component& window,
                                                        const juce::Displays::Display& display) const {
  const auto area = display.userArea;
  if (standalone)
    return area;
  const auto corner = window.getScreenPosition();
  return area.withLeft(std::clamp(corner.x, area.getX(), area.getRight()))
      .withTop(std::clamp(corner.y, area.getY(), area.getBottom()));
}

// Compares, in physical pixels, the smallest window at `percent` with the room on its display. The
// present global factor is divided out and the asked one multiplied in: a display scale of 2.5 at
// a global factor of 1.25, asked for 150, gives 3 pixels per unit.
VelorProcessorEditor::NeededWindow VelorProcessorEditor::windowSizeNeededAt(int percent) const {
  const auto* window = getTopLevelComponent();
  const auto* display = screenOf(*window);
  // Without a display the caller gets NeededWindow's default values, including its default `fits`.
  if (display == nullptr)
    return {};
  // Window units are the display's pixels divided by its scale, which holds the global scale.
  const float pixelsPerUnit =
      display->scale / juce::Desktop::getInstance().getGlobalScaleFactor() * static_cast<float>(percent) * 0.01f;
  const float k = editorScaleIn(*window, *this);
  const auto frame = windowFrame();
  NeededWindow needed;
  // Sizes round up, since a partial pixel still needs a whole one. The 0.01 absorbs float error:
  // 1200.004 stays 1200, while 1200.3 becomes 1201.
  needed.pixels = {static_cast<int>(std::ceil((static_cast<float>(minWidth) * k + static_cast<float>(frame.x)) *
                                              pixelsPerUnit - 0.01f)),
                   static_cast<int>(std::ceil((static_cast<float>(minHeight) * k + static_cast<float>(frame.y)) *
                                              pixelsPerUnit - 0.01f))};
  const auto room = (roomOnScreen(*window, *display).toFloat() * display->scale).toNearestInt();
  const auto screen = (display->userArea.toFloat() * display->scale).toNearestInt();
  needed.room = {room.getWidth(), room.getHeight()};
  // Also true for a hosted window whose corner is at or beyond the area's top left; refuseScale
  // then leaves out the advice to move the window.
  needed.wholeScreen = room.getWidth() == screen.getWidth() && room.getHeight() == screen.getHeight();
  needed.fits = needed.pixels.x <= needed.room.x && needed.pixels.y <= needed.room.y;
  return needed;
}

void VelorProcessorEditor::refuseScale(int percent, const NeededWindow& needed) {
  // Read from the settings, which this method leaves alone, so the message names the scale that
  // stays in force.
  const int current = scalePercentFrom(settings()->getIntValue("ScaleFactor", defaultScalePercent));
  const juce::String offered = juce::String(needed.room.x) + " x " + juce::String(needed.room.y);
  showModalAboveOverlay("Scale not available",
                        juce::String(percent) + "% needs a window of at least " + juce::String(needed.pixels.x) +
                            " x " + juce::String(needed.pixels.y) + " pixels, more than the " + offered +
                            (needed.wholeScreen ? " this screen offers."
                                                : " this screen offers right of and below the window's top left "
                                                  "corner. Moved up and to the left, the window may find room.") +
                            " The scale stays at " + juce::String(current) + "%.");
}

void VelorProcessorEditor::fitWindowToScreen(juce::Point<int> frame) {
  auto* window = getTopLevelComponent();
  const auto* display = screenOf(*window);
  if (display == nullptr)
    return;
  // The room's rounded far edges taken in by one, so that no pixel of the window lies past the
  // screen's.
  const auto area = roomOnScreen(*window, *display).withTrimmedRight(1).withTrimmedBottom(1);
  const float k = editorScaleIn(*window, *this);
  // Truncation keeps the editor inside the room: 1279 units at k = 1.5 give 852. The minimum wins
  // over a smaller room, which also keeps the upper limit of the clamp below from falling under
  // its lower one.
  const int widest = std::max(minWidth, static_cast<int>(static_cast<float>(area.getWidth() - frame.x) / k));
  const int tallest = std::max(minHeight, static_cast<int>(static_cast<float>(area.getHeight() - frame.y) / k));
  // Starts from the size the user chose, not the present one, so the editor grows back once there
  // is room again.
  setSize(std::clamp(userSize.x, minWidth, std::min(widest, maxSize)),
          std::clamp(userSize.y, minHeight, std::min(tallest, maxSize)));
  // A host places its own window; the program's own is kept inside the usable area.
  if (standalone && window != this)
    window->setBounds(window->getBounds().constrainedWithin(area));
}

void VelorProcessorEditor::fitStoredScaleToScreen() {
  // Stays set until the method returns, so it covers resizes made by applyScaleFactor as well as
  // by fitWindowToScreen.
  const juce::ScopedValueSetter<bool> fitting(fittingToScale, true);
  // Measured before applyScaleFactor can change the window or the editor.
  const auto frame = windowFrame();
  const int stored = scalePercentFrom(settings()->getIntValue("ScaleFactor", defaultScalePercent));
  // The default scale is the last resort: it is kept without asking whether it fits.
  if (stored != defaultScalePercent && !windowSizeNeededAt(stored).fits) {
    settings()->setValue("ScaleFactor", defaultScalePercent);
    refreshCommandStates();
    applyScaleFactor();
  }
  fitWindowToScreen(frame);
}

// Follows processor->state.inAdvancedView, so that flag has to be set before the call.
void VelorProcessorEditor::onViewChanged() {
  const bool advanced = processor->state.inAdvancedView;
  auto& view = button(viewButton);
  view.setText(advanced ? "EDITOR" : "MATRIX");
  view.setActive(!advanced);
  simpleView.setVisible(!advanced);
  advancedView.setVisible(advanced);
  // The shown view starts from rest and the whole patch; the hidden one was fed nothing.
  auto& shown = visibleView();
  shown.clearFeedback();
  shown.patchDidUpdate(patch_update_t(patch_update_whole_slot));
  // Laid out at once instead of through the timer: the view button's new text can change how much
  // room is left for the logo.
  performResized();
  refreshCommandStates();
}

QELEditorView& VelorProcessorEditor::visibleView() {
  if (processor->state.inAdvancedView)
    return advancedView;
  return simpleView;
}

synth_dsp_monitor_point_t VelorProcessorEditor::effectiveMonitorPoint() const {
  // A transient point wins while it names a real one, that is, up to reverb. Otherwise the
  // selected point counts, which may itself be none.
  return transientMonitorPoint <= synth_dsp_monitor_reverb ? transientMonitorPoint : selectedMonitorPoint;
}

void VelorProcessorEditor::updateMonitorPointName() {
  const auto point = effectiveMonitorPoint();
  auto& monitor = button(monitorButton);
  monitor.setText(point <= synth_dsp_monitor_reverb ? juce::String(QELMonitorPointName(point)).toUpperCase() : juce::String("OFF"));
  monitor.setActive(point <= synth_dsp_monitor_reverb);
}

// To be called after either monitor field changes: the engine, the signal flow and the button
// learn of it only here.
void VelorProcessorEditor::applyEffectiveMonitorPoint() {
  processor->synth.set_monitor_point(effectiveMonitorPoint());
  signalFlow.monitorPointDidChange(effectiveMonitorPoint());
  updateMonitorPointName();
}
