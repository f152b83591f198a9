#pragma once
// The plug-in's editor window: menu strip, toolbar, bank list, signal-flow strip with two scopes,
// the two patch views, the status bar with the controller meters and, standalone, a keyboard. It
// implements the interfaces its components reach it through, funnels every patch edit through
// pushTransaction and follows the processor's broadcasts.

#include "editor/QELAlertWindow.h"
#include "editor/QELClipboard.h"
#include "editor/QELEditorInterfaces.h"
#include "editor/QELLookAndFeel.h"
#include "editor/QELOverlay.h"
#include "editor/QELPatchFiles.h"
#include "editor/QELTimer.h"
#include "editor/components/QELAdvancedViewComponent.h"
#include "editor/components/QELBankComponent.h"
#include "editor/components/QELCPULoadComponent.h"
#include "editor/components/QELScopeComponent.h"
#include "editor/components/QELSignalComponent.h"
#include "editor/components/QELSimpleViewComponent.h"
#include "editor/components/QELStatusBarComponent.h"
#include "editor/components/QELTextButton.h"
#include "editor/components/QELToolbarButton.h"
#include "processor/VelorProcessor.h"
#include "processor/VelorTuningSlot.h"

#include <juce_audio_utils/juce_audio_utils.h>
#include <juce_opengl/juce_opengl.h>

#include <array>
#include <functional>
#include <memory>

class VelorProcessorEditor : public juce::AudioProcessorEditor,
                             public QELShared,
                             public juce::ApplicationCommandTarget,
                             public juce::MenuBarModel,
                             public QELEditor,
                             public QELBankComponentDelegate,
                             public juce::ChangeListener,
                             public juce::FileDragAndDropTarget {
public:
  static constexpr int minWidth = 1175, minHeight = 650, maxSize = 3120;
  static constexpr int defaultWidth = 1250, defaultHeight = 720, standaloneHeight = 768;
  static constexpr int layoutDelayMs = 100, transactionDelayMs = 30, refreshDelayMs = 50, bankDelayMs = 200,
                       mtsPollMs = 2000;
  static constexpr int realTimeFeedbackMs = 30, slowFeedbackMs = 100;
  static constexpr int defaultScalePercent = 100, minScalePercent = 50, maxScalePercent = 300;

  explicit VelorProcessorEditor(VelorProcessor* processor);
  // `standalone` chooses the program's window (keyboard, settings button, taller) over the plug-in's.
  VelorProcessorEditor(VelorProcessor* processor, bool standalone);
  ~VelorProcessorEditor() override;

  // Component.
  void resized() override;
  void performResized();
  void lookAndFeelChanged() override;
  void paintOverChildren(juce::Graphics& g) override;

  // Preferences, each stored in the settings file at once.
  void setUIScaleFactor(float factor);
  void updateRenderer();
  void enableRenderer();
  void setUsesSoftwareRenderer(bool software);
  void setAppearance(QELAppearance appearance);

  void onViewChanged();
  void updateMonitorPointName();
  void openSettings();

  // Live feedback: "FeedbackSpeed" 0 real time, 1 slowed, 2 and above off.
  void updateFeedbackSpeed();
  void setFeedbackSpeed(int speed);
  void setFeedbackFreezesWhenInactive(bool freeze);
  void snapshotTimerDidTick();
  void clearFeedback();

  // Toolbar state.
  void updateToolbar();
  void updateTuningName();
  void updateSynthModeName();
  void updateTempoText();
  void updatePolyphonyText();
  // Refreshes command states and the undo, redo and patch navigation enables.
  void undoControlRefresh();

  // Edits.
  void transactionTimerDidTick();
  // `reportToHost` false: the processor replaced the patch and tells the host the new values itself.
  void propagateUpdate(const patch_update_t& update, bool reportToHost = true);
  void propagateFocus();

  // Whole-patch operations (each one undo step).
  void save();
  void renameCurrentPatch();
  void copyCurrentPatchToClipboard();
  void pasteToCurrentPatch();
  void compactCurrentPatch();
  void randomizeCurrentPatch();
  void autofillMatrix();
  void unmapMatrix();
  // The system clipboard and the alert sound they use; tests put fakes here. Null and an empty
  // function put the system's back.
  void setClipboard(QELClipboard* clipboard);
  void setAlertSound(std::function<void()> sound);

  // Patch and bank files.
  void importBank();
  void exportBank();
  void importToCurrentPatch();
  void exportCurrentPatch();
  bool importBankFromFilename(const juce::String& path);
  bool importPatchFromFilename(const juce::String& path);

  // About dialog and manual.
  void showAboutDialog();
  bool showManual();

  // Modal windows above the blurred overlay. Every file chooser of the editor goes through
  // showFileChooser (the system's chooser, or what the file services put in its place).
  void showFileChooser(const QELFileChooserRequest& request, QELFilesChosen chosen);
  void showModalAboveOverlay(QELAlertWindow* window, QELModalPresenter::AlertResult result);
  void showModalAboveOverlay(juce::FileChooser* chooser, int flags, QELModalPresenter::ChooserResult result,
                             juce::FilePreviewComponent* preview);
  void showModalAboveOverlay(const juce::String& title, const juce::String& message);

  // QELShared.
  juce::PropertySet* settings() override;
  juce::ApplicationCommandManager* applicationCommandManager() override;
  juce::MenuBarModel* menuBarModel() override;
  void appearanceDidUpdate() override;
  void setColourSchemeColor(uint32_t color) override;

  // juce::ApplicationCommandTarget: the editor is its command manager's only target.
  juce::ApplicationCommandTarget* getNextCommandTarget() override;
  void getAllCommands(juce::Array<juce::CommandID>& commands) override;
  void getCommandInfo(juce::CommandID command, juce::ApplicationCommandInfo& info) override;
  bool perform(const InvocationInfo& info) override;

  // juce::MenuBarModel: File, Edit, View and Help, built from command items.
  juce::StringArray getMenuBarNames() override;
  juce::PopupMenu getMenuForIndex(int index, const juce::String& name) override;
  void menuItemSelected(int itemId, int index) override;

  // QELEditor.
  void showHelp(const juce::String& title, const juce::String& help) override;
  void hideHelp() override;
  patch_t* currentPatch() override;
  int currentPatchNumber() const override;
  void focusOnModule(metapatch_module_coords_t coords) override;
  void pushTransaction(patch_transaction_t transaction) override;
  void setTransactionCoalescence(bool on) override;
  void copyModule(metapatch_module_coords_t coords) override;
  void pasteToModule(metapatch_module_coords_t coords) override;
  bool canCopyModule(metapatch_module_coords_t coords) override;
  bool canPasteToModule(metapatch_module_coords_t coords) override;
  void beginContinuousGesture(metapatch_param_coords_t coords) override;
  void updateContinuousGesture(metapatch_param_coords_t coords, unsigned char value) override;
  void endContinuousGesture(metapatch_param_coords_t coords) override;
  void setTransientMonitorPoint(synth_dsp_monitor_point_t point) override;
  bool populateMenuWithMappingSettingsForValueSource(juce::PopupMenu& menu, uint8_t source, bool headerWanted,
                                                     juce::String headerText) override;
  void setSimpleMatrixIsAlternate(bool alternate) override;
  bool simpleMatrixIsAlternate() const override;

  // QELBankComponentDelegate.
  patch_metadata_t bankMetadataForPatch(int index) override;
  void bankSelectPatch(int index) override;
  int bankCurrentPatchNumber() override;
  void bankShowPopupMenuForPatch(int index, const juce::MouseEvent& event) override;
  void bankMovePatch(int from, int to) override;
  juce::String bankExportCurrentPatchToTemporaryFile() override;

  // juce::ChangeListener: the processor's broadcasts.
  void changeListenerCallback(juce::ChangeBroadcaster* source) override;

  // juce::FileDragAndDropTarget: a bank file dropped anywhere replaces the bank.
  bool isInterestedInFileDrag(const juce::StringArray& files) override;
  void fileDragEnter(const juce::StringArray& files, int x, int y) override;
  void fileDragMove(const juce::StringArray& files, int x, int y) override;
  void fileDragExit(const juce::StringArray& files) override;
  void filesDropped(const juce::StringArray& files, int x, int y) override;

  // The monitor point the engine plays: the transient one while it is 0..10, else the selected one.
  synth_dsp_monitor_point_t effectiveMonitorPoint() const;

  // Toolbar popup menus, mapping menus and tuning menus. Menus are built when they open and act
  // through their items; every action and result first checks that the editor still lives.
  void showToolbarPopupMenu(juce::PopupMenu menu, QELToolbarButton& target);
  void onModeButtonClicked();
  void onTempoButtonClicked();
  void onMonitorButtonClicked();
  void onPolyphonyButtonClicked();
  void onMappingsButtonClicked();
  void onTuningButtonClicked();
  void onRightClickFromObjectRepresentingValueSource(uint8_t source);
  void addPolyphonyItem(juce::PopupMenu& menu, uint8_t voices);
  // Sub-menus that edit one byte of the MIDI mapping in place, one undo step per choice.
  juce::PopupMenu mappingSubmenuForCC(uint8_t& controller);
  juce::PopupMenu mappingSubmenuForBendRange(uint8_t& range);
  void showTempoPrompt();
  // The undo step that comes before every edit outside the patch: snapshot and enables.
  void pushUndoStep();
  // One undo step, then `write` changes the state's MIDI mapping under the state lock, and the
  // engine hears of it.
  void editMIDIMapping(const std::function<void()>& write);
  juce::PopupMenu tuningsSubMenu();
  juce::PopupMenu specificTuningSubMenu(uint64_t slot);
  // Stores a cleaned name and the definition's table into tuning slot 0..7 as one undo step.
  void setTuning(uint64_t slot, const juce::String& name, tuning_definition_t definition);
  void showReferenceFrequencyPrompt(uint64_t slot);
  void importTuning(uint64_t slot);
  // Stores what a tuning source answered, or shows its alert.
  void applyTuningOutcome(uint64_t slot, const VelorTuningOutcome& outcome);

private:
  friend struct VelorProcessorEditorTestAccess;

  // Toolbar buttons, in the order they join the toolbar.
  enum ToolbarButtonId {
    previousPatchButton,
    nextPatchButton,
    savePatchButton,
    viewButton,
    undoButton,
    redoButton,
    copyPatchButton,
    pastePatchButton,
    resetPatchButton,
    randomizePatchButton,
    modeButton,
    polyphonyButton,
    tuningButton,
    tempoButton,
    monitorButton,
    mappingsButton,
    settingsButton,
    manualButton,
    toolbarButtonCount,
  };
  // Controller meters, in the order they join the status bar (it packs from its right end).
  enum MeterId { meterD, meterC, meterB, meterA, meterV, meterPB, meterCount };

  std::array<juce::ChangeBroadcaster*, 6> broadcasters();
  void createLogos();
  void buildStatusBar();
  void buildToolbar();
  void configureToolbarButtons();
  void onMasterVolumeChange(uint8_t value, bool first);
  void scheduleFullRefresh();
  void refreshTimerDidTick();
  void bankTimerDidTick();
  void mtsPollTimerDidTick();
  void refreshCommandStates();
  // Registers the commands, shows the menu bar and routes the default keys to the commands.
  void registerCommands();
  bool isCommandEnabled(juce::CommandID id);
  bool isCommandTicked(juce::CommandID id);
  void updateUndoEnables();
  void setAdvancedView(bool advanced);
  void applyEffectiveMonitorPoint();
  QELEditorView& visibleView();
  bool feedbackFrozen();
  // One feedback tick's work on a copy of the engine's snapshot.
  void feedSnapshot(const patch_snapshot_values_t& values);
  void destroyRenderer();
  // The interface scale: a stored percentage outside 50..300 counts as 100.
  static int scalePercentFrom(int stored);
  void applyScaleFactor();
  // The window on screen at a scale: the size the editor's smallest size needs with the window's
  // frame around it, in pixels of the screen, and whether the room on screen (in pixels, the whole
  // usable area or, for the plug-in, part of it) holds it. An editor on no screen yet fits any scale.
  struct NeededWindow {
    juce::Point<int> pixels;
    juce::Point<int> room;
    bool wholeScreen = true;
    bool fits = true;
  };
  NeededWindow windowSizeNeededAt(int percent) const;
  void refuseScale(int percent, const NeededWindow& needed);
  // What the window holding the editor adds around it (its title bar and borders), in its units.
  juce::Point<int> windowFrame() const;
  // Where the window may lie on the display, in its units: the program moves its own window into
  // the display's usable area; a host leaves its window where it is, so the plug-in's editor has
  // the part of that area right of and below the window's top left corner.
  juce::Rectangle<int> roomOnScreen(const juce::Component& window, const juce::Displays::Display& display) const;
  // Gives the editor the user's size, as far as the room on screen holds it with the window's
  // frame, and moves the program's window into that room.
  void fitWindowToScreen(juce::Point<int> frame);
  // A scale stored on a larger screen that this one cannot hold: back to 100%.
  void fitStoredScaleToScreen();
  void paint(juce::Graphics& g) override;
  QELToolbarButton& button(ToolbarButtonId id) { return *toolbarButtons[id]; }

  VelorProcessor* processor;
  const bool standalone;
  // The size the user last gave the editor by resizing its window, or the default: each scale
  // shows it where the screen holds it, and a scale that needs a smaller one leaves it as it was.
  juce::Point<int> userSize;
  // Set while the editor changes its scale and fits its size to it: those resizes are not the user's.
  bool fittingToScale = false;
  std::unique_ptr<QELLookAndFeel> lookAndFeel;
  std::unique_ptr<juce::Drawable> makerWordmark;
  std::unique_ptr<juce::Drawable> productLogo;
  juce::Colour logoColour{0xFF000000};
  QELOverlay overlay{*this};
  QELModalPresenter modalPresenter{*this, overlay};
  juce::ApplicationCommandManager commandManager;
  QELColourSchemeColor accentColour = QELColourSchemeColorGrey;
  // Holds the simple and the advanced view; a patch file dropped on them becomes the current patch.
  class EditorViewContainer : public juce::Component, public juce::FileDragAndDropTarget {
  public:
    explicit EditorViewContainer(VelorProcessorEditor& editor) : editor_(editor) {}
    bool isInterestedInFileDrag(const juce::StringArray& files) override;
    void fileDragEnter(const juce::StringArray& files, int x, int y) override;
    void fileDragMove(const juce::StringArray& files, int x, int y) override;
    void fileDragExit(const juce::StringArray& files) override;
    void filesDropped(const juce::StringArray& files, int x, int y) override;
    void resized() override;
    void paintOverChildren(juce::Graphics& g) override;
    QELOverlay& overlay() { return overlay_; }

  private:
    QELOverlay overlay_{*this};
    VelorProcessorEditor& editor_;
  };
  EditorViewContainer viewContainer{*this};
  QELAdvancedViewComponent advancedView{*this};
  QELSimpleViewComponent simpleView{*this};
  QELBankComponent bankList{*this};
  QELStatusBarComponent statusBar;
  juce::Component spacer;
  QELStatusBarComponent toolbar;
  juce::OwnedArray<QELToolbarButton> toolbarButtons;
  QELToolbarKnob masterVolumeKnob{*this};
  juce::MenuBarComponent menuBar;
  juce::OwnedArray<QELValueMeterComponent> meters;
  QELCPULoadComponent cpuLoad{*this};
  QELScopeComponent focusScope{*this};
  QELScopeComponent expressionScope{*this};
  QELSignalComponent signalFlow{*this};
  std::unique_ptr<juce::MidiKeyboardComponent> keyboard;
  QELTimer layoutTimer;
  QELTimer transactionTimer;
  QELTimer snapshotTimer;
  QELTimer refreshTimer;
  QELTimer bankTimer;
  QELTimer mtsPollTimer;
  metapatch_module_coords_t focusedModule{0, 0};
  patch_update_t pendingUpdate;
  // The tick's own copy of the engine's snapshot; `snapshot` points into it.
  patch_snapshot_values_t snapshotValues{};
  patch_snapshot_t snapshot{};
  synth_dsp_monitor_point_t selectedMonitorPoint = synth_dsp_monitor_none;
  synth_dsp_monitor_point_t transientMonitorPoint = synth_dsp_monitor_none;
  bool transactionCoalescence = false;
  bool mtsConnected = false;
  std::unique_ptr<juce::OpenGLContext> openGLContext;

  // Whole-patch operations: the module clipboard (the parameter bytes of one copied slot), the
  // system clipboard, the alert sound, and the undo step each operation begins with.
  struct ModuleClipboard {
    std::array<uint8_t, 32> data{};
    uint8_t section = 0;
    uint8_t count = 0; // valid bytes of data: the copied module's parameter count
    bool valid = false;
  };
  void recordUndoStep();
  void playAlertSound();
  // One undo step, then change(patch bytes, update) under the state lock, then the update fanned out.
  template <typename Change>
  void changeCurrentPatch(Change&& change, bool replacesPatch = false);
  ModuleClipboard moduleClipboard;
  QELClipboard* clipboard = &QELSystemClipboard();
  std::function<void()> alertSound;

  JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VelorProcessorEditor)
};

// The processor's editor: null for a null processor.
VelorProcessorEditor* VelorCreateEditor(VelorProcessor* processor);
// The same, as the processor's createEditor asks for it.
juce::AudioProcessorEditor* VelorCreateProcessorEditor(VelorProcessor* processor);

// Application hooks: empty here; the standalone program supplies its own bodies.
void QELOpenAudioSettingsDialog(std::function<void(int)> onClose);
void QELCloseWindow();
