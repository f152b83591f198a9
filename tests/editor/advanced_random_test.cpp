// Random use of the advanced view in the real editor: whole-slot changes, module-type changes,
// presses and drags on controls and title bars (the release may come after the control's panel was
// rebuilt), drops of one panel onto another, menus answered at once or later (or dismissed after
// their panel is gone), focus changes and feedback ticks. A thousand sequences, each seeded by its
// number, so that a failure names the sequence to replay. The AddressSanitizer build runs it to catch
// uses after free and leaks; every build checks that the panels end up showing the patch.

#include "patch/dsp_random.h"
#include "patch/patch_random.h"
#include "tests/editor/advanced_support.h"
#include "tests/editor/editor_shell_support.h"
#include "tests/editor/editor_test_support.h"

#include <vector>

namespace editor_shell_test {
namespace {

using editor_test::leftButton;
using editor_test::mouseAt;
using editor_test::rightButton;

constexpr int sequences = 1000, actionsPerSequence = 8;

class AdvancedRandomTest : public EditorShellTest {
protected:
  void SetUp() override {
    EditorShellTest::SetUp();
    processor->state.inAdvancedView = true;
    editor_ = &open();
    Access::refreshTimer(*editor_).timerCallback();
    // On the display, so that title-bar drags run as the framework runs them.
    editor_->addToDesktop(0);
    editor_->setVisible(true);
    editor_test::deliverPendingMessages();
    peer_ = editor_->getPeer();
    ASSERT_NE(peer_, nullptr);
  }

  void TearDown() override {
    editor_->removeFromDesktop();
    EditorShellTest::TearDown();
  }

  QELAdvancedViewComponent& view() { return Access::advancedView(*editor_); }
  uint8_t* patchData() { return processor->state.currentPatch.data; }

  // One of the 64 panels, any column.
  QELModuleComponent& anyPanel() {
    const int column = random_.nextInt(5);
    auto& c = column == 4 ? view().mappingStrip() : view().column(column);
    return *c.panel(random_.nextInt(c.panelCount()));
  }

  void step() {
    switch (random_.nextInt(11)) {
    case 0: wholeSlot(); break;
    case 1: moduleType(); break;
    case 2: press(); break;
    case 3: release(); break;
    case 4: titlebarDrag(); break;
    case 5: drop(); break;
    case 6: openMenu(); break;
    case 7: answerMenu(); break;
    case 8: tick(); break;
    case 9: editor_->focusOnModule(anyPanel().coords()); break;
    default: replaceAllRarely(); break;
    }
    if (random_.nextBool())
      flush();
    editor_test::deliverPendingMessages();
  }

  // Every byte of one slot from a random patch, as a paste does: one undo step.
  void wholeSlot() {
    patch_t source{};
    metapatch_init_random(source.data);
    const auto slot = metapatch.flat_slots[random_.nextInt(patch_flat_slot_count)];
    const uint8_t* bytes = metapatch_module_param(source.data, {slot.section, slot.slot});
    for (uint8_t param = 0; param < metapatch_section[slot.section].slot_size; ++param) {
      editor_->setTransactionCoalescence(param > 0);
      editor_->pushTransaction(patch_transaction_set({slot.section, slot.slot, param}, bytes[param]));
    }
    editor_->setTransactionCoalescence(false);
  }

  // A new kind in a typed slot (empty included) or a new source in a mapping slot.
  void moduleType() {
    const auto coords = anyPanel().coords();
    const auto& section = metapatch_section[coords.section];
    if (!section.typed && coords.section != patch_section_mappings)
      return;
    const int kinds = coords.section == patch_section_mappings ? 47 : section.module_count;
    editor_->pushTransaction(patch_transaction_set({coords.section, coords.slot, 0},
                                                   static_cast<uint8_t>(random_.nextInt(kinds))));
  }

  // A press on a control, dragged a little; its release is a later step, if the control still exists.
  void press() {
    release();
    auto& panel = anyPanel();
    if (panel.controlCount() == 0)
      return;
    QELParamComponent* control = panel.controlAt(random_.nextInt(panel.controlCount()));
    if (control == nullptr || control->getWidth() == 0)
      return;
    pressedAt_ = {random_.nextFloat() * static_cast<float>(control->getWidth()),
                  random_.nextFloat() * static_cast<float>(control->getHeight())};
    pressed_ = control;
    ++done_.presses;
    const bool right = random_.nextInt(4) == 0;
    control->mouseDown(mouseAt(*control, pressedAt_.x, pressedAt_.y, right ? rightButton : leftButton));
    for (int i = random_.nextInt(3); i > 0 && pressed_ != nullptr; --i) {
      const float dy = static_cast<float>(random_.nextInt(81) - 40);
      control->mouseDrag(mouseAt(*control, pressedAt_.x, pressedAt_.y + dy, leftButton, pressedAt_));
    }
  }

  void release() {
    if (auto* control = pressed_.getComponent())
      control->mouseUp(mouseAt(*control, pressedAt_.x, pressedAt_.y + 5, leftButton, pressedAt_));
    else if (pressed_.getComponent() == nullptr && pressedAt_.x >= 0)
      ++done_.pressesOutlived;
    pressed_ = nullptr;
    pressedAt_ = {-1, -1};
  }

  // A real drag through the window: press on a title bar, move in two steps to a random point of
  // the view (far enough to start a reorder drag, maybe onto another panel), release.
  void titlebarDrag() {
    auto& panel = anyPanel();
    auto& bar = panel.titlebar();
    const auto from = editor_->getLocalPoint(&bar, juce::Point<int>(40, 10)).toFloat();
    // A title bar scrolled out of its column's view cannot be grabbed.
    if (!bar.isParentOf(editor_->getComponentAt(from.toInt())) && editor_->getComponentAt(from.toInt()) != &bar)
      return;
    const auto to = editor_->getLocalPoint(&view(), juce::Point<int>(random_.nextInt(view().getWidth()),
                                                                      random_.nextInt(view().getHeight())))
                        .toFloat();
    const auto send = [this](juce::Point<float> at, bool down) {
      peer_->handleMouseEvent(juce::MouseInputSource::InputSourceType::mouse, at,
                              down ? juce::ModifierKeys(juce::ModifierKeys::leftButtonModifier) : juce::ModifierKeys(),
                              juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                              mouseTime_ += 50);
      editor_test::deliverPendingMessages();
    };
    send(from, false);
    send(from, true);
    send(from + juce::Point<float>(0, 12), true);
    done_.reorderDrags += panel.isDragging() ? 1 : 0;
    send(to, true);
    send(to, false);
  }

  // One panel dragged over another of any section and dropped there (the target refuses strangers).
  void drop() {
    auto& from = anyPanel();
    auto& onto = anyPanel();
    const juce::Point<int> at(random_.nextInt(std::max(1, onto.getWidth())),
                              random_.nextInt(std::max(1, onto.getHeight())));
    const juce::DragAndDropTarget::SourceDetails details("panel", &from, at);
    if (!onto.isInterestedInDragSource(details))
      return;
    onto.itemDragEnter(details);
    onto.itemDragMove(details);
    if (random_.nextInt(4) == 0)
      onto.itemDragExit(details);
    else
      onto.itemDropped(details);
    ++done_.drops;
  }

  // The module menu of a title bar (a right press); answered by a later step.
  void openMenu() {
    auto& bar = anyPanel().titlebar();
    bar.mouseDown(mouseAt(bar, 40, 10, rightButton));
  }

  // The oldest open menu: a random row or dismissal; dismissal only once its panel is gone, as the
  // framework does when a menu's target component is deleted.
  void answerMenu() {
    if (menus_.results.empty())
      return;
    auto result = std::move(menus_.results.front());
    const auto menu = menus_.menus.front();
    menus_.results.erase(menus_.results.begin());
    menus_.menus.erase(menus_.menus.begin());
    std::vector<int> ids;
    for (juce::PopupMenu::MenuItemIterator it(menu, true); it.next();)
      if (it.getItem().itemID > 0 && it.getItem().isEnabled)
        ids.push_back(it.getItem().itemID);
    const bool dismiss = ids.empty() || random_.nextInt(3) == 0;
    ++(dismiss ? done_.menusDismissed : done_.menusChosen);
    result(dismiss ? 0 : ids[static_cast<size_t>(random_.nextInt(static_cast<int>(ids.size())))]);
  }

  // A snapshot of random live values, modulated bytes anywhere in the patch.
  void tick() {
    patch_snapshot_values_t values{};
    for (size_t i = 0; i < synth_dsp_slot_count; ++i) {
      values.target_offset[i] = static_cast<int16_t>(random_.nextInt(static_cast<int>(patch_param_bytes) + 1) - 1);
      values.target_value[i] = static_cast<uint8_t>(random_.nextInt(128));
      values.mapping_outputs[i] = random_.nextFloat() * 2.0f - 1.0f;
    }
    for (float& level : values.meters)
      level = random_.nextFloat();
    for (float& level : values.value_sources)
      level = random_.nextFloat() * 2.0f - 1.0f;
    Access::feed(*editor_, values);
  }

  // Now and then the whole patch at once: every panel updated, most rebuilt.
  void replaceAllRarely() {
    if (random_.nextInt(8) != 0)
      return;
    patch_t source{};
    metapatch_init_random(source.data);
    editor_->pushTransaction(patch_transaction_replace_all(source.data));
  }

  // Answers what is still open, as closing the menus would.
  void settle() {
    release();
    while (!menus_.results.empty()) {
      menus_.results.front()(0);
      menus_.results.erase(menus_.results.begin());
      menus_.menus.erase(menus_.menus.begin());
    }
    flush();
    // A patch chosen in a menu reaches the views with the refresh that follows 50 ms later.
    if (Access::refreshTimer(*editor_).isTimerRunning())
      Access::refreshTimer(*editor_).timerCallback();
    editor_test::deliverPendingMessages();
  }

  // Every typed and mapping panel is dimmed exactly when its slot is empty.
  void expectPanelsShowThePatch(int sequence) {
    for (int c = 0; c < 5; ++c) {
      auto& column = c == 4 ? view().mappingStrip() : view().column(c);
      for (int i = 0; i < column.panelCount(); ++i) {
        auto& panel = *column.panel(i);
        const auto coords = panel.coords();
        if (coords.section == patch_section_general)
          continue;
        const bool empty = *patch_param(patchData(), {coords.section, coords.slot, 0}) == 0;
        EXPECT_EQ(panel.isDimmed(), empty)
            << "sequence " << sequence << ", slot " << int(coords.section) << "/" << int(coords.slot);
      }
    }
  }

  editor_test::MenuCapture menus_;
  VelorProcessorEditor* editor_ = nullptr;
  juce::Random random_;
  juce::Component::SafePointer<juce::Component> pressed_;
  juce::Point<float> pressedAt_{-1, -1};
  juce::ComponentPeer* peer_ = nullptr;
  juce::int64 mouseTime_ = juce::Time::currentTimeMillis();
  // What the sequences did, to show that they reach every kind of action.
  struct {
    int presses = 0, pressesOutlived = 0, reorderDrags = 0, drops = 0, menusChosen = 0, menusDismissed = 0;
  } done_;
};

TEST_F(AdvancedRandomTest, ThousandSeededSequences) {
  for (int sequence = 0; sequence < sequences; ++sequence) {
    random_.setSeed(sequence);
    dsp_random_seed(static_cast<uint32_t>(sequence));
    for (int a = 0; a < actionsPerSequence; ++a)
      step();
    settle();
    expectPanelsShowThePatch(sequence);
    if (HasFailure())
      break;
  }
  EXPECT_GT(done_.presses, 100);
  EXPECT_GT(done_.pressesOutlived, 0) << "a press whose control was rebuilt before its release";
  EXPECT_GT(done_.reorderDrags, 50);
  EXPECT_GT(done_.drops, 50);
  EXPECT_GT(done_.menusChosen, 100);
  EXPECT_GT(done_.menusDismissed, 50);
}

} // namespace
} // namespace editor_shell_test
