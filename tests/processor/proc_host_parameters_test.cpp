// The 34 host parameters: their order, names, steps, value mapping and texts, how host changes
// reach the state and the editor, and how the editor's own edits reach the host.

#include "patch/patch_default.h"
#include "patch/patch_transaction.h"
#include "tests/processor/proc_fixture.h"
#include "tests/support/sound_measure.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace proc_test;

// Host order is saved in every host project that automates the synthesizer.
const char* const expectedNames[QELHostParameterCount] = {
    "Timbre", "Color", "Chaos", "Position", "Geometry", "Material", "Decay", "Pitch (semitones)", "Resonate",
    "Drive", "Body", "Space", "Morph", "Source 2", "FX 1", "FX 2", "Timbre Alt", "Color Alt", "Chaos Alt",
    "Position Alt", "Geometry Alt", "Material Alt", "Decay Alt", "Pitch (fine)", "Resonate Alt", "Drive Alt",
    "Body Alt", "Space Alt", "Volume", "Source 2 Alt", "FX 1 Alt", "FX 2 Alt", "Tuning", "Polyphony mode"};

// Rows count from 0 in the order of expectedNames: "Pitch (semitones)" is the eighth name, so its
// row is 7.
constexpr int rowPitch = 7;
constexpr int rowFine = 23;
constexpr int rowTimbreAlt = 16;
constexpr int rowVolume = 28;
constexpr int rowTuning = 32;
constexpr int rowPolyphonyMode = 33;

// Counts what a host hears from one parameter.
class HostListener : public juce::AudioProcessorParameter::Listener {
public:
  int values = 0;
  int gestureStarts = 0;
  int gestureEnds = 0;
  // Lies outside the range 0 to 1, so it cannot be mistaken for a value that was told.
  float lastValue = -1.0f;
  void parameterValueChanged(int, float value) override {
    ++values;
    lastValue = value;
  }
  void parameterGestureChanged(int, bool starting) override { ++(starting ? gestureStarts : gestureEnds); }
};

TEST(HostParameters, ThirtyFourInAFixedOrder) {
  const auto processorOwner = std::make_unique<VelorProcessor>();
  VelorProcessor& processor = *processorOwner;
  const auto& parameters = processor.getParameters();
  ASSERT_EQ(parameters.size(), static_cast<int>(QELHostParameterCount));
  for (int row = 0; row < parameters.size(); ++row) {
    const auto* parameter = parameters[row];
    EXPECT_EQ(parameter->getName(128), juce::String(expectedNames[row])) << row;
    EXPECT_EQ(parameter->getLabel(), juce::String());
    EXPECT_FALSE(parameter->isBoolean()) << row;
    // Only these two rows are lists of choices. The others cover a byte's 128 values and count as
    // continuous, although they have steps too.
    const bool ordinal = row == rowTuning || row == rowPolyphonyMode;
    EXPECT_EQ(parameter->isDiscrete(), ordinal) << row;
    // The tuning has ten choices, bytes 0 to 9, and the polyphony mode three, bytes 0 to 2.
    EXPECT_EQ(parameter->getNumSteps(), row == rowTuning ? 10 : row == rowPolyphonyMode ? 3 : 128) << row;
    // The default patch's values: a host's reset of every parameter gives the default sound.
    const float patchDefault = row == rowPitch || row == rowFine ? 64.0f / 127.0f : row == rowVolume ? 1.0f : 0.0f;
    EXPECT_FLOAT_EQ(parameter->getDefaultValue(), patchDefault) << row;
  }
}

// A name is not always cut at the limit. "Pitch (semitones)" is, after eight characters, but
// "Timbre Alt" loses its whole ending and does not become "Timbre A". With room for ten characters
// it stays complete.
TEST(HostParameters, ShortNamesAreCutToTheHostsLimit) {
  const auto processorOwner = std::make_unique<VelorProcessor>();
  VelorProcessor& processor = *processorOwner;
  EXPECT_EQ(processor.hostParameter(rowPitch)->getName(8), "Pitch (s");
  EXPECT_EQ(processor.hostParameter(rowTimbreAlt)->getName(8), "Timbre");
  EXPECT_EQ(processor.hostParameter(rowTimbreAlt)->getName(10), "Timbre Alt");
}

TEST(HostParameters, EveryByteRoundTripsAndAHalfGives63) {
  const auto processorOwner = std::make_unique<VelorProcessor>();
  VelorProcessor& processor = *processorOwner;
  QELAudioParameter& macro = *processor.hostParameter(0);
  // Each byte is sent as byte / 127 and must come back unchanged in the patch and from the value
  // read back, so float rounding may not shift any of the 128 steps.
  for (int byte = 0; byte < 128; ++byte) {
    macro.setValue(static_cast<float>(byte) / 127.0f);
    ASSERT_EQ(processor.state.currentPatch.data[macro.getByteOffset()], byte);
    ASSERT_EQ(macro.byteOfValue(macro.getValue()), byte);
  }
  // 0.5 * 127 is 63.5, which becomes 63. The value read back is 63 / 127 and not 0.5, because the
  // parameter reports the byte it holds.
  macro.setValue(0.5f);
  EXPECT_EQ(macro.getByte(), 63);
  EXPECT_FLOAT_EQ(macro.getValue(), 63.0f / 127.0f);
  // Values outside the range, and NaN, must still give a byte that fits the 0 to 127 range.
  for (const float outside : {-1.0f, 2.0f, std::nanf("")})
    EXPECT_LE(macro.byteOfValue(outside), 127) << outside;
}

TEST(HostParameters, OrdinalValuesAndTheirTexts) {
  const auto processorOwner = std::make_unique<VelorProcessor>();
  VelorProcessor& processor = *processorOwner;
  QELAudioParameter& mode = *processor.hostParameter(rowPolyphonyMode);
  // The top of the range is the last of three steps, byte 2. Further down, 0.6 lies between the
  // steps at 0.5 and 1.0 and still gets the text of one of them.
  mode.setValue(1.0f);
  EXPECT_EQ(mode.getByte(), 2);
  EXPECT_EQ(mode.getText(0.6f, 0), "Polyphonic");
  // The second argument limits the length, here to the first three letters. A 0, as in the line
  // before, means no limit.
  EXPECT_EQ(mode.getText(0.0f, 3), "Glo");

  QELAudioParameter& tuning = *processor.hostParameter(rowTuning);
  // Ten choices span nine intervals, so byte 3 has the value 3 / 9, and setting that value writes
  // 3 into byte 6 of the patch.
  EXPECT_FLOAT_EQ(tuning.getValueForText("Tuning 3"), 3.0f / 9.0f);
  tuning.setValue(tuning.getValueForText("Tuning 3"));
  EXPECT_EQ(processor.state.currentPatch.data[6], 3);
  // A text that matches no choice gives the current value, so a host that applies the result
  // changes nothing.
  EXPECT_FLOAT_EQ(tuning.getValueForText("no such tuning"), tuning.getValue());
  EXPECT_EQ(tuning.getText(1.0f, 0), "None");
}

TEST(HostParameters, ContinuousTextsComeFromTheTypesFormatter) {
  const auto processorOwner = std::make_unique<VelorProcessor>();
  VelorProcessor& processor = *processorOwner;
  QELAudioParameter& volume = *processor.hostParameter(28);
  EXPECT_EQ(volume.getText(1.0f, 0), "100%");
  EXPECT_FLOAT_EQ(volume.getValueForText("3%"), volume.getValue()) << "the text is not parsed";
}

// The coordinates are section, slot and parameter. Each of the three can be out of range on its
// own, and the name is then empty.
TEST(HostParameters, NamesAndConstructionOfUnusableCoordinates) {
  EXPECT_EQ(QELAudioParameterName({1, 0, 0}), juce::String()) << "typed sections have none";
  EXPECT_EQ(QELAudioParameterName({0, 8, 0}), juce::String());
  EXPECT_EQ(QELAudioParameterName({0, 0, 40}), juce::String());
  EXPECT_EQ(QELAudioParameterName({5, 0, 0}), juce::String());
  EXPECT_NE(QELAudioParameterName({4, 0, 0}), juce::String()) << "the mapping module has names";
  EXPECT_EQ(QELAudioParameterName({4, 3, 0}), juce::String()) << "slots beyond the module count have none";
  const patch_t patch = patch_default();
  const QELParameterChangeCallback none;
  // For the same coordinates the factory function returns null where the constructor throws, so
  // its callers have to check the pointer.
  EXPECT_EQ(QELNewAudioParameter({1, 0, 0}, patch.data, none), nullptr);
  EXPECT_THROW(QELAudioParameter({1, 0, 0}, patch.data, none), std::runtime_error);
  // Row and parameter number are not the same: parameter 11 of slot 6 is on row 12. Coordinates
  // that are not offered to the host give -1.
  EXPECT_EQ(QELHostParameterRow({0, 6, 11}), 12);
  EXPECT_EQ(QELHostParameterRow({1, 6, 11}), -1);
  EXPECT_EQ(QELHostParameterRow({0, 1, 0}), -1);
}

// The test runs on the message thread, so setValue() writes the state and calls
// parameterChangedByHost before it returns. Row 3 lands in byte 6 * 16 + 3 = 99, since each slot
// takes 16 bytes.
TEST(HostParameters, HostChangeOnTheMessageThreadReachesTheEditorAtOnce) {
  const auto processorOwner = std::make_unique<VelorProcessor>();
  VelorProcessor& processor = *processorOwner;
  std::vector<int> forwarded;
  processor.parameterChangedByHost = [&](metapatch_param_coords_t c) { forwarded.push_back(QELHostParameterRow(c)); };
  processor.hostParameter(3)->setValue(1.0f);
  EXPECT_EQ(processor.state.currentPatch.data[6 * 16 + 3], 127);
  EXPECT_EQ(forwarded, std::vector<int>{3});
  processor.hostParameter(3)->setValue(1.0f);
  EXPECT_EQ(forwarded.size(), 1u) << "the same byte again changes nothing";
}

// From another thread, setValue() changes only what the parameter itself reports. The state and
// the editor's callback wait for handleAudioThreadChanges(), so neither is touched outside the
// message thread.
TEST(HostParameters, HostChangeFromAnotherThreadWaitsForTheMessageThread) {
  const auto processorOwner = std::make_unique<VelorProcessor>();
  VelorProcessor& processor = *processorOwner;
  std::vector<int> forwarded;
  processor.parameterChangedByHost = [&](metapatch_param_coords_t c) { forwarded.push_back(QELHostParameterRow(c)); };
  std::thread host([&] { processor.hostParameter(28)->setValue(0.0f); });
  host.join();
  EXPECT_EQ(processor.hostParameter(28)->getByte(), 0) << "the host reads its own value back";
  EXPECT_NE(processor.state.currentPatch.data[0], 0) << "the state belongs to the message thread";
  EXPECT_TRUE(forwarded.empty());
  processor.handleAudioThreadChanges();
  EXPECT_EQ(processor.state.currentPatch.data[0], 0);
  EXPECT_EQ(forwarded, std::vector<int>{28});
  // The first pass used up the waiting change, so a second pass has nothing to forward.
  processor.handleAudioThreadChanges();
  EXPECT_EQ(forwarded.size(), 1u) << "forwarded once";
}

TEST(HostParameters, EditorEditsReachTheHostButHostChangesDoNotEchoBack) {
  const auto processorOwner = std::make_unique<VelorProcessor>();
  VelorProcessor& processor = *processorOwner;
  HostListener listener;
  QELAudioParameter& timbre = *processor.hostParameter(0);
  timbre.addListener(&listener);

  // The editor answers a host change at once with its own update of the same byte.
  processor.parameterChangedByHost = [&](metapatch_param_coords_t c) {
    // An update holds one code for each slot. This one names the parameter of slot 6 that the host
    // has just changed, and it is sent while the host's setValue() is still running.
    patch_update_t update;
    update.code[6] = c.param;
    processor.onCurrentPatchUpdate(update);
  };
  // setValue() does not call listeners by itself, so a count above 0 could come only from the
  // editor's answer being passed on to the host.
  timbre.setValue(0.25f);
  EXPECT_EQ(listener.values, 0) << "not reported back to the host";

  // An edit made in the editor is reported with a gesture of its own.
  patch_update_t update;
  // The transaction writes 100 into the patch and records in the update what it touched.
  // onCurrentPatchUpdate() comes after it and tells the host, because no host change is under way
  // now.
  patch_transaction_t edit = patch_transaction_set({0, 6, 0}, 100);
  patch_transaction_process(processor.state.currentPatch.data, &edit, 1, update);
  processor.onCurrentPatchUpdate(update);
  EXPECT_EQ(listener.values, 1);
  EXPECT_EQ(listener.gestureStarts, 1);
  EXPECT_EQ(listener.gestureEnds, 1);
  EXPECT_EQ(timbre.getByte(), 100);
  // The listener is destroyed before the processor, so it must be removed first, or the parameter
  // would keep a dangling pointer.
  timbre.removeListener(&listener);
}

TEST(HostParameters, GesturesFrameTheValuesOfADrag) {
  const auto processorOwner = std::make_unique<VelorProcessor>();
  VelorProcessor& processor = *processorOwner;
  HostListener listener;
  QELAudioParameter& fine = *processor.hostParameter(rowFine);
  fine.addListener(&listener);
  // Coordinates {0, 0, 3} are the fine pitch, byte 3 of the patch. Until endContinuousGesture()
  // this gesture stays open, and the updates in the loop do not open one of their own.
  processor.beginContinuousGesture({0, 0, 3});
  for (uint8_t v : {70, 80, 90}) {
    processor.state.currentPatch.data[3] = v;
    processor.updateContinuousGesture({0, 0, 3}, v);
    patch_update_t update;
    update.code[0] = 3;
    processor.onCurrentPatchUpdate(update);
  }
  processor.endContinuousGesture({0, 0, 3});
  EXPECT_EQ(listener.gestureStarts, 1);
  EXPECT_EQ(listener.gestureEnds, 1);
  // Each of the three steps reports its value twice, once from updateContinuousGesture() and once
  // from onCurrentPatchUpdate(), which makes 6.
  EXPECT_EQ(listener.values, 6);
  EXPECT_EQ(fine.getByte(), 90);
  processor.beginContinuousGesture({2, 0, 0}); // no row: nothing happens
  EXPECT_EQ(listener.gestureStarts, 1);
  fine.removeListener(&listener);
}

// No byte changes here. The whole-slot code alone makes the processor report each row that belongs
// to slot 6, and no other row.
TEST(HostParameters, ReplacingTheMacroSlotReportsAllFifteenMatrixParameters) {
  const auto processorOwner = std::make_unique<VelorProcessor>();
  VelorProcessor& processor = *processorOwner;
  // Each listener is allocated separately, so its address stays the same while the vector grows.
  std::vector<std::unique_ptr<HostListener>> listeners;
  for (size_t row = 0; row < QELHostParameterCount; ++row) {
    listeners.push_back(std::make_unique<HostListener>());
    processor.hostParameter(row)->addListener(listeners.back().get());
  }
  patch_update_t update;
  update.code[6] = patch_update_whole_slot;
  processor.onCurrentPatchUpdate(update);
  int reported = 0;
  for (size_t row = 0; row < QELHostParameterCount; ++row) {
    const bool matrix = QELHostParameterTable[row].slot == 6;
    EXPECT_EQ(listeners[row]->values, matrix ? 1 : 0) << row;
    reported += listeners[row]->values;
    processor.hostParameter(row)->removeListener(listeners[row].get());
  }
  EXPECT_EQ(reported, 15);
}

TEST(HostParameters, UndoShowsTheHostTheRestoredBytes) {
  const auto processorOwner = std::make_unique<VelorProcessor>();
  VelorProcessor& processor = *processorOwner;
  // Takes the snapshot that undo() returns to, before the host changes the value.
  processor.pushUndo();
  processor.hostParameter(0)->setValue(1.0f);
  EXPECT_EQ(processor.hostParameter(0)->getByte(), 127);
  processor.undo();
  // The parameter keeps a value of its own for the host, so undo has to refresh it along with the
  // patch.
  EXPECT_EQ(processor.hostParameter(0)->getByte(), processor.state.currentPatch.data[6 * 16]);
}

TEST(HostParameters, ResettingEveryParameterGivesTheDefaultPatch) {
  ProcessorRig rig;
  rig->resetCurrentPatch(patch_default());
  // A fixed seed gives the same values on each run.
  std::mt19937 random(5);
  for (size_t row = 0; row < QELHostParameterCount; ++row)
    rig->hostParameter(row)->setValueNotifyingHost(static_cast<float>(random() % 128) / 127.0f);
  rig->handleAudioThreadChanges();
  // Shows that the random values really moved the patch away from the default, otherwise the reset
  // below would prove nothing.
  ASSERT_NE(std::memcmp(rig->state.currentPatch.data, patch_default().data, patch_param_bytes), 0);

  for (size_t row = 0; row < QELHostParameterCount; ++row) {
    QELAudioParameter& parameter = *rig->hostParameter(row);
    parameter.setValueNotifyingHost(parameter.getDefaultValue());
  }
  rig->handleAudioThreadChanges();
  EXPECT_EQ(std::memcmp(rig->state.currentPatch.data, patch_default().data, patch_param_bytes), 0);

  // And it sounds: a note after the start-up fade is heard.
  rig.midi.addEvent(juce::MidiMessage::noteOn(1, 60, static_cast<juce::uint8>(100)), 0);
  std::vector<float> left;
  // Renders 700 blocks of 1 ms and keeps the last 100, which is 4800 samples.
  for (int ms = 0; ms < 700; ++ms) {
    rig.block();
    if (ms >= 600)
      left.insert(left.end(), rig.buffer.getReadPointer(0), rig.buffer.getReadPointer(0) + rig.buffer.getNumSamples());
  }
  EXPECT_GT(sound::peak(left), 0.01f);
}

// The current patch replaced by something that is no host change: the host hears each value it
// has not heard yet, once, without a change gesture (so it records no user automation), from the
// processor's timer.
struct Replacement {
  const char* name;
  std::function<void(ProcessorRig&)> before; // brings bank slot `from` on show, told to the host
  size_t from;
  std::function<void(ProcessorRig&)> replace; // brings bank slot `to` on show
  size_t to;
};

// Settles the change before it returns, so the host has been told already and nothing pending
// reaches listeners added afterwards.
void showProgram42(ProcessorRig& rig) {
  rig->setPatchIndex(42);
  rig->handleAudioThreadChanges();
}

// Leaves slot 0 on show, with program 42 waiting as the redo step.
void showProgram42AndUndo(ProcessorRig& rig) {
  showProgram42(rig);
  rig->undo();
  rig->handleAudioThreadChanges();
}

// Runs each way of replacing the patch on a processor of its own. The expected counts come from
// the bytes of the two bank slots: a row whose byte differs is heard once, a row whose byte is the
// same not at all.
TEST(HostParameters, HostHearsEveryReplacedValueOnceWithoutAGesture) {
  const auto nothing = [](ProcessorRig&) {};
  const Replacement replacements[] = {
      {"host program call", nothing, 0, [](ProcessorRig& rig) { rig->setCurrentProgram(42); }, 42},
      {"MIDI program change", nothing, 0, [](ProcessorRig& rig) { rig.play({0xC0, 42}); }, 42},
      {"patch imported", nothing, 0, [](ProcessorRig& rig) { rig->resetCurrentPatch(rig->state.bank[42]); }, 42},
      {"patch pasted in the editor", nothing, 0,
       [](ProcessorRig& rig) {
         // The patch is written straight into the state, so the processor learns of it only
         // through currentPatchReplaced().
         rig->state.currentPatch = rig->state.bank[42];
         rig->currentPatchReplaced();
       },
       42},
      {"undo", showProgram42, 42, [](ProcessorRig& rig) { rig->undo(); }, 0},
      {"redo", showProgram42AndUndo, 0, [](ProcessorRig& rig) { rig->redo(); }, 42},
  };
  for (const Replacement& c : replacements) {
    ProcessorRig rig;
    c.before(rig);
    const patch_t from = rig->state.bank[c.from];
    const patch_t to = rig->state.bank[c.to];
    std::vector<std::unique_ptr<HostListener>> listeners;
    for (size_t row = 0; row < QELHostParameterCount; ++row) {
      listeners.push_back(std::make_unique<HostListener>());
      // Added after before() has run, so the listeners hear only the replacement itself.
      rig->hostParameter(row)->addListener(listeners.back().get());
    }
    c.replace(rig);
    int heardAtOnce = 0;
    for (const auto& listener : listeners)
      heardAtOnce += listener->values;
    EXPECT_EQ(heardAtOnce, 0) << c.name << ": from the timer, not from inside the operation";
    // The first pass tells the host, and for the MIDI case it takes in the program change as well.
    // The second pass must add nothing, which is what "once" means here.
    rig->handleAudioThreadChanges();
    rig->handleAudioThreadChanges();

    int heard = 0;
    for (size_t row = 0; row < QELHostParameterCount; ++row) {
      QELAudioParameter& parameter = *rig->hostParameter(row);
      const size_t offset = parameter.getByteOffset();
      // Compares single bytes, because two programs may share a value, and such a row must stay
      // silent.
      const bool changed = from.data[offset] != to.data[offset];
      const HostListener& listener = *listeners[row];
      EXPECT_EQ(listener.values, changed ? 1 : 0) << c.name << ", row " << row;
      if (changed) {
        EXPECT_FLOAT_EQ(listener.lastValue, parameter.valueOfByte(to.data[offset])) << c.name;
      }
      EXPECT_EQ(listener.gestureStarts + listener.gestureEnds, 0) << c.name << ", row " << row;
      heard += listener.values;
      parameter.removeListener(listeners[row].get());
    }
    // Without this lower bound, two equal programs would pass all the checks above with no value
    // told.
    EXPECT_GE(heard, 3) << c.name << ": programs 0 and 42 differ in several host parameters";
  }
}

TEST(HostParameters, HostChangesAndRestoresAreNotToldBackAfterAReplacement) {
  ProcessorRig rig;
  std::vector<std::unique_ptr<HostListener>> listeners;
  for (size_t row = 0; row < QELHostParameterCount; ++row) {
    listeners.push_back(std::make_unique<HostListener>());
    rig->hostParameter(row)->addListener(listeners.back().get());
  }
  // Adds up the values told over all rows. The totals are never reset, so the checks below compare
  // them before and after a step.
  const auto heard = [&] {
    int values = 0;
    for (const auto& listener : listeners)
      values += listener->values;
    return values;
  };
  const auto volumeOf = [&](size_t program) { return rig->state.bank[program].data[0]; };
  // Were the two volumes equal, the volume row would stay silent anyway, and its count of 0 would
  // not show that the host's change had any effect.
  ASSERT_NE(volumeOf(0), volumeOf(42));

  // A host change on the message thread, after the program change and before the timer: the host's
  // own value stands, and nothing is told from inside the host's delivery.
  rig->setCurrentProgram(42);
  // The volume of program 42 is still waiting to be told at this point. The host's own 0 takes its
  // place, so that row drops out of the values told by the timer.
  rig->hostParameter(rowVolume)->setValue(0.0f);
  EXPECT_EQ(heard(), 0);
  rig->handleAudioThreadChanges();
  EXPECT_EQ(listeners[rowVolume]->values, 0) << "the host set it";
  EXPECT_EQ(rig->state.currentPatch.data[0], 0);
  const int afterProgramChange = heard();
  // The other rows that differ between the programs are still told: the host's change cancels only
  // its own row.
  EXPECT_GE(afterProgramChange, 3);

  // A restore: the host reads every value back by itself.
  juce::MemoryBlock saved;
  // Holds program 42 with the volume at 0, so restoring it after the move to program 0 changes
  // several host values.
  rig->getStateInformation(saved);
  rig->setCurrentProgram(0);
  // Tells the values of program 0 before the restore, so the total taken next already includes
  // them, and a later increase could come only from the restore.
  rig->handleAudioThreadChanges();
  const int afterSecondChange = heard();
  rig->setStateInformation(saved.getData(), static_cast<int>(saved.getSize()));
  rig->handleAudioThreadChanges();
  EXPECT_EQ(heard(), afterSecondChange);
  // The listeners are destroyed before the rig, so each one is removed while its parameter still
  // exists.
  for (size_t row = 0; row < QELHostParameterCount; ++row)
    rig->hostParameter(row)->removeListener(listeners[row].get());
}

} // namespace
