// The standalone program's bodies of the editor's two application hooks, inside the framework's
// standalone wrapper: they find its window, ask the window's plug-in holder for the audio/MIDI
// settings dialog, and close the window as its close button does. They replace the plug-in's
// empty defaults at link time.

#include "editor/VelorProcessorEditor.h"

#include <juce_audio_plugin_client/Standalone/juce_StandaloneFilterWindow.h>

namespace {

// The wrapper's main window: the first of the desktop's windows that is one.
juce::StandaloneFilterWindow* standaloneWindow() {
  if (juce::PluginHostType::getPluginLoadedAs() != juce::AudioProcessor::wrapperType_Standalone)
    return nullptr;
  auto& desktop = juce::Desktop::getInstance();
  for (int i = 0; i < desktop.getNumComponents(); ++i)
    if (auto* window = dynamic_cast<juce::StandaloneFilterWindow*>(desktop.getComponent(i)))
      return window;
  return nullptr;
}

} // namespace

// The holder launches its dialog modally without handing it out: the dialog is the modal window
// its launch added. Whenever no dialog comes up, `onClose` runs at once, so that the overlay the
// editor shows while the dialog is open never stays up.
void QELOpenAudioSettingsDialog(std::function<void(int)> onClose) {
  const auto closeAtOnce = [&onClose] {
    if (onClose)
      onClose(0);
  };
  auto* window = standaloneWindow();
  auto* holder = window != nullptr ? window->getPluginHolder() : nullptr;
  if (holder == nullptr) {
    closeAtOnce();
    return;
  }
  auto& modal = *juce::ModalComponentManager::getInstance();
  const int modalBefore = modal.getNumModalComponents();
  holder->showAudioSettingsDialog();
  auto* dialog = modal.getNumModalComponents() > modalBefore
                     ? dynamic_cast<juce::DialogWindow*>(modal.getModalComponent(0))
                     : nullptr;
  if (dialog == nullptr) {
    closeAtOnce();
    return;
  }
  if (onClose)
    modal.attachCallback(dialog, juce::ModalCallbackFunction::create(std::move(onClose)));
}

// As the window's close button: the holder saves the processor's state into the wrapper's
// settings ("filterState") and the program quits.
void QELCloseWindow() {
  if (auto* window = standaloneWindow())
    window->userTriedToCloseWindow();
}
