#pragma once
// A framework timer that calls a stored callback on every tick. It never stops itself: one-shot
// users stop it from the callback.

#include <juce_events/juce_events.h>

#include <functional>
#include <utility>

class QELTimer : public juce::Timer {
public:
  QELTimer() = default;
  explicit QELTimer(std::function<void()> callback) : callback_(std::move(callback)) {}
  ~QELTimer() override {
    callback_ = nullptr;
    stopTimer();
  }

  void setCallback(std::function<void()> callback) { callback_ = std::move(callback); }

  void timerCallback() override {
    if (callback_)
      callback_();
  }

private:
  std::function<void()> callback_;

  JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QELTimer)
};
