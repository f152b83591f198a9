// Edit transactions: undo steps, the merge of change codes, the 30 ms flush and what it reaches,
// a current-patch replacement dropping a pending flush, focus by a whole-slot change, and the
// operations components use while editing.

#include "tests/editor/editor_shell_support.h"

namespace editor_shell_test {
namespace {

// Both coordinates lie in section 0, slot 0 and differ only in the parameter, so edits to either
// one land in the same entry, code[0].
constexpr metapatch_param_coords_t colour{0, 0, 1};
constexpr metapatch_param_coords_t volume{0, 0, 2};

// Hands out a reference into the live patch. Writing through it skips pushTransaction, so it
// records no undo step and no pending code, which the damaged-patch and host-change tests rely on.
uint8_t& byteOf(VelorProcessor& p, metapatch_param_coords_t c) {
  return *patch_param(p.state.currentPatch.data, c);
}

// One row: the pending code of a slot, a change code, and the merged code.
TEST(EditorShellMerge, PendingCodesMergeByTheTable) {
  struct merge_case {
    uint8_t pending, change, merged;
  };
  // 32 leaves the other code as it is and 33 absorbs everything. Equal parameter codes stay as
  // they are, but 4 followed by 9 gives 33, because one code cannot name two parameters.
  const merge_case cases[] = {{32, 32, 32}, {5, 32, 5},   {33, 32, 33}, {32, 33, 33}, {7, 33, 33},
                              {32, 4, 4},   {4, 4, 4},    {4, 9, 33},   {33, 4, 33}};
  for (const auto& c : cases) {
    // A fresh pair for each row keeps one row's merged code from becoming the next row's pending
    // code.
    patch_update_t pending, change;
    pending.code[10] = c.pending;
    change.code[10] = c.change;
    patch_update_merge(pending, change);
    EXPECT_EQ(pending.code[10], c.merged) << int(c.pending) << " + " << int(c.change);
  }
}

TEST_F(EditorShellTest, TransactionsWithin30msGiveOneFlushAndOneUndoStepEach) {
  auto& e = open();
  auto& timer = Access::transactionTimer(e);
  // Counts are compared with this baseline, taken after open(), so steps recorded earlier do not
  // matter.
  const auto undoBefore = processor->getUndoCount();
  e.pushTransaction(patch_transaction_set(volume, 10));
  EXPECT_TRUE(timer.isTimerRunning());
  EXPECT_EQ(timer.getTimerInterval(), 30);
  e.pushTransaction(patch_transaction_set(volume, 20));
  // The bytes change at once; the views hear of it at the flush.
  EXPECT_EQ(byteOf(*processor, volume), 20);
  // Two edits of parameter 2 merge to 2, so the slot still names a single parameter.
  EXPECT_EQ(Access::pendingUpdate(e).code[0], 2);
  // Parameter 1 now joins the pending 2. Two different parameters in one slot turn the code into a
  // whole-slot change.
  e.pushTransaction(patch_transaction_set(colour, 3));
  EXPECT_EQ(Access::pendingUpdate(e).code[0], patch_update_whole_slot);
  EXPECT_EQ(processor->getUndoCount(), undoBefore + 3);
  // The colour reaches the editor only with the one flush.
  EXPECT_EQ(Access::accent(e), QELColourSchemeColorGrey);
  flush();
  EXPECT_FALSE(timer.isTimerRunning());
  EXPECT_EQ(Access::accent(e), QELColourSchemeColorYellow);
  EXPECT_EQ(e.findColour(accentColourId), QELLookAndFeelGetColorDark(QELColourSchemeColorYellow));
  // A code left behind would merge into the next edit: with a stale 33, a change of parameter 4
  // alone would be reported as 33 again.
  for (auto code : Access::pendingUpdate(e).code)
    EXPECT_EQ(code, patch_update_unchanged);
  EXPECT_TRUE(Access::button(e, Button::undoButton).isEnabled());
}

TEST_F(EditorShellTest, CoalescedGestureIsOneUndoStep) {
  auto& e = open();
  const auto undoBefore = processor->getUndoCount();
  // This edit, made before coalescence is on, brings the gesture's one undo step. The 18 edits
  // with values 2 to 19 then join it, so 19 transactions add one step.
  e.pushTransaction(patch_transaction_set(volume, 1));
  e.setTransactionCoalescence(true);
  for (uint8_t v = 2; v < 20; ++v)
    e.pushTransaction(patch_transaction_set(volume, v));
  e.setTransactionCoalescence(false);
  EXPECT_EQ(processor->getUndoCount(), undoBefore + 1);
  flush();
  processor->undo();
  EXPECT_NE(byteOf(*processor, volume), 19);
}

TEST_F(EditorShellTest, ATransactionChangingNothingStillRecordsItsUndoStep) {
  auto& e = open();
  const uint8_t stored = byteOf(*processor, volume);
  const auto undoBefore = processor->getUndoCount();
  // Writing back the stored value shows that the push itself records the step, while the pending
  // code depends on whether a byte differs.
  e.pushTransaction(patch_transaction_set(volume, stored));
  EXPECT_EQ(processor->getUndoCount(), undoBefore + 1);
  EXPECT_EQ(Access::pendingUpdate(e).code[0], patch_update_unchanged);
  flush();
}

TEST_F(EditorShellTest, ACurrentPatchReplacementDropsThePendingFlush) {
  auto& e = open();
  e.pushTransaction(patch_transaction_set(volume, 77));
  // Switched on by hand, so that the check below proves the callback turned it off.
  e.setTransactionCoalescence(true);
  // Called directly, so its effects can be checked at once without waiting for a change message.
  e.changeListenerCallback(&processor->currentPatchChanged);
  EXPECT_FALSE(Access::transactionTimer(e).isTimerRunning());
  EXPECT_FALSE(Access::coalescing(e));
  EXPECT_EQ(Access::pendingUpdate(e).code[0], patch_update_unchanged);
  auto& refresh = Access::refreshTimer(e);
  EXPECT_TRUE(refresh.isTimerRunning());
  EXPECT_EQ(refresh.getTimerInterval(), 50);
  // The refresh is one-shot: its callback stops the timer. Running it by hand avoids the 50 ms
  // wait.
  refresh.timerCallback();
  EXPECT_FALSE(refresh.isTimerRunning());
}

TEST_F(EditorShellTest, ExactlyOneWholeSlotChangeFocusesThatModule) {
  // The patch and the view flag are set before open(), so the editor starts from them in the
  // simple view.
  processor->state.currentPatch = patch_default(); // effect slot 2 empty, nothing mapped to it
  processor->state.inAdvancedView = false;
  auto& e = open();
  EXPECT_TRUE(Access::simpleView(e).isVisible());
  // A new module kind in effect slot 2 rewrites that slot and no other.
  e.pushTransaction(patch_transaction_set({patch_section_fx, 1, 0}, 1));
  int whole = 0;
  for (auto code : Access::pendingUpdate(e).code)
    whole += code == patch_update_whole_slot;
  // The focus change depends on this count, so the test stops here if the edit touched no slot as
  // a whole, or more than one.
  ASSERT_EQ(whole, 1);
  flush();
  EXPECT_EQ(Access::focusedModule(e).section, patch_section_fx);
  EXPECT_EQ(Access::focusedModule(e).slot, 1);
  // Focusing the module also leaves the simple view, and the state's flag has to agree with the
  // view on screen.
  EXPECT_TRUE(processor->state.inAdvancedView);
  EXPECT_TRUE(Access::advancedView(e).isVisible());
  EXPECT_EQ(Access::button(e, Button::viewButton).getText(), "EDITOR");

  // A whole-patch update leaves the focus where it is.
  e.propagateUpdate(patch_update_t(patch_update_whole_slot));
  EXPECT_EQ(Access::focusedModule(e).section, patch_section_fx);
  EXPECT_EQ(Access::focusedModule(e).slot, 1);
}

TEST_F(EditorShellTest, AccentColourIsClampedToTheNineColours) {
  auto& e = open();
  // An index past the nine colours falls back to grey, not to the nearest valid one. 9 is the
  // first value out of range.
  for (uint32_t byte : {0x80u, 9u, 255u}) {
    // Starting each pass from pink means a call that did nothing would fail, instead of passing on
    // the grey left by the previous pass.
    e.setColourSchemeColor(QELColourSchemeColorPink);
    e.setColourSchemeColor(byte);
    EXPECT_EQ(Access::accent(e), QELColourSchemeColorGrey) << byte;
  }
  byteOf(*processor, colour) = 0x80; // a damaged patch
  e.propagateUpdate(patch_update_t(patch_update_whole_slot));
  EXPECT_EQ(Access::accent(e), QELColourSchemeColorGrey);
}

TEST_F(EditorShellTest, TransientMonitorPointOverridesTheSelectedOne) {
  auto& e = open();
  EXPECT_EQ(Access::button(e, Button::monitorButton).getText(), "OFF");
  struct monitor_case {
    synth_dsp_monitor_point_t point;
    const char* text;
    bool active;
  };
  // All rows run on one editor, so each point replaces the one before. None comes last to show an
  // active button going back to OFF.
  const monitor_case cases[] = {{synth_dsp_monitor_fx1, "FX1", true},
                                {synth_dsp_monitor_main_bus, "MAIN (PRE-FX)", true},
                                {synth_dsp_monitor_reverb, "REVERB", true},
                                {synth_dsp_monitor_none, "OFF", false}};
  for (const auto& c : cases) {
    e.setTransientMonitorPoint(c.point);
    EXPECT_EQ(e.effectiveMonitorPoint(), c.point);
    EXPECT_EQ(Access::button(e, Button::monitorButton).getText(), c.text);
    EXPECT_EQ(Access::button(e, Button::monitorButton).isActive(), c.active);
  }
}

TEST_F(EditorShellTest, HostParameterChangeReachesTheEditorWithoutAnUndoStep) {
  processor->state.inAdvancedView = false;
  auto& e = open();
  const auto undoBefore = processor->getUndoCount();
  ASSERT_TRUE(processor->parameterChangedByHost);
  // The patch colour of the general slot: one parameter, so no focus change.
  byteOf(*processor, colour) = QELColourSchemeColorTeal;
  // The byte is already written, so this call only reports the change. The accent follows at once,
  // with no flush in between.
  processor->parameterChangedByHost(colour);
  EXPECT_EQ(Access::accent(e), QELColourSchemeColorTeal);
  EXPECT_EQ(processor->getUndoCount(), undoBefore);
  EXPECT_FALSE(processor->state.inAdvancedView);
  // Closing the editor must clear the callback, or the processor could call into a destroyed
  // editor.
  editor.reset();
  EXPECT_FALSE(processor->parameterChangedByHost);
}

TEST_F(EditorShellTest, SimpleMatrixFlagIsTheStatesOwn) {
  auto& e = open();
  e.setSimpleMatrixIsAlternate(true);
  EXPECT_TRUE(processor->state.simpleMatrixIsAlternate);
  EXPECT_TRUE(e.simpleMatrixIsAlternate());
  e.setSimpleMatrixIsAlternate(false);
  EXPECT_FALSE(e.simpleMatrixIsAlternate());
  // Comparing addresses shows that the editor works on the processor's own patch and keeps no
  // copy.
  EXPECT_EQ(e.currentPatch(), &processor->state.currentPatch);
  EXPECT_EQ(e.currentPatchNumber(), static_cast<int>(processor->state.bankIndex));
}

} // namespace
} // namespace editor_shell_test
