// The application hooks' default bodies: the plug-in has no audio settings dialog and no window of
// its own to close. The standalone program links its own bodies, which take precedence.

#include "editor/VelorProcessorEditor.h"

[[gnu::weak]] void QELOpenAudioSettingsDialog(std::function<void(int)>) {}

[[gnu::weak]] void QELCloseWindow() {}
