/*
 * Registers the shared environment for this test program and checks its effects: the message
 * thread and the temporary settings folder.
 */
#include "processor/VelorSettings.h"
#include "tests/processor/proc_environment.h"

#include <gtest/gtest.h>

namespace {

// Runs before main(), and GoogleTest takes ownership of the object.
testing::Environment* const environment = testing::AddGlobalTestEnvironment(new proc_test::ProcessorEnvironment);

TEST(ProcessorEnvironment, TestsRunOnTheMessageThread) {
  EXPECT_TRUE(juce::MessageManager::existsAndIsCurrentThread());
}

TEST(ProcessorEnvironment, SettingsFolderFollowsXdgConfigHome) {
  const juce::File config(juce::SystemStats::getEnvironmentVariable("XDG_CONFIG_HOME", {}));
  EXPECT_EQ(VelorSettingsFolder(), config.getChildFile("Velor V"));
  EXPECT_TRUE(VelorSettingsFolder().isAChildOf(juce::File::getSpecialLocation(juce::File::tempDirectory)));
}

} // namespace
