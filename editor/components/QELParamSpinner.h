#pragma once
// An integer-range parameter: a boxed number with two arrows at its right end. The arrows step by
// one with an accelerating auto-repeat, a vertical drag sweeps the range, a double click or the
// context menu opens an in-place text field.

#include "editor/components/QELParamComponent.h"

class QELParamSpinner : public QELParamComponent, public juce::Timer {
public:
  // A text field that treats a press anywhere outside itself as a loss of focus. It listens to the
  // desktop's mouse events only while it has a parent, and always stops in its destructor.
  class FocusAwareTextEditor : public juce::TextEditor {
  public:
    ~FocusAwareTextEditor() override;
    void parentHierarchyChanged() override;
    void mouseDown(const juce::MouseEvent& event) override;
    // Fields of the process now listening to the desktop.
    static int listeningCount();

  private:
    void listenToDesktop(bool on);
    bool listening_ = false;
  };

  QELParamSpinner(QELEditor& editor, metapatch_param_coords_t coords, const metapatch_param_t& param);
  // A spinner destroyed while an arrow or a drag is held ends the gesture's coalescence.
  ~QELParamSpinner() override;

  void update(uint8_t value, int paramIndex) override;
  void updateValueText();
  void showTextEditor();
  bool keyPressed(const juce::KeyPress& key) override;
  void timerCallback() override;

  int value() const { return value_; }
  const juce::String& valueText() const { return valueText_; }
  bool isEditing() const { return editing_; }
  bool isPressed() const { return pressed_; }
  int dragDirection() const { return dragDirection_; }
  juce::Rectangle<float> box() const { return box_; }
  FocusAwareTextEditor& textField() { return textField_; }

  void paint(juce::Graphics& g) override;
  // The arrows show only while hovered: entering and leaving repaint.
  void mouseEnter(const juce::MouseEvent& event) override;
  void mouseExit(const juce::MouseEvent& event) override;
  void mouseDown(const juce::MouseEvent& event) override;
  void mouseDrag(const juce::MouseEvent& event) override;
  void mouseUp(const juce::MouseEvent& event) override;

private:
  // Holds `v` to the range and, when it differs, stores, pushes and shows it.
  void setValueAndPush(int v);
  void beginGesture();
  void closeTextEditor();

  juce::String valueText_;
  juce::Rectangle<float> box_;
  FocusAwareTextEditor textField_;
  int minimum_ = 0;
  int maximum_ = 10;
  int value_ = 0;
  int dragDirection_ = 0;
  int valueAtPress_ = 0;
  int repeatStep_ = 0;
  int repeatTicks_ = 0;
  bool pressed_ = false;
  bool gestureBegun_ = false;
  bool editing_ = false;
};
