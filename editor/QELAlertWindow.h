#pragma once
// The editor's alert window: the framework's, in the editor's look, owning the custom components
// added to it; a click outside it while it is modal cancels it (result 0).

#include <juce_gui_basics/juce_gui_basics.h>

class QELAlertWindow : public juce::AlertWindow {
public:
  QELAlertWindow(const juce::String& title, const juce::String& message, juce::Component* associatedComponent);
  explicit QELAlertWindow(juce::Component* associatedComponent);
  ~QELAlertWindow() override;

  void addOwnedCustomComponent(juce::Component* component);
  void addOwnedAndMakeVisible(juce::Component* component);

  void inputAttemptWhenModal() override;

private:
  juce::OwnedArray<juce::Component> owned_;
};

// A window asking for one whole number: a text field named `fieldName` holding `initialText` that
// takes at most `maxDigits` digits, and the buttons "OK" (1, Return) and "Cancel" (0, Escape). The
// field takes the keyboard focus once the window is up.
QELAlertWindow* QELMakeNumberPrompt(juce::Component& editor, const juce::String& title, const juce::String& fieldName,
                                    const juce::String& initialText, const juce::String& label, int maxDigits);

// Shows the editor's modal windows above a blurred overlay of the editor: the editor is disabled
// and covered while the window is up. Callbacks never reach a destroyed editor.
class QELModalPresenter {
public:
  using AlertResult = std::function<void(QELAlertWindow&, int)>;
  using ChooserResult = std::function<void(const juce::FileChooser&)>;

  QELModalPresenter(juce::Component& editor, class QELOverlay& overlay);

  // Takes ownership of the window. The overlay is still shown while `result` runs.
  void showModalAboveOverlay(QELAlertWindow* window, AlertResult result);
  // Takes ownership of the chooser, made without a parent component: where the system has no
  // native dialog, the framework's own shows as a window above the editor, in its look. The
  // overlay is hidden before `result` runs.
  void showModalAboveOverlay(juce::FileChooser* chooser, int flags, ChooserResult result,
                             juce::FilePreviewComponent* preview);
  // A one-button message, shown asynchronously: callers may use it from another window's callback.
  void showModalAboveOverlay(const juce::String& title, const juce::String& message);

private:
  juce::Component& editor_;
  QELOverlay& overlay_;
};
