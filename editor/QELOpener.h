#pragma once
// Opening a web address or a file with the desktop's default application: xdg-open, started with
// an argument vector and no shell, so no character of the target is ever interpreted.

#include <juce_core/juce_core.h>

#include <functional>
#include <string>
#include <vector>

// Starts a program from its argument vector (argv[0] looked up in PATH); true when it started.
using QELOpenerLauncher = std::function<bool(const std::vector<std::string>& argv)>;

// Asks xdg-open to open the address or file; true when the opener started.
bool QELOpenURL(const juce::String& target);

// The launcher QELOpenURL uses; an empty one restores QELSpawnProgram. Tests put a fake here.
void QELSetOpenerLauncher(QELOpenerLauncher launcher);

// posix_spawnp of argv without a shell, from the message thread; children that finished are reaped
// at the next call. True when the program started.
bool QELSpawnProgram(const std::vector<std::string>& argv);
