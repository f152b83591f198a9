// The editor's construction, tear-down, preferences (renderer, interface scale, appearance) and the
// services it offers its components besides edits and the toolbar.

#include "editor/VelorProcessorEditor.h"

#include "VelorResources.h"

namespace {

// The framework's factory pointer is set in a process built as a JUCE application and stays null
// in a plug-in.
bool runsStandalone() {
  return juce::JUCEApplicationBase::createInstance != nullptr;
}

// Gives null when the data doesn't parse as XML, so each use of a logo tests for null first.
std::unique_ptr<juce::Drawable> makeLogo(const char* data, int size) {
  auto xml = juce::parseXML(juce::String::fromUTF8(data, size));
  return xml != nullptr ? juce::Drawable::createFromSVG(*xml) : nullptr;
}

} // namespace

// The caller owns the new editor. Null is turned away here because the constructor uses the
// processor without a check.
VelorProcessorEditor* VelorCreateEditor(VelorProcessor* processor) {
  return processor != nullptr ? new VelorProcessorEditor(processor) : nullptr;
}

juce::AudioProcessorEditor* VelorCreateProcessorEditor(VelorProcessor* processor) {
  return VelorCreateEditor(processor);
}

// The plug-in's entry point lives here rather than with the processor: the deliverables link the
// editor from an archive, and only a symbol the framework's wrapper asks for brings it in.
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter() {
  return new VelorProcessor();
}

VelorProcessorEditor::VelorProcessorEditor(VelorProcessor* p) : VelorProcessorEditor(p, runsStandalone()) {}

VelorProcessorEditor::VelorProcessorEditor(VelorProcessor* p, bool isStandalone)
    : juce::AudioProcessorEditor(p), processor(p), standalone(isStandalone) {
  // The logos come first because appearanceDidUpdate installs the look-and-feel, which triggers
  // lookAndFeelChanged, and that recolours only logos that already exist.
  createLogos();
  QELOnLoad();
  appearanceDidUpdate();

  registerCommands();
  if (makerWordmark != nullptr) {
    makerWordmark->setSize(200, 16);
    addAndMakeVisible(*makerWordmark);
  }

  setResizable(true, true);
  setResizeLimits(minWidth, minHeight, maxSize, maxSize);
  setSize(defaultWidth, standalone ? standaloneHeight : defaultHeight);

  // QELTimer repeats until stopped, so the callback stops it to get one layout per start. Stopping
  // before performResized means that a start made during the layout still takes effect.
  layoutTimer.setCallback([this] {
    layoutTimer.stopTimer();
    performResized();
  });
  transactionTimer.setCallback([this] { transactionTimerDidTick(); });
  snapshotTimer.setCallback([this] { snapshotTimerDidTick(); });
  refreshTimer.setCallback([this] { refreshTimerDidTick(); });
  bankTimer.setCallback([this] { bankTimerDidTick(); });
  mtsPollTimer.setCallback([this] { mtsPollTimerDidTick(); });

  addAndMakeVisible(bankList);
  focusScope.followFocus();
  addAndMakeVisible(focusScope);
  expressionScope.setValueSource(1);
  addAndMakeVisible(expressionScope);
  addAndMakeVisible(signalFlow);

  buildStatusBar();
  addAndMakeVisible(statusBar);

  // addChildComponent leaves both views hidden until something makes one visible.
  viewContainer.addChildComponent(simpleView);
  viewContainer.addChildComponent(advancedView);
  addAndMakeVisible(viewContainer);

  buildToolbar();
  addAndMakeVisible(toolbar);
  if (productLogo != nullptr)
    addAndMakeVisible(*productLogo);

  if (standalone) {
    keyboard = std::make_unique<juce::MidiKeyboardComponent>(processor->keyboardState,
                                                             juce::MidiKeyboardComponent::horizontalKeyboard);
    keyboard->setKeyWidth(32.0f);
    keyboard->setLowestVisibleKey(32);
    addAndMakeVisible(*keyboard);
  }

  // Registered only after the timers have their callbacks and the child components are in place,
  // since a change message may need them.
  for (auto* broadcaster : broadcasters())
    broadcaster->addChangeListener(this);
  // The processor stores this function, so it holds a SafePointer instead of a bare this; the
  // destructor also clears it.
  processor->parameterChangedByHost = [safe = juce::Component::SafePointer<VelorProcessorEditor>(this)](
                                          metapatch_param_coords_t coords) {
    if (safe == nullptr)
      return;
    // The table below has 32 entries per section, so a larger slot would land in the next section:
    // section 1, slot 32 would read entry 64, which is section 2, slot 0.
    if (coords.section >= patch_section_count || coords.slot >= 32 || coords.param >= 32)
      return;
    patch_update_t update;
    const uint8_t flat = metapatch.flat_index[coords.section * 32 + coords.slot];
    // A slot without a flat index leaves the update as constructed, and it is still propagated.
    if (flat < patch_flat_slot_count)
      update.code[flat] = coords.param;
    safe->propagateUpdate(update);
  };

  updateRenderer();
  updateFeedbackSpeed();
  applyScaleFactor();
  // With the OpenGL renderer this drops the context made above and attaches a new one, now that
  // the stored scale is in force.
  updateRenderer();
  // Once the window that holds the editor is on screen.
  juce::MessageManager::callAsync([safe = juce::Component::SafePointer<VelorProcessorEditor>(this)] {
    if (safe != nullptr)
      safe->fitStoredScaleToScreen();
  });

  scheduleFullRefresh();
  bankTimer.startTimer(bankDelayMs);
  updateToolbar();
  refreshCommandStates();
  onViewChanged();
  toolbar.resized();
  applyEffectiveMonitorPoint();

  // The flag is stored whatever the user does in the dialog, so it opens by itself only once.
  if (standalone && !settings()->getBoolValue("DidFirstRun", false)) {
    openSettings();
    settings()->setValue("DidFirstRun", true);
  }
}

VelorProcessorEditor::~VelorProcessorEditor() {
  // The ways in from the processor are cut first, so that neither a host change nor a change
  // message reaches an editor that is being taken apart.
  processor->parameterChangedByHost = nullptr;
  for (auto* broadcaster : broadcasters())
    broadcaster->removeChangeListener(this);
  // A held press on the diagram gives its monitor point back while the toolbar still exists.
  removeChildComponent(&signalFlow);
  processor->synth.set_monitor_point(synth_dsp_monitor_none);
  // The OpenGL context has to detach while the component it draws is still whole.
  destroyRenderer();
  layoutTimer.stopTimer();
  transactionTimer.stopTimer();
  snapshotTimer.stopTimer();
  setApplicationCommandManagerToWatch(nullptr);
  removeKeyListener(commandManager.getKeyMappings());
  // The component must let go of the look-and-feel before the member that owns it is destroyed.
  setLookAndFeel(nullptr);
  // The look-and-feel may still be the framework's default; the framework lets go of a default
  // that is destroyed quietly. Resetting it here would instead tell every window of the process,
  // this half-destroyed one included, to take the framework's own look-and-feel, which lacks the
  // editor's colours.
}

// Every broadcaster of the processor but `prepared`.
std::array<juce::ChangeBroadcaster*, 6> VelorProcessorEditor::broadcasters() {
  // The constructor and the destructor both walk this list, so a broadcaster added here is
  // registered and removed alike.
  return {&processor->currentPatchChanged, &processor->bankChanged, &processor->voiceModeChanged,
          &processor->tuningChanged, &processor->clockChanged, &processor->undoStateChanged};
}

void VelorProcessorEditor::createLogos() {
  makerWordmark = makeLogo(VelorResources::VelorWordmark_svg, VelorResources::VelorWordmark_svgSize);
  productLogo = makeLogo(VelorResources::VelorProductLogo_svg, VelorResources::VelorProductLogo_svgSize);
}

void VelorProcessorEditor::buildStatusBar() {
  cpuLoad.setSize(42, 22);
  spacer.setSize(4, 22);
  statusBar.addAndMakeVisible(cpuLoad);
  statusBar.addAndMakeVisible(spacer);
  struct meter_row {
    uint8_t source;
    const char* title;
    const char* helpTitle;
    const char* help;
  };
  // In MeterId order: the status bar packs them from its right end.
  static constexpr meter_row rows[meterCount] = {
      {synth_dsp_vs_ctrl1 + 3, "D", "Control D", "CC12/84 by default"},
      {synth_dsp_vs_ctrl1 + 2, "C", "Control C", "CC76/Aftertouch by default"},
      {synth_dsp_vs_ctrl1 + 1, "B", "Control B", "CC75/74 by default"},
      {synth_dsp_vs_ctrl1, "A", "Control A", "ModWheel by default"},
      {synth_dsp_vs_expression, "V", "Expression/VelEnv", "CC2/11 by default, Velocity Envelope if not available"},
      {synth_dsp_vs_bend, "PB", "Pitch-bend", "The pitch-bend of the controller"},
  };
  for (const auto& row : rows) {
    auto* meter = meters.add(new QELValueMeterComponent(*this));
    meter->setSize(22, 22);
    meter->setTitle(row.title);
    meter->setHelp(row.helpTitle, row.help);
    // The source byte is copied into the callback, so each meter answers for its own source.
    meter->onRightClick = [this, source = row.source] { onRightClickFromObjectRepresentingValueSource(source); };
    statusBar.addAndMakeVisible(meter);
  }
  // This relies on the table above having the pitch-bend row at index meterPB; moving rows without
  // changing MeterId would make another meter bidirectional.
  meters[meterPB]->setBidirectional(true);
}

void VelorProcessorEditor::paint(juce::Graphics& g) {
  g.fillAll(findColour(backgroundColourId));
  g.setColour(findColour(accentDarkColourId));
  // The strip is cut to the window: at a height of 10 it is 10 pixels high, not 24.
  g.fillRect(0, 0, getWidth(), std::min(getHeight(), 24));
}

// Drawn here and not in paint, because the overlay has to cover the child components.
void VelorProcessorEditor::paintOverChildren(juce::Graphics& g) {
  overlay.paintOverChildren(g);
}

void VelorProcessorEditor::lookAndFeelChanged() {
  const auto colour = findColour(accentLightColourId);
  for (auto* logo : {makerWordmark.get(), productLogo.get()})
    if (logo != nullptr)
      logo->replaceColour(logoColour, colour);
  // replaceColour looks for the colour the logos have now, so it must be remembered; otherwise the
  // next change of scheme would find nothing to replace.
  logoColour = colour;
}

// Preferences --------------------------------------------------------------------------------

juce::PropertySet* VelorProcessorEditor::settings() {
  return processor->settings.getUserSettings();
}

// An out-of-range value becomes the default and not the nearest limit.
int VelorProcessorEditor::scalePercentFrom(int stored) {
  // A damaged or hand-edited file must not shrink the window to nothing or blow it up.
  return stored < minScalePercent || stored > maxScalePercent ? defaultScalePercent : stored;
}

void VelorProcessorEditor::applyScaleFactor() {
  const int percent = scalePercentFrom(settings()->getIntValue("ScaleFactor", defaultScalePercent));
  // The factor applies to every JUCE window in the process, not just to this editor; 125 percent
  // becomes 1.25.
  juce::Desktop::getInstance().setGlobalScaleFactor(static_cast<float>(percent) * 0.01f);
}

void VelorProcessorEditor::setUIScaleFactor(float factor) {
  // A factor of 1.25 becomes 125; NaN and infinity become 0. The clamp also keeps the value within
  // what the casts to int below can hold.
  const float percent = std::isfinite(factor) ? std::clamp(factor * 100.0f, 0.0f, 1000.0f) : 0.0f;
  // The size is worked out for the percentage that applyScaleFactor would use, since both go
  // through scalePercentFrom.
  const auto needed = windowSizeNeededAt(scalePercentFrom(static_cast<int>(percent)));
  // Refusing comes before anything is stored, so the setting and the window stay as they were.
  if (!needed.fits) {
    refuseScale(static_cast<int>(percent), needed);
    return;
  }
  // Taken before the scale changes, as fitWindowToScreen needs the old frame.
  const auto frame = windowFrame();
  settings()->setValue("ScaleFactor", static_cast<int>(percent));
  refreshCommandStates();
  {
    // The flag is true only within this block and gets its former value back on leaving it.
    const juce::ScopedValueSetter<bool> fitting(fittingToScale, true);
    applyScaleFactor();
    fitWindowToScreen(frame);
  }
  updateRenderer();
}

void VelorProcessorEditor::updateRenderer() {
  // Without a stored setting the OpenGL renderer is used.
  if (!settings()->getBoolValue("UseSoftwareRenderer", false))
    enableRenderer();
  else
    destroyRenderer();
}

void VelorProcessorEditor::destroyRenderer() {
  if (openGLContext == nullptr)
    return;
  // A context must be detached from its component before it is deleted. The null test above makes
  // repeated calls harmless.
  openGLContext->detach();
  openGLContext.reset();
}

void VelorProcessorEditor::enableRenderer() {
  destroyRenderer();
  openGLContext = std::make_unique<juce::OpenGLContext>();
  // Without a parent the top-level component is the editor itself; once it sits in a window, it is
  // that window. Which one gets the context depends on when this runs.
  openGLContext->attachTo(*getTopLevelComponent());
}

void VelorProcessorEditor::setUsesSoftwareRenderer(bool software) {
  // Stored first, because updateRenderer and the command states read the setting back.
  settings()->setValue("UseSoftwareRenderer", software);
  refreshCommandStates();
  updateRenderer();
}

void VelorProcessorEditor::setAppearance(QELAppearance appearance) {
  settings()->setValue("Appearance", static_cast<int>(appearance));
  refreshCommandStates();
  appearanceDidUpdate();
}

void VelorProcessorEditor::appearanceDidUpdate() {
  const auto mode = QELColourSchemeModeFromAppearance(settings()->getIntValue("Appearance", 0));
  const auto scheme = QELMakeColourScheme(mode, accentColour);
  // After the first call the same object takes the new scheme, so the pointers held by this
  // component and by the framework's default stay valid. Changing it in place notifies nobody,
  // hence the explicit sendLookAndFeelChange.
  if (lookAndFeel != nullptr) {
    lookAndFeel->setScheme(scheme);
    sendLookAndFeelChange();
  } else {
    lookAndFeel = MakeQELLookAndFeel(scheme);
    setLookAndFeel(lookAndFeel.get());
    // Components outside the editor's tree, such as separate windows, take their colours from the
    // default.
    juce::LookAndFeel::setDefaultLookAndFeel(lookAndFeel.get());
  }
  simpleView.parentColourSchemeDidChange(scheme);
}

void VelorProcessorEditor::setColourSchemeColor(uint32_t color) {
  // A damaged patch's colour byte never reaches the scheme tables.
  const auto accent = QELColourSchemeColorFromByte(color);
  // Compared after conversion, so two bytes that give the same accent don't cause a full change of
  // look-and-feel.
  if (accent == accentColour)
    return;
  accentColour = accent;
  appearanceDidUpdate();
}

void VelorProcessorEditor::openSettings() {
  if (!standalone)
    return;
  overlay.show();
  repaint();
  // The dialog may close after the editor has gone, so the callback checks before it takes the
  // overlay away.
  QELOpenAudioSettingsDialog([safe = juce::Component::SafePointer<VelorProcessorEditor>(this)](int) {
    if (safe != nullptr) {
      safe->overlay.hide();
      safe->repaint();
    }
  });
}

// Modal windows ------------------------------------------------------------------------------

void VelorProcessorEditor::showModalAboveOverlay(QELAlertWindow* window, QELModalPresenter::AlertResult result) {
  modalPresenter.showModalAboveOverlay(window, std::move(result));
}

void VelorProcessorEditor::showModalAboveOverlay(juce::FileChooser* chooser, int flags,
                                                 QELModalPresenter::ChooserResult result,
                                                 juce::FilePreviewComponent* preview) {
  modalPresenter.showModalAboveOverlay(chooser, flags, std::move(result), preview);
}

void VelorProcessorEditor::showModalAboveOverlay(const juce::String& title, const juce::String& message) {
  modalPresenter.showModalAboveOverlay(title, message);
}

// The bank list's questions ------------------------------------------------------------------

patch_metadata_t VelorProcessorEditor::bankMetadataForPatch(int index) {
  // Checked while still signed: -1 cast to uint64_t would become a huge index. An index outside
  // the bank gives empty metadata.
  if (index < 0 || index >= VelorProcessor::programCount)
    return {};
  return patch_metadata(processor->bankPatch(static_cast<uint64_t>(index)));
}

void VelorProcessorEditor::bankSelectPatch(int index) {
  if (index >= 0 && index < VelorProcessor::programCount)
    processor->setPatchIndex(static_cast<uint64_t>(index));
}

int VelorProcessorEditor::bankCurrentPatchNumber() {
  return currentPatchNumber();
}

void VelorProcessorEditor::bankMovePatch(int from, int to) {
  // A negative position moves nothing.
  if (from >= 0 && to >= 0)
    processor->bankMovePatch(static_cast<uint64_t>(from), static_cast<uint64_t>(to));
}

