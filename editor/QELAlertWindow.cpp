#include "editor/QELAlertWindow.h"

#include "editor/QELOverlay.h"

#include <memory>

QELAlertWindow::QELAlertWindow(const juce::String& title, const juce::String& message,
                               juce::Component* associatedComponent)
    : juce::AlertWindow(title, message, juce::MessageBoxIconType::NoIcon, associatedComponent) {
  if (associatedComponent != nullptr)
    setLookAndFeel(&associatedComponent->getLookAndFeel());
  setOpaque(false);
}

QELAlertWindow::QELAlertWindow(juce::Component* associatedComponent) : QELAlertWindow({}, {}, associatedComponent) {}

QELAlertWindow::~QELAlertWindow() {
  // Last added first, then the framework's part. Each leaves the framework's lists before it is
  // deleted: the layout that the look-and-feel change below runs would reach it otherwise.
  for (int i = owned_.size(); --i >= 0;) {
    juce::Component* component = owned_[i];
    for (int k = getNumCustomComponents(); --k >= 0;)
      if (getCustomComponent(k) == component)
        removeCustomComponent(k);
    removeChildComponent(component);
    owned_.remove(i);
  }
  setLookAndFeel(nullptr);
}

void QELAlertWindow::addOwnedCustomComponent(juce::Component* component) {
  owned_.add(component);
  addCustomComponent(component);
}

void QELAlertWindow::addOwnedAndMakeVisible(juce::Component* component) {
  owned_.add(component);
  addAndMakeVisible(component);
}

void QELAlertWindow::inputAttemptWhenModal() {
  exitModalState(0);
}

QELAlertWindow* QELMakeNumberPrompt(juce::Component& editor, const juce::String& title, const juce::String& fieldName,
                                    const juce::String& initialText, const juce::String& label, int maxDigits) {
  auto* window = new QELAlertWindow(title, {}, &editor);
  window->addTextEditor(fieldName, initialText, label);
  juce::TextEditor* field = window->getTextEditor(fieldName);
  field->setInputRestrictions(maxDigits, "0123456789");
  window->addButton("OK", 1, juce::KeyPress(juce::KeyPress::returnKey));
  window->addButton("Cancel", 0, juce::KeyPress(juce::KeyPress::escapeKey));
  juce::MessageManager::callAsync([safe = juce::Component::SafePointer<juce::TextEditor>(field)] {
    if (safe != nullptr)
      safe->grabKeyboardFocus();
  });
  return window;
}

namespace {

bool runsStandalone() {
  return juce::JUCEApplicationBase::createInstance != nullptr;
}

// The framework's own chooser dialog, shown where the system has no native one, is a window of its
// own (its chooser has no parent component). It stays above the disabled editor as the alert
// windows do, sits in the editor's middle, paints opaquely in the editor's look and has the keys.
void raiseAboveEditor(juce::FileChooserDialogBox& box, juce::Component& editor) {
  box.setLookAndFeel(&editor.getLookAndFeel());
  box.setBackgroundColour(editor.findColour(juce::ResizableWindow::backgroundColourId));
  box.setAlwaysOnTop(!runsStandalone());
  box.centreAroundComponent(&editor, box.getWidth(), box.getHeight());
  box.toFront(true);
}

// The component of the editor that has the keys now, or the editor itself.
juce::Component::SafePointer<juce::Component> keyHolder(juce::Component& editor) {
  juce::Component* focused = juce::Component::getCurrentlyFocusedComponent();
  return focused != nullptr && editor.isParentOf(focused) ? focused : &editor;
}

// The closed window had the keys, and nothing gives them back to the program by itself: without a
// window manager they go to the screen's root, and a window manager may hand them to no window when
// it sees the dialog go. Once the dialog is gone (a posted call runs after it has been deleted), the
// editor's window asks to be the active one, a request the window manager answers after it has
// dealt with the dialog's end, and the keys go back where they were. Nothing happens while another
// window of the editor is up.
void giveKeysBack(juce::Component::SafePointer<juce::Component> editor,
                  juce::Component::SafePointer<juce::Component> holder) {
  juce::MessageManager::callAsync([editor, holder] {
    if (editor == nullptr || !editor->isShowing() || !editor->isEnabled())
      return;
    if (auto* peer = editor->getPeer())
      peer->toFront(true);
    if (holder != nullptr && holder->isShowing() && holder->isEnabled() && holder->getWantsKeyboardFocus())
      holder->grabKeyboardFocus();
    else
      editor->grabKeyboardFocus();
  });
}

} // namespace

QELModalPresenter::QELModalPresenter(juce::Component& editor, QELOverlay& overlay)
    : editor_(editor), overlay_(overlay) {}

void QELModalPresenter::showModalAboveOverlay(QELAlertWindow* window, AlertResult result) {
  std::unique_ptr<QELAlertWindow> owned(window);
  const auto holder = keyHolder(editor_);
  editor_.setEnabled(false);
  overlay_.show();
  owned->setAlwaysOnTop(!runsStandalone());
  juce::Component::SafePointer<juce::Component> editor(&editor_);
  QELOverlay* overlay = &overlay_;
  auto* shown = owned.get();
  shown->enterModalState(true, juce::ModalCallbackFunction::create(
                                   [window = std::shared_ptr<QELAlertWindow>(std::move(owned)), editor, holder,
                                    overlay, result = std::move(result)](int r) {
                                     // The editor may have closed while the window was up.
                                     if (editor == nullptr)
                                       return;
                                     editor->setEnabled(true);
                                     giveKeysBack(editor, holder);
                                     if (result)
                                       result(*window, r);
                                     overlay->hide();
                                   }),
                         false);
}

void QELModalPresenter::showModalAboveOverlay(juce::FileChooser* chooser, int flags, ChooserResult result,
                                              juce::FilePreviewComponent* preview) {
  const auto holder = keyHolder(editor_);
  editor_.setEnabled(false);
  overlay_.show();
  juce::Component::SafePointer<juce::Component> editor(&editor_);
  QELOverlay* overlay = &overlay_;
  auto* modal = juce::ModalComponentManager::getInstance();
  const int modalBefore = modal->getNumModalComponents();
  chooser->launchAsync(flags,
                       [editor, holder, overlay, result = std::move(result)](const juce::FileChooser& done) {
                         std::unique_ptr<const juce::FileChooser> owned(&done);
                         if (editor == nullptr)
                           return;
                         editor->setEnabled(true);
                         overlay->hide();
                         giveKeysBack(editor, holder);
                         if (result)
                           result(done);
                       },
                       preview);
  // A native dialog runs outside the program; the framework's own is modal by now.
  if (modal->getNumModalComponents() > modalBefore)
    if (auto* box = dynamic_cast<juce::FileChooserDialogBox*>(modal->getModalComponent(0)))
      raiseAboveEditor(*box, editor_);
}

void QELModalPresenter::showModalAboveOverlay(const juce::String& title, const juce::String& message) {
  juce::Component::SafePointer<juce::Component> editor(&editor_);
  QELModalPresenter* self = this;
  juce::MessageManager::callAsync([editor, self, title, message] {
    if (editor == nullptr)
      return;
    auto* window = new QELAlertWindow(title, message, editor.getComponent());
    window->addButton("OK", 1, juce::KeyPress(juce::KeyPress::returnKey));
    self->showModalAboveOverlay(window, nullptr);
  });
}
