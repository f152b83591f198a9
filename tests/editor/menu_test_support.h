#pragma once
// Reading and answering the editor's own menus, prompts and alerts in a test: items found by their
// text and chosen by running their actions, modal windows found on the modal stack and closed.

#include "editor/QELAlertWindow.h"
#include "tests/editor/editor_test_support.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace menu_test {

// The items of one level of a menu, separators as "---" and section headers as "# text".
inline std::vector<std::string> texts(const juce::PopupMenu& menu) {
  std::vector<std::string> all;
  for (juce::PopupMenu::MenuItemIterator it(menu); it.next();) {
    const auto& item = it.getItem();
    if (item.isSeparator)
      all.push_back("---");
    else
      all.push_back((item.isSectionHeader ? "# " : "") + item.text.toStdString());
  }
  return all;
}

// The item of one level of a menu with this text; fails the test when there is none.
inline const juce::PopupMenu::Item* item(const juce::PopupMenu& menu, const std::string& text) {
  for (juce::PopupMenu::MenuItemIterator it(menu); it.next();)
    if (it.getItem().text.toStdString() == text && !it.getItem().isSectionHeader)
      return &it.getItem();
  ADD_FAILURE() << "no item " << text;
  return nullptr;
}

inline const juce::PopupMenu& subMenu(const juce::PopupMenu& menu, const std::string& text) {
  static const juce::PopupMenu none;
  const auto* found = item(menu, text);
  return found != nullptr && found->subMenu != nullptr ? *found->subMenu : none;
}

// Chooses an item as the framework does: runs its action.
inline void choose(const juce::PopupMenu& menu, const std::string& text) {
  const auto* found = item(menu, text);
  ASSERT_NE(found, nullptr);
  ASSERT_TRUE(found->action) << text;
  found->action();
}

inline std::vector<std::string> tickedTexts(const juce::PopupMenu& menu) {
  std::vector<std::string> ticked;
  for (juce::PopupMenu::MenuItemIterator it(menu); it.next();)
    if (it.getItem().isTicked)
      ticked.push_back(it.getItem().text.toStdString());
  return ticked;
}

// The editor's modal window on top, after the posted calls have run; null when none is up.
inline QELAlertWindow* modalWindow() {
  editor_test::deliverPendingMessages();
  auto* modal = juce::ModalComponentManager::getInstance();
  return modal->getNumModalComponents() > 0 ? dynamic_cast<QELAlertWindow*>(modal->getModalComponent(0)) : nullptr;
}

inline void close(QELAlertWindow* window, int result) {
  window->exitModalState(result);
  editor_test::deliverPendingMessages();
}

struct Alert {
  std::string title, message;
};

// The alert showing now, closed; none when no window is up.
inline std::optional<Alert> takeAlert() {
  QELAlertWindow* window = modalWindow();
  if (window == nullptr)
    return {};
  const std::string title = window->getName().toStdString();
  // The window describes itself to assistive technology as "title. message".
  const std::string description = window->getDescription().toStdString();
  const std::string message = description.substr(std::min(description.size(), title.size() + 2));
  close(window, 0);
  return Alert{title, message};
}

// Types `text` into the prompt's field and presses OK (or Cancel).
inline void answer(const char* field, const juce::String& text, bool ok = true) {
  QELAlertWindow* window = modalWindow();
  ASSERT_NE(window, nullptr);
  ASSERT_NE(window->getTextEditor(field), nullptr);
  window->getTextEditor(field)->setText(text);
  close(window, ok ? 1 : 0);
}

} // namespace menu_test
