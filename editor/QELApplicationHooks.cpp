// The application hooks' default bodies: the plug-in has no audio settings dialog and no window of
// its own to close. The standalone program links its own bodies, which take precedence.

#include "editor/VelorProcessorEditor.h"

// No dialog to show: it counts as closed at once, so that a caller's overlay never stays up.
[[gnu::weak]] void QELOpenAudioSettingsDialog(std::function<void(int)> onClose) {
  if (onClose)
    onClose(0);
}

[[gnu::weak]] void QELCloseWindow() {}
