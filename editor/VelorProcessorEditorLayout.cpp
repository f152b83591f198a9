// The editor's layout: strips taken from the window's edges, each clamped to what remains, and
// the switch between the two views.

#include "editor/VelorProcessorEditor.h"

#include "editor/QELText.h"

void VelorProcessorEditor::resized() {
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
    const juce::Rectangle<float> box(static_cast<float>(area.getX() + w - wPrime - (200 - wPrime) / 2 + 4),
                                     static_cast<float>(y0 + (m - 18) / 2 + 4), 192.0f, 10.0f);
    if (makerWordmark != nullptr)
      makerWordmark->setTransformToFit(box, juce::RectanglePlacement::xRight | juce::RectanglePlacement::yMid);
  }
  menuBar.setBounds(area.removeFromTop(m));

  if (keyboard != nullptr)
    keyboard->setBounds(area.removeFromBottom(std::min(area.getHeight(), 48)));
  statusBar.setBounds(area.removeFromBottom(std::min(area.getHeight(), 24)));

  const int t = std::min(area.getHeight(), 32);
  toolbar.setBounds(area.removeFromTop(t));
  toolbar.resized();
  if (productLogo != nullptr) {
    const bool room = toolbar.getWidth() - toolbar.packingEnd() >= 98;
    productLogo->setVisible(room);
    if (room) {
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
  performResized();
  refreshCommandStates();
}

QELEditorView& VelorProcessorEditor::visibleView() {
  if (processor->state.inAdvancedView)
    return advancedView;
  return simpleView;
}

synth_dsp_monitor_point_t VelorProcessorEditor::effectiveMonitorPoint() const {
  return transientMonitorPoint <= synth_dsp_monitor_reverb ? transientMonitorPoint : selectedMonitorPoint;
}

void VelorProcessorEditor::updateMonitorPointName() {
  const auto point = effectiveMonitorPoint();
  auto& monitor = button(monitorButton);
  monitor.setText(point <= synth_dsp_monitor_reverb ? juce::String(QELMonitorPointName(point)).toUpperCase() : juce::String("OFF"));
  monitor.setActive(point <= synth_dsp_monitor_reverb);
}

void VelorProcessorEditor::applyEffectiveMonitorPoint() {
  processor->synth.set_monitor_point(effectiveMonitorPoint());
  signalFlow.monitorPointDidChange(effectiveMonitorPoint());
  updateMonitorPointName();
}
