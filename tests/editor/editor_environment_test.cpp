// The editor's tests run on the framework's message thread with the settings file in a temporary
// folder, as the processor's do.

#include "tests/processor/proc_environment.h"

#include <gtest/gtest.h>

namespace {

testing::Environment* const environment = testing::AddGlobalTestEnvironment(new proc_test::ProcessorEnvironment);

TEST(EditorEnvironment, TestsRunOnTheMessageThread) {
  EXPECT_TRUE(juce::MessageManager::existsAndIsCurrentThread());
}

} // namespace
