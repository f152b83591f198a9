// The editor's tests run on the framework's message thread with the settings file in a temporary
// folder, as the processor's do, on a virtual display.

#include "tests/processor/proc_environment.h"

#include <gtest/gtest.h>

#include <memory>

#include "tests/editor/virtual_display.h"

namespace {

class EditorEnvironment : public proc_test::ProcessorEnvironment {
public:
  void SetUp() override {
    atoms = std::make_unique<VirtualDisplayAtoms>();
    proc_test::ProcessorEnvironment::SetUp();
  }

  void TearDown() override {
    proc_test::ProcessorEnvironment::TearDown();
    atoms.reset();
  }

private:
  std::unique_ptr<VirtualDisplayAtoms> atoms;
};

testing::Environment* const environment = testing::AddGlobalTestEnvironment(new EditorEnvironment);

TEST(EditorEnvironment, TestsRunOnTheMessageThread) {
  EXPECT_TRUE(juce::MessageManager::existsAndIsCurrentThread());
}

} // namespace
