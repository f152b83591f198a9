/*
 * Holds one percentage with its text and draws both as a gauge; setCPULoad is what changes them,
 * and pointing at the gauge shows its help in the editor.
 */
#include "editor/components/QELCPULoadComponent.h"

#include "editor/QELColourScheme.h"
#include "editor/QELFonts.h"

#include <algorithm>

QELCPULoadComponent::QELCPULoadComponent(QELEditor& editor) : editor_(editor) {}

void QELCPULoadComponent::setCPULoad(uint16_t percent) {
  if (percent == load_)
    return;
  load_ = percent;
  text_ = juce::String(percent) + "%";
  ++repaints_;
  repaint();
}

void QELCPULoadComponent::paint(juce::Graphics& g) {
  g.fillAll(findColour(accentDarkColourId));
  const juce::Rectangle<int> bar(4, 2, std::max(getWidth() - 8, 0), std::max(getHeight() - 4, 0));
  const bool over = load_ > 100;
  // The fill stops at the full bar while the text keeps the real figure: a load of 150 gives 1.5,
  // cut to 1.0, under "150%".
  const float fraction = std::min(static_cast<float>(load_) * 0.01f, 1.0f);
  // Above 100 the fill covers the whole bar, so the layer behind it is left out.
  if (!over) {
    g.setColour(findColour(accentColourId));
    g.fillRect(bar);
  }
  g.setColour(findColour(over ? subtleOutlineColourId : accentLightColourId));
  g.fillRect(bar.withWidth(std::max(0, static_cast<int>(static_cast<float>(bar.getWidth()) * fraction))));
  g.setColour(findColour(over ? textColourId : accentLightTextColourId));
  g.setFont(QELFont(11.0f, true, -0.05f));
  g.drawFittedText(text_, bar, juce::Justification::centred, 1);
}

void QELCPULoadComponent::mouseEnter(const juce::MouseEvent&) {
  if (isEnabled())
    editor_.showHelp("Patch load on Velor Oru",
                     "The amount of resources used by the patch (must stay under 100% to run on Velor Oru)");
}

void QELCPULoadComponent::mouseExit(const juce::MouseEvent&) {
  if (isEnabled())
    editor_.hideHelp();
}

void QELCPULoadComponent::lookAndFeelChanged() { repaint(); }
