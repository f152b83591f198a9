/*
 * Only composes a path and creates nothing on disk; a relative XDG_CONFIG_HOME is passed over, not
 * resolved against the working directory.
 */
#include "processor/VelorSettings.h"

juce::File VelorSettingsFolder() {
  const juce::String configHome = juce::SystemStats::getEnvironmentVariable("XDG_CONFIG_HOME", {});
  const juce::File base = juce::File::isAbsolutePath(configHome)
                              ? juce::File(configHome)
                              : juce::File::getSpecialLocation(juce::File::userHomeDirectory).getChildFile(".config");
  return base.getChildFile("Velor V");
}
