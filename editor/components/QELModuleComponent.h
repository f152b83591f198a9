/*
 * Splits the work between the panel, which knows the slot and its controls, and a title bar, which
 * takes the mouse for the menu, focus and reorder drags and hands the decisions back to its owner.
 * A panel can be created early, but it has no controls before its first whole-module update and no
 * orientation before setContainer. State runs one way: the update settles empty_, updateTitlebar
 * derives movable_ and dimmed_ from it, and painting and dragging read those.
 */
#pragma once
// The panel of one module slot in the advanced view: a 20-pixel title bar and, below it, one control
// and one label per parameter of the module the slot holds, on a grid of the catalogue's display
// positions (mapping slots have a fixed layout). It rebuilds only when the slot's module kind (or a
// mapping's source) changes, and is the drop target of reorder drags within its section.

#include "editor/QELEditorInterfaces.h"
#include "editor/components/QELParamComponent.h"
#include "editor/components/QELTextButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>

class QELModuleComponent : public juce::Component, public juce::DragAndDropTarget {
public:
  // Mapping panels: a small dot lit by the mapping's live output level.
  class TitlebarActivityIndicator : public juce::Component {
  public:
    TitlebarActivityIndicator();
    void setFocused(bool focused);
    void paint(juce::Graphics& g) override;

    // The last level drawn, between -1 and 1. The panel writes it directly and then repaints the
    // dot.
    float level = 0.0f;

  private:
    bool focused_ = false;
  };

  class Titlebar : public juce::Component {
  public:
    // A button with an icon glyph; the title bar's monitor button (hold to listen).
    class IconPushButton : public juce::Component {
    public:
      explicit IconPushButton(QELEditor& editor);
      // A button let go of by being disabled, hidden or destroyed while held still releases.
      ~IconPushButton() override;

      void setHelp(const juce::String& title, const juce::String& help);
      void setFocused(bool focused);
      bool isPressed() const { return pressed_; }
      const juce::String& helpTitle() const { return helpTitle_; }
      const juce::String& helpText() const { return helpText_; }

      void paint(juce::Graphics& g) override;
      void mouseEnter(const juce::MouseEvent& event) override;
      void mouseExit(const juce::MouseEvent& event) override;
      void mouseDown(const juce::MouseEvent& event) override;
      void mouseDrag(const juce::MouseEvent& event) override;
      void mouseUp(const juce::MouseEvent& event) override;
      void enablementChanged() override;
      void visibilityChanged() override;
      void lookAndFeelChanged() override;

      // Either may be left empty. onRelease runs at most once for a press and possibly from the
      // destructor, so whatever it uses has to live longer than the button.
      std::function<void()> onPress, onRelease;
      juce::juce_wchar icon = 0xF005;

    private:
      void release();

      QELEditor& editor_;
      juce::String helpTitle_, helpText_;
      bool pressed_ = false;
      bool hover_ = false;
      bool focused_ = false;
    };

    explicit Titlebar(QELModuleComponent& owner);

    void setMonitorPoint(synth_dsp_monitor_point_t point);
    void setTexts(const juce::String& title, const juce::String& subtitle, const juce::String& helpTitle,
                  const juce::String& helpText);
    const juce::String& title() const { return title_; }
    const juce::String& subtitle() const { return subtitle_; }
    const juce::String& helpTitle() const { return helpTitle_; }
    const juce::String& helpText() const { return helpText_; }
    synth_dsp_monitor_point_t monitorPoint() const { return monitorPoint_; }
    IconPushButton& monitorButton() { return monitorButton_; }
    TitlebarActivityIndicator& activityIndicator() { return activityIndicator_; }

    void resized() override;
    void paint(juce::Graphics& g) override;
    void mouseEnter(const juce::MouseEvent& event) override;
    void mouseExit(const juce::MouseEvent& event) override;
    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;

  private:
    QELModuleComponent& owner_;
    TitlebarActivityIndicator activityIndicator_;
    IconPushButton monitorButton_;
    juce::String title_, subtitle_, helpTitle_, helpText_;
    // The press handler reads this at the moment of the press, so a later change of point needs no
    // new handler.
    synth_dsp_monitor_point_t monitorPoint_ = synth_dsp_monitor_none;
  };

  QELModuleComponent(QELEditor& editor, metapatch_module_coords_t coords);
  ~QELModuleComponent() override;

  void setContainer(QELModuleComponentContainer* container);
  // The flat slot's change code (never 32); true when the contents were rebuilt (new size).
  virtual bool moduleDidUpdate(patch_update_module_t code, QELTextButton* shortcutButton);
  virtual void focusDidChange(bool focused);
  virtual void clearFeedback();
  virtual void updateFeedbackWithSnapshot(const patch_snapshot_t& snapshot);

  bool isInterestedInDragSource(const SourceDetails& details) override;
  void itemDragEnter(const SourceDetails& details) override;
  void itemDragMove(const SourceDetails& details) override;
  void itemDragExit(const SourceDetails& details) override;
  void itemDropped(const SourceDetails& details) override;

  // Runs after a rebuild but not when only values change, so an override should depend on nothing
  // but the slot's kind.
  virtual void updateTitlebar();
  virtual void updateShortcutButton(QELTextButton* button);

  metapatch_module_coords_t coords() const { return coords_; }
  Titlebar& titlebar() { return titlebar_; }
  QELParamComponent* controlAt(int index) const;
  int controlCount() const { return controls_.size(); }
  // Counts labels only; a control without a label, like two of those in a mapping panel, makes
  // this smaller than controlCount().
  int labelCount() const { return labels_.size(); }
  bool isFocused() const { return focused_; }
  bool isDimmed() const { return dimmed_; }
  bool isMovable() const { return movable_; }
  bool isDragOver() const { return dragOver_; }
  bool isDropBefore() const { return dropBefore_; }
  bool isDragging() const { return dragging_; }

  void showModulePopupMenu(const juce::MouseEvent& event, bool modulePresent);
  // True just for the event that starts a reorder drag, not for those that follow it.
  bool titlebarMouseDrag(const juce::MouseEvent& event);

  void paint(juce::Graphics& g) override;
  void paintOverChildren(juce::Graphics& g) override;
  void resized() override;
  void mouseDown(const juce::MouseEvent& event) override;
  void mouseDrag(const juce::MouseEvent& event) override;
  void mouseUp(const juce::MouseEvent& event) override;

private:
  friend class Titlebar;

  const metapatch_module_t* module() const;
  uint8_t* slotBytes() const;
  void clearContents();
  void rebuildContents();
  void buildAndLayoutGenericContents();
  void buildAndLayoutMappingContents();
  QELParamComponent* makeGenericParamComponent(const metapatch_param_t& param, uint8_t index);
  QELLabelComponent* makeGenericLabelComponent(const metapatch_param_t& param);
  void addParamComponent(QELParamComponent* control, uint8_t index);
  void addPassiveComponent(juce::Component* component);
  bool computeDropBefore(juce::Point<int> position) const;
  // The last three arguments are the values found when the menu was opened, not when it closed.
  void moduleMenuDidClose(int result, bool valueSourcePart, uint8_t valueSource, uint64_t freeSlot);
  void resetModule();

  // Must stay ahead of titlebar_: members are initialised in the order of declaration, and the
  // Titlebar constructor reads editor_ from the unfinished panel.
  QELEditor& editor_;
  Titlebar titlebar_;
  // These two arrays own the child components, and clearContents deletes them by clearing the
  // arrays.
  juce::OwnedArray<QELParamComponent> controls_;
  juce::OwnedArray<juce::Component> labels_;
  // Lookup by parameter number without ownership. An entry is null where there is no control, and
  // two entries may point to the same one.
  std::array<QELParamComponent*, 32> controlByIndex_{};
  QELModuleComponentContainer* container_ = nullptr;
  // Fixed for the life of the panel; what moves between slots is the module data.
  const metapatch_module_coords_t coords_;
  bool focused_ = false;
  bool dragOver_ = false;
  // Has a meaning only while dragOver_ is true.
  bool dropBefore_ = false;
  // Both are recomputed by updateTitlebar and keep their old values if it finds no module.
  bool movable_ = false;
  bool dimmed_ = false;
  // Set when the reorder drag starts and cleared when the title bar gets the mouse-up.
  bool dragging_ = false;
  // True in sections where parameter 0 chooses the module type, and 0 there means an empty slot.
  const bool typed_;
  bool empty_ = false;
  // Forces the first build, which sections without a changing kind would otherwise never get.
  bool needsRebuild_ = true;
  int paramCount_ = 0;
  // Starts at a value other than 0, so the first update of an empty slot registers as a change and
  // sets empty_. The module menu also reads 255 as not known yet.
  uint8_t cachedKind_ = 255;
};
