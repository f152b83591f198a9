#pragma once
// Menu items and posted calls run after the code that built them has returned, by which time the
// component they act on may be gone (the host closed the editor while a menu was open).

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <utility>

// An action that runs `body` on `owner` while it still exists, and otherwise does nothing.
template <typename Owner>
std::function<void()> QELSafeAction(Owner& owner, std::function<void(Owner&)> body) {
  return [safe = juce::Component::SafePointer<Owner>(&owner), body = std::move(body)] {
    if (safe != nullptr)
      body(*safe);
  };
}
