#pragma once
// The advanced view: every slot of the patch as a module panel, in four columns of fixed width
// (general, oscillators, effects, modulators) that scroll sideways, above the strip of the 32
// mapping panels.

#include "editor/QELEditorInterfaces.h"
#include "editor/components/QELModuleColumn.h"

#include <juce_gui_basics/juce_gui_basics.h>

class QELAdvancedViewComponent : public juce::Component, public QELEditorView, public juce::ComponentListener {
public:
  static constexpr int columnWidth = 264;
  static constexpr int mappingStripHeight = 146;

  // The viewport and its contents: filled with the background, handing their presses and drags
  // to the view, which scrolls sideways.
  template <class Base>
  class ViewPart : public Base {
  public:
    explicit ViewPart(QELAdvancedViewComponent& view) : view_(view) {}
    void paint(juce::Graphics& g) override;
    void mouseDown(const juce::MouseEvent& event) override { view_.mouseDown(event); }
    void mouseDrag(const juce::MouseEvent& event) override { view_.mouseDrag(event); }
    void mouseUp(const juce::MouseEvent& event) override { view_.mouseUp(event); }

  private:
    QELAdvancedViewComponent& view_;
  };
  using AdvancedViewViewport = ViewPart<juce::Viewport>;
  using AdvancedViewViewportContents = ViewPart<juce::Component>;

  explicit QELAdvancedViewComponent(QELEditor& editor);

  void componentMovedOrResized(juce::Component& component, bool wasMoved, bool wasResized) override;
  void componentVisibilityChanged(juce::Component& component) override;
  void updateFeedbackWithSnapshot(const patch_snapshot_t& snapshot) override;
  void clearFeedback() override;
  void patchDidUpdate(const patch_update_t& update) override;
  void moduleDidFocus(metapatch_module_coords_t coords) override;

  // Columns 0..3 (general, oscillators, effects, modulators).
  QELModuleColumnComponent& column(int i) { return *scrollingColumns_[i]; }
  QELModuleColumnComponent& mappingStrip() { return mappingStrip_; }
  juce::Viewport& viewport() { return viewport_; }

  void resized() override;
  void paint(juce::Graphics& g) override;
  void mouseDown(const juce::MouseEvent& event) override;
  void mouseDrag(const juce::MouseEvent& event) override;
  void mouseUp(const juce::MouseEvent& event) override;

private:
  void initColumns();
  void resizeViewportContents();

  QELEditor& editor_;
  AdvancedViewViewport viewport_;
  AdvancedViewViewportContents contents_;
  QELModuleColumnComponent generalColumn_;
  QELModuleColumnComponent oscillatorColumn_;
  QELModuleColumnComponent effectColumn_;
  QELModuleColumnComponent modulatorColumn_;
  QELModuleColumnComponent mappingStrip_;
  juce::Array<QELModuleColumnComponent*> scrollingColumns_;
  int lastDragDistance_ = 0;
  bool layingOut_ = false;
};
