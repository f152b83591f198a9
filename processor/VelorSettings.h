#pragma once
// Where the processor settings file lives: "VelorV.xml" in the folder "Velor V" of the user's
// configuration folder ($XDG_CONFIG_HOME when it is an absolute path, otherwise ~/.config). Both
// deliverables share the file. Tests point XDG_CONFIG_HOME at a temporary folder.

#include <juce_core/juce_core.h>

juce::File VelorSettingsFolder();
