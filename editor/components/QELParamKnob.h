#pragma once
// The rotary control of continuous parameters: dragged vertically, with a value bubble, a second
// pointer for the value the engine uses after modulation, and a context menu that resets the value,
// adds mappings and jumps to existing ones. The macro knobs of the general section are also the
// modulation sources of their macros.

#include "editor/QELTimer.h"
#include "editor/components/QELParamComponent.h"

class QELParamKnob : public QELParamComponent, public juce::Timer {
public:
  // The value bubble next to the knob.
  class PopupDisplay : public juce::BubbleComponent {
  public:
    explicit PopupDisplay(QELParamKnob& owner);

    void setText(const juce::String& text) { text_ = text; }
    const juce::String& text() const { return text_; }

    void getContentSize(int& width, int& height) override;
    void paintContent(juce::Graphics& g, int width, int height) override;

  private:
    QELParamKnob& owner_;
    juce::Font font_;
    juce::String text_;
  };

  QELParamKnob(QELEditor& editor, metapatch_param_coords_t coords, const metapatch_param_t& param);
  // A knob destroyed mid-drag closes its host gesture and its undo coalescence.
  ~QELParamKnob() override;

  // The simple view's knobs: the bubble only above, no scale ticks, macros dimmed while unused.
  void setupForMatrixView();
  // A knob of a grid whose names lie below the knobs, as wide as its cell: the bubble points at the
  // dial from the side with more room, between two dials, and covers no name.
  void placeBubbleBesideDial();
  void update(uint8_t value, int paramIndex) override;
  void clearFeedback() override;
  void updateFeedbackWithSnapshot(const patch_snapshot_t& snapshot) override;
  void timerCallback() override;
  void updatePopupText();

  uint8_t value() const { return value_; }
  uint8_t liveValue() const { return liveValue_; }
  bool hasLiveValue() const { return hasLiveValue_; }
  bool isUsedByMapping() const { return usedByMapping_; }
  // Value source 28..41 of a macro knob, else 0.
  uint8_t valueSource() const { return valueSource_; }
  bool isBubbleVisible() const { return bubbleVisible_; }
  const PopupDisplay& bubble() const { return bubble_; }
  // The 350 ms delay before the bubble opens.
  QELTimer& hoverDelay() { return hoverDelay_; }

  void paint(juce::Graphics& g) override;
  void mouseEnter(const juce::MouseEvent& event) override;
  void mouseExit(const juce::MouseEvent& event) override;
  void mouseDown(const juce::MouseEvent& event) override;
  void mouseDrag(const juce::MouseEvent& event) override;
  void mouseUp(const juce::MouseEvent& event) override;

  // The simple view's Morph knob: the value arc shades toward the complement as the value grows.
  bool morphStyle = false;

private:
  void openBubble();
  void closeBubble();
  void startRepaintThrottle();
  // The dial's square: the knob's bounds less 3 pixels all round, as wide as the shorter side, centred.
  juce::Rectangle<float> dialArea() const;
  void showKnobContextMenu(const juce::MouseEvent& event);
  void contextMenuDidClose(int result, uint8_t freeSlot);
  const metapatch_param_t* currentParamRecord() const;

  PopupDisplay bubble_;
  QELTimer hoverDelay_;
  uint8_t value_ = 0;
  uint8_t liveValue_ = 0;
  float lastDragOffset_ = 0.0f;
  bool hasLiveValue_ = false;
  bool usedByMapping_ = false;
  bool dragging_ = false;
  bool moved_ = false;
  bool bubbleVisible_ = false;
  bool bipolar_ = false;
  uint8_t valueSource_ = 0;
  bool gestureOpen_ = false;
  bool matrixView_ = false;
  bool bubbleBesideDial_ = false;
};

// The value source a knob at these coordinates stands for: the macros of the two matrix slots of the
// general section give 28..41; anything else 0.
uint8_t QELParamKnobValueSource(metapatch_param_coords_t coords, const metapatch_param_t& param);
