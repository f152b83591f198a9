#pragma once
// The column of the bank's 200 patches at the editor's left edge: number on a swatch of the patch's
// colour, name, and an "EDIT" badge on the current patch. A click or the list's keys select a patch
// (a click on the current one keeps its edits), a right-click on the current one opens its menu,
// dragging the current row within the list moves the patch, and dragging it out of the window
// hands the operating system a patch file. Everything goes through the delegate; the list keeps no
// state but the drop row of a drag.

#include "editor/QELEditorInterfaces.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class QELBankComponent : public juce::Component, public juce::ListBoxModel, public juce::DragAndDropContainer {
public:
  static constexpr int bankSize = 200;

  explicit QELBankComponent(QELBankComponentDelegate& delegate);
  ~QELBankComponent() override;

  // Reloads the rows and selects the current patch's row, scrolled into view.
  void update();
  void scrollToSelectionVisible();
  juce::ListBox& listBox();

  int getNumRows() override;
  void paintListBoxItem(int row, juce::Graphics& g, int width, int height, bool selected) override;
  void listBoxItemClicked(int row, const juce::MouseEvent& event) override;
  juce::var getDragSourceDescription(const juce::SparseSet<int>& selectedRows) override;
  bool shouldDropFilesWhenDraggedExternally(const juce::DragAndDropTarget::SourceDetails& details,
                                            juce::StringArray& files, bool& canMoveFiles) override;

  void resized() override;
  void paint(juce::Graphics& g) override;
  void paintOverChildren(juce::Graphics& g) override;
  void lookAndFeelChanged() override;
  void enablementChanged() override;

private:
  class BankListBox;

  QELBankComponentDelegate& delegate_;
  std::unique_ptr<BankListBox> list_;
};
