// The opener hands its target to xdg-open as one argument, never through a shell.

#include "editor/QELOpener.h"

#include <gtest/gtest.h>

namespace {

TEST(Opener, PassesTheTargetAsOneArgumentToXdgOpen) {
  std::vector<std::vector<std::string>> launched;
  bool starts = true;
  QELSetOpenerLauncher([&](const std::vector<std::string>& argv) {
    launched.push_back(argv);
    return starts;
  });
  const std::string address = "https://example.invalid/velorv/velorv-manual.pdf";
  const std::string hostile = "/tmp/a b; rm -rf ~ $(x) `y`.pdf";
  EXPECT_TRUE(QELOpenURL(address));
  EXPECT_TRUE(QELOpenURL(hostile));
  starts = false;
  EXPECT_FALSE(QELOpenURL(address));
  QELSetOpenerLauncher(nullptr);
  const std::vector<std::vector<std::string>> expected{
      {"xdg-open", address}, {"xdg-open", hostile}, {"xdg-open", address}};
  EXPECT_EQ(launched, expected);
}

// Harmless programs stand in for xdg-open: the result tells whether the program started.
TEST(Opener, SpawnReportsWhetherTheProgramStarted) {
  EXPECT_TRUE(QELSpawnProgram({"true"}));
  EXPECT_FALSE(QELSpawnProgram({"velor-no-such-program-on-path"}));
  EXPECT_FALSE(QELSpawnProgram({}));
}

} // namespace
