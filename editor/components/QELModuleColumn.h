/*
 * Stands between the editor and a set of module panels: update, focus and feedback calls come in
 * from above, while the panels call back through the container interface with background mouse
 * events and auto-scroll requests. A panel asks isHorizontal() both when it paints its edges and
 * when it decides on which side a drop lands. Since the column is also a DragAndDropContainer, a
 * title bar that searches its parents at the start of a reorder drag can find it.
 */
#pragma once
// A column of module panels: a titled header, a row of shortcut buttons (one per panel) and a
// viewport in which the panels are stacked (vertical) or side by side (horizontal, the mapping
// strip). It owns its panels, hands them updates, focus and feedback, scrolls to the focused one,
// scrolls by dragging on the panels' background and hosts the panels' reorder drags.

#include "editor/components/QELModuleComponent.h"
#include "editor/components/QELTextButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

class QELModuleColumnComponent : public juce::Component,
                                 public juce::ComponentListener,
                                 public QELModuleComponentContainer,
                                 public juce::DragAndDropContainer {
public:
  class ColumnScrollBar : public juce::ScrollBar {
  public:
    using juce::ScrollBar::ScrollBar;
    void mouseWheelMove(const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel) override;
  };

  class ColumnViewport : public juce::Viewport {
  public:
    ColumnViewport(QELModuleColumnComponent& column, bool horizontal);
    void paint(juce::Graphics& g) override;
    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;
    void mouseWheelMove(const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel) override;

  protected:
    // The Viewport constructor creates its scroll bars before this override is in place, so the
    // override takes effect only once recreateScrollbars() runs from the derived class.
    juce::ScrollBar* createScrollBarComponent(bool vertical) override;

  private:
    QELModuleColumnComponent& column_;
    const bool horizontal_;
  };

  class ColumnViewportContents : public juce::Component {
  public:
    explicit ColumnViewportContents(QELModuleColumnComponent& column);
    void paint(juce::Graphics& g) override;
    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;
    // Puts both stored distances back to zero, the state a new contents component starts in.
    void resetDragDistances() { lastDx_ = lastDy_ = 0; }

  private:
    QELModuleColumnComponent& column_;
    int lastDx_ = 0;
    int lastDy_ = 0;
  };

  QELModuleColumnComponent(QELEditor& editor, const char* title, bool horizontal, bool passMouseToParent);
  ~QELModuleColumnComponent() override;

  void addModule(QELModuleComponent* panel);
  void patchDidUpdate(const patch_update_t& update);
  void moduleDidFocus(metapatch_module_coords_t coords);
  void clearFeedback();
  void updateFeedbackWithSnapshot(const patch_snapshot_t& snapshot);
  void scrollToComponentVisible(juce::Component* component);
  void resizeViewportContents();

  int panelCount() const { return panels_.size(); }
  // An index outside the array gives null, because OwnedArray checks its bounds here; the same
  // holds for shortcutButton().
  QELModuleComponent* panel(int i) const { return panels_[i]; }
  QELTextButton* shortcutButton(int i) const { return buttons_[i]; }
  juce::Viewport& viewport() { return viewport_; }
  juce::Component& contents() { return contents_; }

  void componentMovedOrResized(juce::Component& component, bool wasMoved, bool wasResized) override;
  void componentVisibilityChanged(juce::Component& component) override;
  bool isHorizontal() const override { return horizontal_; }
  // Called for the drag events that follow the start of a reorder drag, with the position relative
  // to the dragged panel.
  void autoScrollFromModule(const juce::MouseEvent& event) override;
  // These three take presses on a panel's background in the panel's own coordinates. A press on
  // the title bar of a panel that can't be moved arrives here too.
  void mouseDownFromModule(const juce::MouseEvent& event) override;
  void mouseDragFromModule(const juce::MouseEvent& event) override;
  void mouseUpFromModule(const juce::MouseEvent& event) override;

  void resized() override;
  void paint(juce::Graphics& g) override;
  void mouseDown(const juce::MouseEvent& event) override;
  void mouseDrag(const juce::MouseEvent& event) override;
  void mouseUp(const juce::MouseEvent& event) override;

private:
  QELEditor& editor_;
  ColumnViewport viewport_;
  ColumnViewportContents contents_;
  // Declared after the viewport and its contents, so buttons and panels are destroyed while those
  // two still exist.
  juce::OwnedArray<QELTextButton> buttons_;
  juce::OwnedArray<QELModuleComponent> panels_;
  const juce::String title_;
  const bool horizontal_;
  const bool passMouseToParent_;
  bool layingOut_ = false;
};
