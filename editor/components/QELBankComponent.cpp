#include "editor/components/QELBankComponent.h"

#include "editor/QELColourScheme.h"
#include "editor/QELFonts.h"
#include "patch/patch_record.h"

namespace {

constexpr int badgeWidth = 24;

// A stored name for display: its bytes as UTF-8, ill-formed ones shown as U+FFFD.
juce::String displayName(const patch_metadata_t& metadata) {
  char shown[patch_name_display_size(patch_name_size - 1)];
  const size_t length =
      patch_name_display(reinterpret_cast<const uint8_t*>(metadata.name), patch_name_size - 1, shown);
  return juce::String::fromUTF8(shown, static_cast<int>(length));
}

} // namespace

// The list itself, and the target of drags of its own rows.
class QELBankComponent::BankListBox : public juce::ListBox, public juce::DragAndDropTarget {
public:
  explicit BankListBox(QELBankComponent& owner) : juce::ListBox("QELBankComponent", &owner), owner_(owner) {}

  int dropRow() const { return dropRow_; }

  // Keys with a modifier are the editor's commands ("Next patch" is Ctrl + cursor down). The list's
  // own keys move to another row and select its patch, as a click on the row does, so that the
  // selection stays the current patch; Return on it leaves it as it is.
  bool keyPressed(const juce::KeyPress& key) override {
    if (key.getModifiers().isAnyModifierKeyDown() || !juce::ListBox::keyPressed(key))
      return false;
    const int row = getSelectedRow();
    if (owner_.isEnabled() && row >= 0 && row != owner_.delegate_.bankCurrentPatchNumber())
      owner_.delegate_.bankSelectPatch(row);
    return true;
  }

  bool isInterestedInDragSource(const SourceDetails& details) override {
    return details.sourceComponent.get() == this;
  }
  void itemDragEnter(const SourceDetails& details) override { moveDropRow(details); }
  void itemDragMove(const SourceDetails& details) override { moveDropRow(details); }
  void itemDragExit(const SourceDetails&) override { setDropRow(-1); }

  void itemDropped(const SourceDetails& details) override {
    if (!owner_.isEnabled())
      return;
    const int from = details.description.isInt() ? static_cast<int>(details.description) : -1;
    int to = getInsertionIndexForPosition(details.localPosition.x, details.localPosition.y);
    setDropRow(-1);
    if (from < 0)
      return;
    // Rows below the patch move up by one once it is taken out.
    if (from < to)
      --to;
    if (to >= 0 && to != from) {
      owner_.delegate_.bankMovePatch(from, to);
      selectRow(to);
    }
  }

private:
  void moveDropRow(const SourceDetails& details) {
    if (owner_.isEnabled())
      setDropRow(getInsertionIndexForPosition(details.localPosition.x, details.localPosition.y));
  }

  void setDropRow(int row) {
    if (row == dropRow_)
      return;
    if (dropRow_ >= 0)
      repaintRow(dropRow_);
    dropRow_ = row;
    if (dropRow_ >= 0)
      repaintRow(dropRow_);
  }

  QELBankComponent& owner_;
  int dropRow_ = -1;
};

QELBankComponent::QELBankComponent(QELBankComponentDelegate& delegate)
    : delegate_(delegate), list_(std::make_unique<BankListBox>(*this)) {
  setOpaque(true);
  addAndMakeVisible(*list_);
  list_->setMultipleSelectionEnabled(false);
  list_->updateContent();
}

QELBankComponent::~QELBankComponent() = default;

void QELBankComponent::update() {
  list_->updateContent();
  list_->selectRow(delegate_.bankCurrentPatchNumber());
  repaint();
}

void QELBankComponent::scrollToSelectionVisible() { list_->scrollToEnsureRowIsOnscreen(list_->getSelectedRow()); }

juce::ListBox& QELBankComponent::listBox() { return *list_; }

int QELBankComponent::getNumRows() { return bankSize; }

void QELBankComponent::paintListBoxItem(int row, juce::Graphics& g, int width, int height, bool selected) {
  const patch_metadata_t metadata = delegate_.bankMetadataForPatch(row);
  const QELColourSchemeColor colour = QELColourSchemeColorFromByte(metadata.color);
  const int s = height - 6;

  if (selected)
    g.fillAll(findColour(accentLightColourId));
  g.setColour(findColour(selected ? accentLightTextColourId : textColourId));
  g.drawFittedText(displayName(metadata), height + 1, -1, width - height + 1, height,
                   juce::Justification::centredLeft, 1);

  const juce::Rectangle<float> swatch(3.0f, 3.0f, static_cast<float>(s), static_cast<float>(s));
  g.setColour(QELLookAndFeelGetColorLight(colour));
  g.fillRoundedRectangle(swatch, 2.0f);
  g.setColour(QELLookAndFeelGetColorLightText(colour));
  g.setFont(QELFont(11.0f, true, -0.02f));
  g.drawText(juce::String(row + 1), swatch, juce::Justification::centred, false);
  g.setColour(QELLookAndFeelGetColorDark(colour));
  g.drawRoundedRectangle(swatch, 2.0f, 1.0f);

  if (row == delegate_.bankCurrentPatchNumber()) {
    const int x = width - height + (height - badgeWidth) / 2 - 4;
    const juce::Rectangle<float> badge(static_cast<float>(x), 3.0f, static_cast<float>(badgeWidth),
                                       static_cast<float>(s));
    g.setColour(findColour(accentLightColourId));
    g.fillRoundedRectangle(badge, 2.0f);
    g.setColour(findColour(accentLightTextColourId));
    g.setFont(QELFont(11.0f, false, -0.04f));
    g.drawText("EDIT", badge, juce::Justification::centred, false);
    g.setColour(findColour(accentColourId));
    g.drawRoundedRectangle(badge, 2.0f, 1.0f);
  }

  if (row == list_->dropRow()) {
    g.setColour(findColour(outlineColourId));
    g.drawRect(0, 1, width, height - 1, 2);
  }
}

void QELBankComponent::listBoxItemClicked(int row, const juce::MouseEvent& event) {
  if (!isEnabled())
    return;
  // Selecting the patch being edited would load it again from its slot and drop its edits.
  if (row != delegate_.bankCurrentPatchNumber())
    delegate_.bankSelectPatch(row);
  if (event.mods.isRightButtonDown() && delegate_.bankCurrentPatchNumber() == row)
    delegate_.bankShowPopupMenuForPatch(row, event);
}

// Only the current patch's row can be dragged, and only with the left button.
juce::var QELBankComponent::getDragSourceDescription(const juce::SparseSet<int>& selectedRows) {
  if (selectedRows.size() > 1 || !isEnabled() || !juce::ModifierKeys::currentModifiers.isLeftButtonDown())
    return {};
  const int row = selectedRows.isEmpty() ? -1 : selectedRows[0];
  if (row < 0 || row != delegate_.bankCurrentPatchNumber())
    return {};
  return row;
}

bool QELBankComponent::shouldDropFilesWhenDraggedExternally(const juce::DragAndDropTarget::SourceDetails& details,
                                                            juce::StringArray& files, bool& canMoveFiles) {
  if (!details.description.isInt() || static_cast<int>(details.description) != delegate_.bankCurrentPatchNumber())
    return false;
  const juce::String path = delegate_.bankExportCurrentPatchToTemporaryFile();
  if (path.isEmpty())
    return false;
  files.add(path);
  canMoveFiles = true;
  return true;
}

// The list leaves the last pixel column to the frame line.
void QELBankComponent::resized() { list_->setBounds(0, 0, juce::jmax(getWidth(), 1) - 1, getHeight()); }

void QELBankComponent::paint(juce::Graphics& g) {
  g.fillAll(findColour(backgroundColourId));
  g.setColour(findColour(outlineColourId));
  g.drawLine(static_cast<float>(getWidth()), 0.0f, static_cast<float>(getWidth()), static_cast<float>(getHeight()),
             2.0f);
}

// Shaded while a modal window is up.
void QELBankComponent::paintOverChildren(juce::Graphics& g) {
  if (!isEnabled())
    g.fillAll(findColour(backgroundColourId).withAlpha(0.5f));
}

void QELBankComponent::lookAndFeelChanged() { repaint(); }

void QELBankComponent::enablementChanged() { repaint(); }
