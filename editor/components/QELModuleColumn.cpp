/*
 * Stacks module panels along one axis inside a viewport, under an optional title and a row of
 * buttons with one button per panel. A button's click asks the editor for the focus, and
 * moduleDidFocus then marks the panel and its button and scrolls the panel into view. Panels and
 * buttons share their index, so both lists must grow together, as addModule makes them do. Mouse
 * events from the contents or from a panel scroll the column along its own axis and then go on to
 * the parent, if the column was built to pass them.
 */
#include "editor/components/QELModuleColumn.h"

#include "editor/QELColourScheme.h"
#include "editor/QELFonts.h"
#include "editor/QELText.h"

#include <algorithm>
#include <cmath>

namespace {

// Used by both resized and paint, so that the title is drawn in the strip the layout leaves free
// for it.
constexpr int headerHeight = 24;
constexpr int buttonRowHeight = 20;

} // namespace

// --- Scroll bar, viewport, contents ---

void QELModuleColumnComponent::ColumnScrollBar::mouseWheelMove(const juce::MouseEvent& event,
                                                               const juce::MouseWheelDetails& wheel) {
  if (!isEnabled())
    return;
  // A vertical bar has no use for a mostly sideways wheel, so its parent gets the event, in the
  // parent's own coordinates.
  if (isVertical() && std::abs(wheel.deltaX) > std::abs(wheel.deltaY)) {
    if (auto* parent = getParentComponent())
      parent->mouseWheelMove(event.getEventRelativeTo(parent), wheel);
    return;
  }
  juce::ScrollBar::mouseWheelMove(event, wheel);
}

QELModuleColumnComponent::ColumnViewport::ColumnViewport(QELModuleColumnComponent& column, bool horizontal)
    : column_(column), horizontal_(horizontal) {}

juce::ScrollBar* QELModuleColumnComponent::ColumnViewport::createScrollBarComponent(bool vertical) {
  return new ColumnScrollBar(vertical);
}

void QELModuleColumnComponent::ColumnViewport::paint(juce::Graphics& g) {
  g.fillAll(findColour(backgroundColourId));
}

void QELModuleColumnComponent::ColumnViewport::mouseDown(const juce::MouseEvent& event) {
  column_.mouseDown(event.getEventRelativeTo(&column_));
}

void QELModuleColumnComponent::ColumnViewport::mouseDrag(const juce::MouseEvent& event) {
  column_.mouseDrag(event.getEventRelativeTo(&column_));
}

void QELModuleColumnComponent::ColumnViewport::mouseUp(const juce::MouseEvent& event) {
  column_.mouseUp(event.getEventRelativeTo(&column_));
}

void QELModuleColumnComponent::ColumnViewport::mouseWheelMove(const juce::MouseEvent& event,
                                                              const juce::MouseWheelDetails& wheel) {
  if (!isEnabled())
    return;
  // A sideways wheel over a vertical column scrolls the view the column sits in.
  if (!horizontal_ && std::abs(wheel.deltaX) > std::abs(wheel.deltaY)) {
    column_.mouseWheelMove(event.getEventRelativeTo(&column_), wheel);
    return;
  }
  juce::Viewport::mouseWheelMove(event, wheel);
}

QELModuleColumnComponent::ColumnViewportContents::ColumnViewportContents(QELModuleColumnComponent& column)
    : column_(column) {}

void QELModuleColumnComponent::ColumnViewportContents::paint(juce::Graphics& g) {
  g.fillAll(findColour(backgroundColourId));
}

void QELModuleColumnComponent::ColumnViewportContents::mouseDown(const juce::MouseEvent& event) {
  // Must come before any drag: the steps are differences from the last distances, and those of the
  // previous drag would make the first step jump.
  resetDragDistances();
  column_.mouseDown(event.getEventRelativeTo(&column_));
}

void QELModuleColumnComponent::ColumnViewportContents::mouseDrag(const juce::MouseEvent& event) {
  const int dx = event.getDistanceFromDragStartX(), dy = event.getDistanceFromDragStartY();
  // JUCE reports distances from the press; the step since the last event is what scrolls and what
  // decides the direction.
  const int ddx = dx - lastDx_, ddy = dy - lastDy_;
  lastDx_ = dx;
  lastDy_ = dy;
  auto& viewport = column_.viewport_;
  const auto v = viewport.getViewArea().toFloat();
  if (column_.horizontal_ && std::abs(ddx) > std::abs(ddy) && v.getWidth() > 0.0f) {
    // The position is worked out in view widths and the step is subtracted, so the contents follow
    // the pointer: at x = 100 with both widths 400, a step of -25 gives 0.25 + 0.0625 = 0.3125, so
    // x = 125. The maximum with 0 stops it at the start.
    const float f = v.getX() / v.getWidth() - static_cast<float>(ddx) / static_cast<float>(viewport.getWidth());
    viewport.setViewPosition(static_cast<int>(std::max(0.0f, f) * v.getWidth()), 0);
  } else if (!column_.horizontal_ && std::abs(ddy) > std::abs(ddx) && v.getHeight() > 0.0f) {
    const float f = v.getY() / v.getHeight() - static_cast<float>(ddy) / static_cast<float>(viewport.getHeight());
    viewport.setViewPosition(0, static_cast<int>(std::max(0.0f, f) * v.getHeight()));
  }
  // Passed on whether or not the column scrolled, so that a view around it can use the movement
  // across the column's axis.
  column_.mouseDrag(event.getEventRelativeTo(&column_));
}

void QELModuleColumnComponent::ColumnViewportContents::mouseUp(const juce::MouseEvent& event) {
  column_.mouseUp(event.getEventRelativeTo(&column_));
}

// --- Column ---

QELModuleColumnComponent::QELModuleColumnComponent(QELEditor& editor, const char* title, bool horizontal,
                                                   bool passMouseToParent)
    : editor_(editor), viewport_(*this, horizontal), contents_(*this), title_(QELText(title)),
      horizontal_(horizontal), passMouseToParent_(passMouseToParent) {
  setOpaque(true);
  setInterceptsMouseClicks(true, true);
  // The contents are a member of the column, so the viewport must not delete them.
  viewport_.setViewedComponent(&contents_, false);
  // A bar is allowed along the stacking axis only; across it the panels are fitted to the
  // viewport.
  viewport_.setScrollBarsShown(!horizontal, horizontal, false, false);
  addAndMakeVisible(viewport_);
}

QELModuleColumnComponent::~QELModuleColumnComponent() {
  // A panel that outlived the column would otherwise go on calling a destroyed listener.
  for (auto* p : panels_)
    p->removeComponentListener(this);
}

void QELModuleColumnComponent::addModule(QELModuleComponent* panel) {
  panel->setContainer(this);
  panel->addComponentListener(this);
  panels_.add(panel);
  contents_.addAndMakeVisible(panel);

  auto* button = new QELTextButton(editor_);
  const auto coords = panel->coords();
  // The coordinates are captured by value, so the button does not depend on the panel's pointer.
  button->onClick = [this, coords] { editor_.focusOnModule(coords); };
  // Slots are numbered 32 to a section: section 1, slot 3 is entry 35, which leads to the module
  // list that names the button.
  const auto& list = metapatch.module_list_values[metapatch.destination_number[coords.section * 32 + coords.slot]];
  // Modulator and mapping slots are labelled by number, counted from 1; the other sections use the
  // short name of their list.
  const auto text = coords.section == patch_section_mod || coords.section == patch_section_mappings
                        ? juce::String(coords.slot + 1)
                        : QELText(list.short_name);
  button->setText(text);
  button->setTitle(text); // what accessibility clients read

  button->setHelp(QELText(list.name), QELText(list.description));
  buttons_.add(button);
  addAndMakeVisible(button);
  resized();
}

void QELModuleColumnComponent::patchDidUpdate(const patch_update_t& update) {
  for (int i = 0; i < panels_.size(); ++i) {
    const auto c = panels_[i]->coords();
    const auto code = update.code[metapatch.flat_index[c.section * 32 + c.slot]];
    if (code == patch_update_unchanged)
      continue;
    // The panel also gets its button, to update along with itself, and returns true when the
    // column has to be laid out again.
    if (panels_[i]->moduleDidUpdate(code, buttons_[i]))
      resized();
  }
}

void QELModuleColumnComponent::moduleDidFocus(metapatch_module_coords_t coords) {
  for (int i = 0; i < panels_.size(); ++i) {
    const auto c = panels_[i]->coords();
    const bool active = c.section == coords.section && c.slot == coords.slot;
    // Panels without the focus are told as well, so that the one that had it before lets go of it.
    panels_[i]->focusDidChange(active);
    if (active)
      scrollToComponentVisible(panels_[i]);
    if (auto* button = buttons_[i])
      button->setActive(active);
  }
}

void QELModuleColumnComponent::clearFeedback() {
  for (auto* p : panels_)
    p->clearFeedback();
}

void QELModuleColumnComponent::updateFeedbackWithSnapshot(const patch_snapshot_t& snapshot) {
  for (auto* p : panels_)
    p->updateFeedbackWithSnapshot(snapshot);
}

void QELModuleColumnComponent::scrollToComponentVisible(juce::Component* component) {
  if (component == nullptr)
    return;
  const auto v = viewport_.getViewArea();
  const auto b = component->getBounds();
  if (v.contains(b))
    return;
  // The nearest place in the present view where the whole panel fits; the view then moves by the
  // difference. With the view at y = 100 and 300 high, a panel at 450 and 100 high belongs at 300,
  // so the view moves to 250 and ends at 550 with the panel. A panel larger than the view is
  // aligned at its start, as the maximum with 0 also keeps the clamp's limits in order.
  const int x = std::clamp(b.getX(), v.getX(), v.getX() + std::max(0, v.getWidth() - b.getWidth()));
  const int y = std::clamp(b.getY(), v.getY(), v.getY() + std::max(0, v.getHeight() - b.getHeight()));
  viewport_.setViewPosition(v.getX() + b.getX() - x, v.getY() + b.getY() - y);
}

void QELModuleColumnComponent::resized() {
  auto area = getLocalBounds();
  if (title_.isNotEmpty())
    area.removeFromTop(std::min(headerHeight, area.getHeight()));
  // One pixel at the bottom or right edge stays uncovered and shows the fill of paint as a
  // dividing line.
  if (horizontal_)
    area.setHeight(std::max(0, area.getHeight() - std::min(1, area.getHeight())));
  else
    area.setWidth(std::max(0, area.getWidth() - std::min(1, area.getWidth())));
  const auto row = area.removeFromTop(std::min(buttonRowHeight, area.getHeight())).toFloat();
  if (!buttons_.isEmpty()) {
    const float share = row.getWidth() / static_cast<float>(buttons_.size());
    float left = row.getX();
    for (auto* button : buttons_) {
      const float width = std::min(row.getRight() - left, share);
      const auto r = juce::Rectangle<float>(left, row.getY(), width, row.getHeight());
      // Both edges are rounded, not the width, so neighbours meet without gaps: three buttons in
      // 100 pixels get edges 0, 33, 67 and 100.
      const int x0 = static_cast<int>(std::nearbyint(r.getX())), x1 = static_cast<int>(std::nearbyint(r.getRight()));
      const int y0 = static_cast<int>(std::nearbyint(r.getY())), y1 = static_cast<int>(std::nearbyint(r.getBottom()));
      button->setBounds(x0, y0, x1 - x0, y1 - y0);
      left += width;
    }
  }
  viewport_.setBounds(area);
  resizeViewportContents();
}

void QELModuleColumnComponent::resizeViewportContents() {
  // Setting a panel's bounds calls this column back as its listener; the flag keeps that from
  // starting another layout inside this one.
  layingOut_ = true;
  auto r = viewport_.getLocalBounds();
  const int thickness = viewport_.getScrollBarThickness();
  if (viewport_.getVerticalScrollBar().isVisible())
    r.setWidth(r.getWidth() - std::min(r.getWidth(), thickness));
  if (viewport_.getHorizontalScrollBar().isVisible())
    r.setHeight(r.getHeight() - std::min(r.getHeight(), thickness));
  // The running offset along the axis, and at the end the length of the contents: panels 100 and
  // 60 high start at 0 and 100 and make 160. Each keeps its own size along the axis and is
  // stretched across it; hidden ones take no room.
  int s = 0;
  for (auto* p : panels_) {
    if (!p->isVisible())
      continue;
    if (horizontal_) {
      p->setBounds(s, r.getY(), p->getWidth(), r.getHeight());
      s += p->getWidth();
    } else {
      p->setBounds(r.getX(), s, r.getWidth(), p->getHeight());
      s += p->getHeight();
    }
  }
  if (horizontal_)
    contents_.setSize(s, r.getHeight());
  else
    contents_.setSize(r.getWidth(), s);
  layingOut_ = false;
}

void QELModuleColumnComponent::componentMovedOrResized(juce::Component&, bool, bool wasResized) {
  // A panel that changes its own size shifts those after it; a mere move changes no length and is
  // ignored.
  if (wasResized && !layingOut_)
    resizeViewportContents();
}

void QELModuleColumnComponent::componentVisibilityChanged(juce::Component&) {
  if (!layingOut_)
    resizeViewportContents();
}

void QELModuleColumnComponent::paint(juce::Graphics& g) {
  g.fillAll(findColour(accentColourId));
  if (title_.isEmpty())
    return;
  g.setColour(findColour(accentTextColourId));
  g.setFont(QELFont(16.0f, true, -0.04f));
  g.drawFittedText(title_, 3, 3, std::max(0, getWidth() - 6), std::max(0, std::min(getHeight(), headerHeight) - 6),
                   juce::Justification::centredLeft, 1);
}

void QELModuleColumnComponent::mouseDown(const juce::MouseEvent& event) {
  // The event is converted to the parent's coordinates, and a disabled column passes nothing on.
  if (isEnabled() && passMouseToParent_)
    if (auto* parent = getParentComponent())
      parent->mouseDown(event.getEventRelativeTo(parent));
}

void QELModuleColumnComponent::mouseDrag(const juce::MouseEvent& event) {
  if (isEnabled() && passMouseToParent_)
    if (auto* parent = getParentComponent())
      parent->mouseDrag(event.getEventRelativeTo(parent));
}

void QELModuleColumnComponent::mouseUp(const juce::MouseEvent& event) {
  if (isEnabled() && passMouseToParent_)
    if (auto* parent = getParentComponent())
      parent->mouseUp(event.getEventRelativeTo(parent));
}

void QELModuleColumnComponent::autoScrollFromModule(const juce::MouseEvent& event) {
  if (!isEnabled())
    return;
  const auto e = event.getEventRelativeTo(&viewport_);
  // Scrolls when the pointer is within 5 pixels of the viewport's edge, by at most 10 pixels a
  // call.
  viewport_.autoScroll(e.x, e.y, 5, 10);
}

void QELModuleColumnComponent::mouseDownFromModule(const juce::MouseEvent& event) {
  if (!isEnabled())
    return;
  // The panel's press did not go through the contents, so their drag distances are reset here.
  contents_.resetDragDistances();
  mouseDown(event.getEventRelativeTo(this));
}

void QELModuleColumnComponent::mouseDragFromModule(const juce::MouseEvent& event) {
  if (isEnabled())
    contents_.mouseDrag(event.getEventRelativeTo(&contents_));
}

void QELModuleColumnComponent::mouseUpFromModule(const juce::MouseEvent& event) {
  if (isEnabled())
    mouseUp(event.getEventRelativeTo(this));
}
