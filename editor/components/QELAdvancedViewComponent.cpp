/*
 * Shows a patch as four module columns in a horizontally scrolling viewport, with a mapping strip
 * fixed below it. The constructor fills the columns once; later size and scroll bar changes all
 * lead to resizeViewportContents, which places the columns and sizes the contents. Snapshots,
 * patch updates and focus changes go to each column in scrollingColumns_ and then to the strip,
 * which is handled separately because it sits outside the viewport. The layingOut_ flag keeps
 * layout from re-entering itself through the component callbacks.
 */
#include "editor/components/QELAdvancedViewComponent.h"

#include "editor/QELColourScheme.h"
#include "patch/metapatch_modules.h"

#include <algorithm>

// The base is a template parameter, so this-> is needed for findColour to be looked up in it.
template <class Base>
void QELAdvancedViewComponent::ViewPart<Base>::paint(juce::Graphics& g) {
  g.fillAll(this->findColour(backgroundColourId));
}

// The template's paint is defined in this source file, so both bases in use are instantiated here
// for the linker.
template class QELAdvancedViewComponent::ViewPart<juce::Viewport>;
template class QELAdvancedViewComponent::ViewPart<juce::Component>;

QELAdvancedViewComponent::QELAdvancedViewComponent(QELEditor& editor)
    : editor_(editor), viewport_(*this), contents_(*this), generalColumn_(editor, "GENERAL", false, true),
      oscillatorColumn_(editor, "OSCILLATORS", false, true), effectColumn_(editor, "EFFECTS", false, true),
      modulatorColumn_(editor, "MODULATORS", false, true), mappingStrip_(editor, "", true, false) {
  // Holds because paint fills the entire bounds; JUCE then skips drawing what lies behind.
  setOpaque(true);
  // The contents ignore clicks themselves but let their children take them, so a press between
  // modules falls through to the viewport.
  contents_.setInterceptsMouseClicks(false, true);
  viewport_.setInterceptsMouseClicks(true, true);
  viewport_.setScrollBarsShown(false, true, false, true);
  // The false keeps ownership here: contents_ is a member, and the viewport must not delete it.
  viewport_.setViewedComponent(&contents_, false);
  initColumns();
  addAndMakeVisible(viewport_);
}

void QELAdvancedViewComponent::initColumns() {
  const auto add = [this](QELModuleColumnComponent& column, uint8_t section, std::initializer_list<uint8_t> slots) {
    for (uint8_t slot : slots)
      column.addModule(new QELModuleComponent(editor_, {section, slot}));
  };
  namespace general = metapatch_general;
  add(generalColumn_, patch_section_general,
      {general::general, general::mix_main, general::mix_aux, general::reverb, general::arp,
       general::velocity_envelope, general::macros, general::macros2});
  add(oscillatorColumn_, patch_section_osc, {0, 1, 2});
  add(effectColumn_, patch_section_fx, {0, 1, 2, 3, 4});
  for (uint8_t slot = 0; slot < 16; ++slot)
    modulatorColumn_.addModule(new QELModuleComponent(editor_, {patch_section_mod, slot}));
  for (uint8_t slot = 0; slot < patch_mapping_slot_count; ++slot)
    mappingStrip_.addModule(new QELModuleComponent(editor_, {patch_section_mappings, slot}));
  for (auto* column : {&generalColumn_, &oscillatorColumn_, &effectColumn_, &modulatorColumn_}) {
    contents_.addAndMakeVisible(*column);
    // The position in this list is also the column's place on screen, from left to right.
    scrollingColumns_.add(column);
  }
  addAndMakeVisible(mappingStrip_);
  resizeViewportContents();
}

void QELAdvancedViewComponent::resized() {
  auto area = getLocalBounds();
  // The strip takes its space first. In a view shorter than the strip it gets the full height, and
  // the viewport is left with none rather than a negative height.
  mappingStrip_.setBounds(area.removeFromBottom(std::min(mappingStripHeight, area.getHeight())));
  viewport_.setBounds(area);
  resizeViewportContents();
}

void QELAdvancedViewComponent::resizeViewportContents() {
  // Sizing the contents can show or hide the scroll bar, which may call back into this component.
  // The flag makes those callbacks return without starting another layout.
  layingOut_ = true;
  auto r = viewport_.getLocalBounds();
  // Columns end above a visible scroll bar. The inner minimum stops at zero: height 5 with a bar
  // of 8 gives 0, not -3.
  if (viewport_.getHorizontalScrollBar().isVisible())
    r.setHeight(r.getHeight() - std::min(r.getHeight(), viewport_.getScrollBarThickness()));
  for (int i = 0; i < scrollingColumns_.size(); ++i)
    scrollingColumns_[i]->setBounds(columnWidth * i, 0, columnWidth, r.getHeight());
  contents_.setSize(columnWidth * scrollingColumns_.size(), r.getHeight());
  layingOut_ = false;
}

void QELAdvancedViewComponent::componentMovedOrResized(juce::Component&, bool, bool wasResized) {
  // Pure moves are ignored, since they leave the available height unchanged.
  if (wasResized && !layingOut_)
    resizeViewportContents();
}

void QELAdvancedViewComponent::componentVisibilityChanged(juce::Component&) {
  // A scroll bar appearing or vanishing changes the height left for the columns.
  if (!layingOut_)
    resizeViewportContents();
}

void QELAdvancedViewComponent::updateFeedbackWithSnapshot(const patch_snapshot_t& snapshot) {
  for (auto* column : scrollingColumns_)
    column->updateFeedbackWithSnapshot(snapshot);
  mappingStrip_.updateFeedbackWithSnapshot(snapshot);
}

void QELAdvancedViewComponent::clearFeedback() {
  for (auto* column : scrollingColumns_)
    column->clearFeedback();
  mappingStrip_.clearFeedback();
}

void QELAdvancedViewComponent::patchDidUpdate(const patch_update_t& update) {
  for (auto* column : scrollingColumns_)
    column->patchDidUpdate(update);
  mappingStrip_.patchDidUpdate(update);
}

void QELAdvancedViewComponent::moduleDidFocus(metapatch_module_coords_t coords) {
  for (auto* column : scrollingColumns_)
    column->moduleDidFocus(coords);
  mappingStrip_.moduleDidFocus(coords);
}

void QELAdvancedViewComponent::paint(juce::Graphics& g) {
  g.fillAll(findColour(backgroundColourId));
}

void QELAdvancedViewComponent::mouseDown(const juce::MouseEvent&) {
  // Drag distances are measured from the press, so the previous distance restarts at zero with
  // each one.
  if (isEnabled())
    lastDragDistance_ = 0;
}

void QELAdvancedViewComponent::mouseDrag(const juce::MouseEvent& event) {
  if (!isEnabled())
    return;
  const int d = event.getDistanceFromDragStartX();
  // Turns the total distance into a step since the last event: going from 10 to 25 gives -15, so
  // dragging right moves the view left.
  const int step = lastDragDistance_ - d;
  // Stored before the early returns below, so the next step is measured from this event even if
  // nothing scrolls.
  lastDragDistance_ = d;
  if (d == 0)
    return;
  const auto v = viewport_.getViewArea().toFloat();
  // Both widths are divisors below, so an empty viewport has to leave here.
  if (v.getWidth() <= 0.0f || viewport_.getWidth() <= 0)
    return;
  const float f =
      std::clamp(v.getX() / v.getWidth() + static_cast<float>(step) / static_cast<float>(viewport_.getWidth()), 0.0f,
                 1.0f);
  viewport_.setViewPosition(static_cast<int>(f * v.getWidth()), 0);
}

void QELAdvancedViewComponent::mouseUp(const juce::MouseEvent&) {}
