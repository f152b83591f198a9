// The editor's tests run on the framework's message thread with the settings file in a temporary
// folder, as the processor's do, on a virtual display.

#include "tests/processor/proc_environment.h"

#include <X11/Xlib.h>
#include <gtest/gtest.h>

namespace {

// A window manager creates the window-state atoms that the framework only looks up; the virtual
// display of the tests runs none, so they are created here before the framework opens the display.
// The connection stays open: the virtual server forgets its atoms when its last client leaves.
class EditorEnvironment : public proc_test::ProcessorEnvironment {
public:
  void SetUp() override {
    display = XOpenDisplay(nullptr);
    if (display != nullptr)
      for (const char* name : {"WM_PROTOCOLS", "WM_TAKE_FOCUS", "WM_DELETE_WINDOW", "_NET_WM_PING", "WM_CHANGE_STATE",
                               "WM_STATE", "_NET_WM_WINDOW_TYPE", "_NET_WM_STATE", "_NET_WM_STATE_HIDDEN"})
        XInternAtom(display, name, False);
    proc_test::ProcessorEnvironment::SetUp();
  }

  void TearDown() override {
    proc_test::ProcessorEnvironment::TearDown();
    if (display != nullptr)
      XCloseDisplay(display);
  }

private:
  Display* display = nullptr;
};

testing::Environment* const environment = testing::AddGlobalTestEnvironment(new EditorEnvironment);

TEST(EditorEnvironment, TestsRunOnTheMessageThread) {
  EXPECT_TRUE(juce::MessageManager::existsAndIsCurrentThread());
}

} // namespace
