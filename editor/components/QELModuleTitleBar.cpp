// The module panel's title bar, its monitor button and activity dot, the texts the panel gives it
// and its shortcut button, and the module menu (copy, paste, reset, add or go to a mapping).

#include "editor/components/QELModuleComponent.h"

#include "editor/QELColourScheme.h"
#include "editor/QELFonts.h"
#include "editor/QELPopupMenus.h"
#include "editor/QELText.h"
#include "patch/metapatch_modules.h"

#include <algorithm>
#include <cmath>

namespace {

// Menu ids start at 1, since a popup menu reports 0 when it is dismissed without a choice.
constexpr int copyItem = 1, pasteItem = 2, resetItem = 3;
// Pixels the pointer has to travel before a press on the title bar becomes a drag, so a slightly
// unsteady click moves nothing.
constexpr int reorderDistance = 4;
constexpr juce::juce_wchar headphones = 0xF025;
constexpr uint8_t velocityEnvelopeSource = 1;
// Modulator slots follow one another as value sources, so slot 2 is source 12 + 2 = 14. Source 0
// stands for none.
constexpr uint8_t firstModulatorSource = 12;

synth_dsp_monitor_point_t monitorPointOf(metapatch_module_coords_t c) {
  // Slots outside the three ranges below keep this value and get no monitor button. The additions
  // rely on the monitor points of a group being numbered in slot order.
  int point = synth_dsp_monitor_none;
  if (c.section == patch_section_osc && c.slot < 3)
    point = synth_dsp_monitor_osc1 + c.slot;
  else if (c.section == patch_section_fx && c.slot < 5)
    point = synth_dsp_monitor_fx1 + c.slot;
  else if (c.section == patch_section_general && c.slot >= metapatch_general::mix_main &&
           c.slot <= metapatch_general::reverb)
    point = synth_dsp_monitor_main_bus + (c.slot - metapatch_general::mix_main);
  return static_cast<synth_dsp_monitor_point_t>(point);
}

const metapatch_type_ordinal_value_t& moduleListRecord(metapatch_module_coords_t c) {
  // The table is laid out with 32 entries to a section, so section 2, slot 3 is found at 2 * 32 +
  // 3 = 67. The number read there selects the record with the slot's own names.
  return metapatch.module_list_values[metapatch.destination_number[c.section * 32 + c.slot]];
}

} // namespace

// --- Activity indicator ---

QELModuleComponent::TitlebarActivityIndicator::TitlebarActivityIndicator() {
  // Lets clicks through to the title bar, so help, menu and drags work over the dot as well.
  setInterceptsMouseClicks(false, false);
}

void QELModuleComponent::TitlebarActivityIndicator::setFocused(bool focused) {
  if (focused == focused_)
    return;
  focused_ = focused;
  repaint();
}

void QELModuleComponent::TitlebarActivityIndicator::paint(juce::Graphics& g) {
  const auto background = findColour(focused_ ? accentColourId : accentLightColourId);
  const auto foreground = findColour(focused_ ? accentTextColourId : accentLightTextColourId);
  g.fillAll(background);
  // The sign is dropped here and shown by the outline alone, which shifts towards the accent
  // colour for negative levels. At -0.5 the outline is halfway there and the fill is halfway
  // between background and foreground.
  const float magnitude = std::min(std::abs(level), 1.0f);
  const auto outline = level < 0.0f ? foreground.interpolatedWith(findColour(accentColourId), magnitude) : foreground;
  // Centres a 4-pixel dot: in a 20-pixel square it starts at (20 - 4) / 2 = 8.
  const juce::Rectangle<float> dot(static_cast<float>((getWidth() - 4) / 2), static_cast<float>((getHeight() - 4) / 2),
                                   4.0f, 4.0f);
  g.setColour(outline);
  g.drawEllipse(dot, 2.0f);
  g.setColour(background.interpolatedWith(foreground, magnitude));
  g.fillEllipse(dot);
}

// --- Monitor button ---

QELModuleComponent::Titlebar::IconPushButton::IconPushButton(QELEditor& editor) : editor_(editor) {
  // Holds because paint() fills the whole area with the background before it draws the plate.
  setOpaque(true);
}

QELModuleComponent::Titlebar::IconPushButton::~IconPushButton() {
  release();
}

// Shared end of a press for mouse-up, disabling, hiding and destruction. Whichever comes first
// does the work, and the others find pressed_ false.
void QELModuleComponent::Titlebar::IconPushButton::release() {
  if (!pressed_)
    return;
  // Cleared before the callback, so a callback that disables or hides the button can't set off a
  // second release.
  pressed_ = false;
  if (onRelease)
    onRelease();
}

void QELModuleComponent::Titlebar::IconPushButton::setHelp(const juce::String& title, const juce::String& help) {
  helpTitle_ = title;
  helpText_ = help;
}

void QELModuleComponent::Titlebar::IconPushButton::setFocused(bool focused) {
  if (focused == focused_)
    return;
  focused_ = focused;
  repaint();
}

void QELModuleComponent::Titlebar::IconPushButton::paint(juce::Graphics& g) {
  const auto background = findColour(focused_ ? accentColourId : accentLightColourId);
  juce::Colour plate = background;
  juce::Colour ink = findColour(focused_ ? accentTextColourId : accentLightTextColourId);
  // The pressed colours also need the pointer over the button. If it slides off during a press,
  // the button looks idle although onRelease has not run.
  if (hover_) {
    plate = findColour(pressed_ ? accentDarkColourId : (focused_ ? accentLightColourId : accentColourId));
    ink = findColour(pressed_ ? accentDarkTextColourId : (focused_ ? accentLightTextColourId : accentTextColourId));
  }
  // Half of the plate's colour is mixed into the icon to make it look faint.
  if (!isEnabled())
    ink = ink.interpolatedWith(plate, 0.5f);
  g.fillAll(background);
  g.setColour(plate);
  g.fillRoundedRectangle(getLocalBounds().reduced(2).toFloat(), 2.0f);
  const float scale = 2.0f * static_cast<float>(juce::Component::getApproximateScaleFactorForComponent(this));
  FontAwesome::drawCenterd(g, icon, static_cast<float>(getHeight()) * 0.5f, ink, getLocalBounds().toFloat(), scale);
}

void QELModuleComponent::Titlebar::IconPushButton::mouseEnter(const juce::MouseEvent&) {
  if (!isEnabled())
    return;
  hover_ = true;
  editor_.showHelp(helpTitle_, helpText_);
  repaint();
}

void QELModuleComponent::Titlebar::IconPushButton::mouseExit(const juce::MouseEvent&) {
  if (!isEnabled())
    return;
  hover_ = false;
  editor_.hideHelp();
  repaint();
}

void QELModuleComponent::Titlebar::IconPushButton::mouseDown(const juce::MouseEvent& event) {
  if (!isEnabled() || !event.mods.isLeftButtonDown())
    return;
  // Set before onPress runs, so if the callback disables or hides the button, the press is still
  // released.
  pressed_ = true;
  repaint();
  if (onPress)
    onPress();
}

void QELModuleComponent::Titlebar::IconPushButton::mouseDrag(const juce::MouseEvent& event) {
  if (!isEnabled() || !event.mods.isLeftButtonDown() || !pressed_)
    return;
  // JUCE sends no enter or exit events while a button is held, so the hover state is tracked here.
  // Leaving the button changes only its look; the press goes on until the mouse is released.
  const bool over = isMouseOver(false);
  if (over != hover_) {
    hover_ = over;
    repaint();
  }
}

// The release runs whatever the enabled state: a held listen never outlives the press.
void QELModuleComponent::Titlebar::IconPushButton::mouseUp(const juce::MouseEvent& event) {
  // Remembered first, because release() clears the flag.
  const bool wasPressed = pressed_;
  release();
  // In a JUCE mouse-up event the modifiers still include the button that was let go, so this test
  // holds for a left click.
  if (!isEnabled() || !event.mods.isLeftButtonDown())
    return;
  // Letting go over the button ends the hover look and hides the help, even though the pointer is
  // still there.
  if (wasPressed && hover_)
    mouseExit(event);
  repaint();
}

void QELModuleComponent::Titlebar::IconPushButton::enablementChanged() {
  // Also reached when the title bar is disabled, because JUCE passes enablement changes on to
  // child components.
  if (!isEnabled())
    release();
  repaint();
}

void QELModuleComponent::Titlebar::IconPushButton::visibilityChanged() {
  if (!isVisible())
    release();
}

void QELModuleComponent::Titlebar::IconPushButton::lookAndFeelChanged() {
  repaint();
}

// --- Title bar ---

QELModuleComponent::Titlebar::Titlebar(QELModuleComponent& owner)
    : owner_(owner), monitorButton_(owner.editor_) {
  setOpaque(true);
  // Both children start hidden. setMonitorPoint and updateTitlebar decide whether they are shown.
  addChildComponent(activityIndicator_);
  addChildComponent(monitorButton_);
  monitorButton_.icon = headphones;
  // Reads monitorPoint_ when pressed, so the handler set here stays valid for later points.
  monitorButton_.onPress = [this] { owner_.editor_.setTransientMonitorPoint(monitorPoint_); };
  monitorButton_.onRelease = [this] { owner_.editor_.setTransientMonitorPoint(synth_dsp_monitor_none); };
}

void QELModuleComponent::Titlebar::setMonitorPoint(synth_dsp_monitor_point_t point) {
  monitorPoint_ = point;
  // Real points are numbered below synth_dsp_monitor_none, which makes this comparison enough.
  const bool has = point < synth_dsp_monitor_none;
  // If the button is held when the slot loses its point, disabling it releases the press before it
  // is hidden.
  monitorButton_.setEnabled(has);
  monitorButton_.setVisible(has);
  if (!has) {
    owner_.editor_.setTransientMonitorPoint(synth_dsp_monitor_none);
  } else {
    monitorButton_.setHelp("Monitor (keep pressed)",
                           juce::String("Long press to listen to ") + QELMonitorPointName(point));
    monitorButton_.repaint();
  }
  // The button takes room in the bar only while visible, so the bar is laid out again after the
  // change.
  resized();
}

void QELModuleComponent::Titlebar::setTexts(const juce::String& title, const juce::String& subtitle,
                                            const juce::String& helpTitle, const juce::String& helpText) {
  title_ = title;
  subtitle_ = subtitle;
  repaint();
  helpTitle_ = helpTitle;
  helpText_ = helpText;
}

void QELModuleComponent::Titlebar::resized() {
  auto area = getLocalBounds();
  // Visible children take squares from the right edge, the monitor button first. In a bar of 230
  // by 20 a single one sits at x = 210, and a second would go to x = 190. Hidden ones are skipped,
  // so a change of visibility calls for another layout.
  const int side = std::min(area.getWidth(), area.getHeight());
  if (monitorButton_.isVisible())
    monitorButton_.setBounds(area.removeFromRight(side));
  if (activityIndicator_.isVisible())
    activityIndicator_.setBounds(area.removeFromRight(std::min(area.getWidth(), area.getHeight())));
}

void QELModuleComponent::Titlebar::paint(juce::Graphics& g) {
  // The bar keeps no focus flag of its own, unlike its two children, and depends on the panel's
  // repaint after a focus change.
  const bool focused = owner_.focused_;
  const auto background = findColour(focused ? accentColourId : accentLightColourId);
  const auto text = findColour(focused ? accentTextColourId : accentLightTextColourId);
  g.fillAll(background);
  auto area = getLocalBounds().reduced(2);
  area.setSize(std::max(0, area.getWidth()), std::max(0, area.getHeight()));
  // The subtitle goes first, in a colour halfway to the background, and takes 3 pixels more than
  // its text as a gap. The title gets the width that remains.
  if (subtitle_.isNotEmpty()) {
    const auto font = QELFont(14.0f, true, -0.04f);
    const int w = std::min(area.getWidth(), font.getStringWidth(subtitle_) + 3);
    g.setFont(font);
    g.setColour(background.interpolatedWith(text, 0.5f));
    g.drawFittedText(subtitle_, area.removeFromLeft(w), juce::Justification::centredLeft, 1);
  }
  if (title_.isNotEmpty()) {
    const auto font = QELFont(14.0f, true, -0.03f);
    const int w = std::min(area.getWidth(), font.getStringWidth(title_));
    g.setFont(font);
    g.setColour(text);
    g.drawFittedText(title_, area.removeFromLeft(w), juce::Justification::centredLeft, 1);
  }
}

void QELModuleComponent::Titlebar::mouseEnter(const juce::MouseEvent&) {
  // The bar of an empty slot is disabled and shows no help.
  if (isEnabled())
    owner_.editor_.showHelp(helpTitle_, helpText_);
}

void QELModuleComponent::Titlebar::mouseExit(const juce::MouseEvent&) {
  if (isEnabled())
    owner_.editor_.hideHelp();
}

void QELModuleComponent::Titlebar::mouseDown(const juce::MouseEvent& event) {
  if (event.mods.isRightButtonDown()) {
    // Takes the help away before the menu opens.
    mouseExit(event);
    // JUCE still delivers mouse events to a disabled component, so the enabled state is passed on
    // to tell whether the slot holds a module. The menu opens for an empty slot too, which makes
    // pasting into it possible.
    owner_.showModulePopupMenu(event.getEventRelativeTo(&owner_), isEnabled());
  } else if (event.mods.isLeftButtonDown()) {
    // A movable panel waits for a drag, and an interval of 0 switches off any repeat. On a fixed
    // panel the bar acts as background, and the press goes to the container.
    if (owner_.movable_)
      beginDragAutoRepeat(0);
    else
      owner_.mouseDown(event.getEventRelativeTo(&owner_));
  }
}

void QELModuleComponent::Titlebar::mouseDrag(const juce::MouseEvent& event) {
  // When the drag starts, drag events are set to repeat every 100 ms. They keep auto-scroll going
  // while the pointer rests, for instance at the edge of the viewport.
  if (event.mods.isLeftButtonDown() && owner_.titlebarMouseDrag(event.getEventRelativeTo(&owner_)))
    beginDragAutoRepeat(100);
}

void QELModuleComponent::Titlebar::mouseUp(const juce::MouseEvent& event) {
  // Cleared for any button and before the click test; otherwise the next press would be taken for
  // a drag still running.
  owner_.dragging_ = false;
  // Focuses the module only on a left click without any movement, so the end of a drag leaves the
  // focus alone.
  if (event.mods.isLeftButtonDown() && !event.mods.isRightButtonDown() &&
      event.getDistanceFromDragStartX() == 0 && event.getDistanceFromDragStartY() == 0)
    owner_.editor_.focusOnModule(owner_.coords_);
}

// --- The panel's title-bar operations ---

void QELModuleComponent::updateTitlebar() {
  const metapatch_module_t* m = module();
  if (m == nullptr)
    return;
  // Names the slot itself, while m describes the module now in it.
  const auto& list = moduleListRecord(coords_);
  juce::String title, subtitle, helpTitle, helpText;
  bool enabled = true;
  if (coords_.section == patch_section_mappings) {
    title = helpTitle = QELText(list.name);
    movable_ = true;
    dimmed_ = empty_;
    enabled = !empty_;
  } else if (typed_) {
    // An empty slot keeps its short slot name as subtitle but gets no title and no help.
    if (!empty_) {
      title = helpTitle = QELText(m->name);
      helpText = QELText(m->description);
    }
    subtitle = QELText(list.short_name);
    movable_ = true;
    dimmed_ = empty_;
    enabled = !empty_;
  } else {
    title = helpTitle = QELText(m->name);
    subtitle = QELText(m->short_name);
    helpText = QELText(m->description);
    // Modules of the remaining sections belong to their slots, so they can't be dragged and are
    // never dimmed.
    movable_ = dimmed_ = false;
  }
  titlebar_.setTexts(title, subtitle, helpTitle, helpText);
  // A JUCE component counts as enabled only if its parents are, so this also disables the monitor
  // button of an empty slot, and a held one is released.
  titlebar_.setEnabled(enabled);
  titlebar_.setMonitorPoint(monitorPointOf(coords_));
  // Only a mapping that has a source shows the dot. dimmed_ was worked out just above, so the
  // order matters.
  titlebar_.activityIndicator().setVisible(coords_.section == patch_section_mappings && !dimmed_);
  // setMonitorPoint has already laid out the bar, but the dot's visibility may have changed since.
  titlebar_.resized();
}

void QELModuleComponent::updateShortcutButton(QELTextButton* button) {
  if (button == nullptr)
    return;
  const uint8_t* bytes = slotBytes();
  // Unlit marks an empty slot. In sections without a type byte 0 is an ordinary value, so those
  // buttons stay lit.
  button->setUnlit((typed_ || coords_.section == patch_section_mappings) && bytes[0] == 0);
  const metapatch_module_t* m = module();
  if (m == nullptr)
    return;
  // A filled typed slot explains its module. The others explain the slot, and use the module's
  // description if the slot's record has none.
  if (typed_ && !empty_) {
    button->setHelp(QELText(m->name), QELText(m->description));
  } else {
    const auto& list = moduleListRecord(coords_);
    const auto listHelp = QELText(list.description);
    button->setHelp(QELText(list.name), listHelp.isNotEmpty() ? listHelp : QELText(m->description));
  }
}

bool QELModuleComponent::titlebarMouseDrag(const juce::MouseEvent& event) {
  // Needs a movable panel, a container to scroll and a parent able to host the drag; without any
  // of these the gesture does nothing.
  if (!movable_ || container_ == nullptr)
    return false;
  auto* dragContainer = juce::DragAndDropContainer::findParentDragContainerFor(this);
  if (dragContainer == nullptr)
    return false;
  // Once the drag runs, further events serve only to scroll the container, and false keeps the
  // repeat from being started again.
  if (dragging_) {
    container_->autoScrollFromModule(event);
    return false;
  }
  // Another drag is already under way in the same container, so a second is not begun.
  if (dragContainer->isDragAndDropActive())
    return false;
  const auto moved = event.getPosition() - event.getMouseDownPosition();
  // The straight-line distance is cut to whole pixels: 3 across and 2 down gives 3.6, cut to 3,
  // and waits, while 3 and 3 gives 4.2, cut to 4, and starts the drag.
  const double distance = std::hypot(static_cast<double>(moved.x), static_cast<double>(moved.y));
  if (static_cast<int>(distance) < reorderDistance)
    return false;
  // Drop targets identify the drag by its source component and ignore the text. With a null image
  // JUCE uses a snapshot of the panel.
  dragContainer->startDragging("(unused)", this, juce::ScaledImage(juce::Image(), 1.0), false);
  dragging_ = true;
  return true;
}

void QELModuleComponent::showModulePopupMenu(const juce::MouseEvent&, bool modulePresent) {
  juce::PopupMenu menu;
  if (editor_.canCopyModule(coords_)) {
    menu.addItem(copyItem, "Copy", modulePresent);
    menu.addItem(pasteItem, "Paste", editor_.canPasteToModule(coords_));
  }
  bool valueSourcePart = false;
  uint8_t valueSource = 0;
  // One past the last slot means that no mapping slot is free.
  uint64_t freeSlot = patch_mapping_slot_count;
  if (modulePresent) {
    menu.addItem(resetItem, "Reset");
    // Only the velocity envelope and a filled modulator slot can feed a mapping; for other modules
    // valueSource stays 0 and the mapping entries are left out.
    if (coords_.section == patch_section_general && coords_.slot == metapatch_general::velocity_envelope)
      valueSource = velocityEnvelopeSource;
    else if (coords_.section == patch_section_mod && cachedKind_ != 0 && cachedKind_ != 255)
      valueSource = static_cast<uint8_t>(firstModulatorSource + coords_.slot);
  }
  if (valueSource != 0) {
    valueSourcePart = true;
    patch_t* patch = editor_.currentPatch();
    freeSlot = metapatch_first_unassigned_mapping_slot(patch->data);
    // Adding needs a free mapping slot. The list of existing mappings below does not, so it is
    // offered even when all slots are taken.
    if (freeSlot < patch_mapping_slot_count)
      menu.addSubMenu("Add mapping to...",
                      QELPopupMenuForDestinationParam(QELMenuNoCurrent, QELMenuNoCurrent, patch, QELMenuIdDestination));
    auto goTo = QELPopupMenuForMappingsImplyingValueSource(valueSource, patch, QELMenuIdMappingsOfSource);
    if (goTo.getNumItems() > 0)
      menu.addSubMenu("Go to...", goTo);
  }
  // The callback receives the values found while the menu was built, so a new mapping goes to the
  // slot that was free at that time.
  QELShowPopupMenu(*this, std::move(menu), juce::PopupMenu::Options().withTargetComponent(this),
                   [this, valueSourcePart, valueSource, freeSlot](int result) {
                     moduleMenuDidClose(result, valueSourcePart, valueSource, freeSlot);
                   });
}

void QELModuleComponent::moduleMenuDidClose(int result, bool valueSourcePart, uint8_t valueSource,
                                            uint64_t freeSlot) {
  if (result <= 0)
    return;
  if (result == copyItem) {
    editor_.copyModule(coords_);
  } else if (result == pasteItem) {
    editor_.pasteToModule(coords_);
  } else if (result == resetItem) {
    resetModule();
  } else if (valueSourcePart && (result & ~0xFFFF) == static_cast<int>(QELMenuIdDestination)) {
    // The id's upper bits name the submenu, the second byte the destination and the low byte the
    // target. Low bits of 0x0305 mean destination 3, target 5.
    const int target = result & 0xFF, destination = (result >> 8) & 0xFF;
    if (target > 128)
      return;
    QELPushNewMapping(editor_, static_cast<uint8_t>(std::min<uint64_t>(freeSlot, patch_mapping_slot_count)),
                      valueSource, static_cast<uint8_t>(destination), static_cast<uint8_t>(target));
  } else if (valueSourcePart && (result & ~0xFF) == static_cast<int>(QELMenuIdMappingsOfSource) &&
             (result & 0xFF) < patch_mapping_slot_count) {
    // Here the low byte alone carries data: the mapping slot to focus, already checked against the
    // slot count.
    editor_.focusOnModule({patch_section_mappings, static_cast<uint8_t>(result & 0xFF)});
  }
}

void QELModuleComponent::resetModule() {
  const metapatch_module_t* m = module();
  if (m == nullptr)
    return;
  // Nothing to write, but coalescence is still switched off, as at the end of a full reset.
  if (m->param_count == 0) {
    editor_.setTransactionCoalescence(false);
    return;
  }
  // Writes parameter 0 alone, the type, and pushes nothing for the other parameters.
  if (typed_) {
    editor_.pushTransaction(patch_transaction_set({coords_.section, coords_.slot, 0}, m->params[0].default_value));
    return;
  }
  // Stops at 32, the same limit the panel sets for its controls.
  for (uint64_t i = 0; i < m->param_count && i < 32; ++i) {
    editor_.pushTransaction(
        patch_transaction_set({coords_.section, coords_.slot, static_cast<uint8_t>(i)}, m->params[i].default_value));
    // Switched on after the first push, so the first transaction goes out under the earlier
    // setting and the rest are coalesced.
    if (i == 0)
      editor_.setTransactionCoalescence(true);
  }
  // Switched off again so that the user's next edit is not coalesced with the reset.
  editor_.setTransactionCoalescence(false);
}
