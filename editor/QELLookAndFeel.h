/*
 * Separates switching the colour scheme from the drawing: an abstract base adds the scheme's
 * setter and getter to the framework's look, and the concrete class implements them together with
 * the drawing overrides. JUCE calls the overrides itself once the object is set as a component's
 * or the default look-and-feel. The scheme is the only state added here; the colours it stands for
 * live in the colour table inherited from the framework.
 */
#pragma once
// The editor's look-and-feel: the framework's fourth-generation look with the editor's colour
// scheme, the Lato typefaces and its own drawing of buttons, menus, combo boxes, text editors,
// alert boxes and tooltips.

#include "editor/QELColourScheme.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

// Lets code change or query the scheme without depending on the class that does the drawing.
class QELLookAndFeelBase : public juce::LookAndFeel_V4 {
public:
  virtual void setScheme(QELColourScheme scheme) = 0;
  virtual QELColourScheme getScheme() const = 0;
};

class QELLookAndFeel : public QELLookAndFeelBase {
public:
  // Applies the scheme at once, so the object is ready for use when the constructor returns.
  explicit QELLookAndFeel(QELColourScheme scheme);
  ~QELLookAndFeel() override;

  // Has to return a typeface for fonts of any name, so names other than the default sans-serif one
  // are passed on to the framework.
  juce::Typeface::Ptr getTypefaceForFont(const juce::Font& font) override;
  void drawButtonBackground(juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour,
                            bool highlighted, bool down) override;
  juce::Font getTextButtonFont(juce::TextButton& button, int buttonHeight) override;
  int getTextButtonWidthToFitText(juce::TextButton& button, int buttonHeight) override;
  void drawAlertBox(juce::Graphics& g, juce::AlertWindow& alert, const juce::Rectangle<int>& textArea,
                    juce::TextLayout& textLayout) override;
  int getAlertWindowButtonHeight() override;
  juce::Font getAlertWindowTitleFont() override;
  juce::Font getAlertWindowMessageFont() override;
  void fillTextEditorBackground(juce::Graphics& g, int width, int height, juce::TextEditor& editor) override;
  void drawTextEditorOutline(juce::Graphics& g, int width, int height, juce::TextEditor& editor) override;
  void drawPopupMenuBackground(juce::Graphics& g, int width, int height) override;
  void drawPopupMenuItem(juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator, bool isActive,
                         bool isHighlighted, bool isTicked, bool hasSubMenu, const juce::String& text,
                         const juce::String& shortcutKeyText, const juce::Drawable* icon,
                         const juce::Colour* textColour) override;
  void drawPopupMenuSectionHeader(juce::Graphics& g, const juce::Rectangle<int>& area,
                                  const juce::String& sectionName) override;
  juce::Font getPopupMenuFont() override;
  void getIdealPopupMenuItemSize(const juce::String& text, bool isSeparator, int standardMenuItemHeight,
                                 int& idealWidth, int& idealHeight) override;
  void preparePopupMenuWindow(juce::Component& window) override;
  void drawMenuBarBackground(juce::Graphics& g, int width, int height, bool isMouseOverBar,
                             juce::MenuBarComponent& menuBar) override;
  int getDefaultMenuBarHeight() override;
  void drawMenuBarItem(juce::Graphics& g, int width, int height, int itemIndex, const juce::String& itemText,
                       bool isMouseOverItem, bool isMenuOpen, bool isMouseOverBar,
                       juce::MenuBarComponent& menuBar) override;
  // Keeps the rows clear of the edge line that drawPopupMenuBackground strokes along the menu's
  // border.
  int getPopupMenuBorderSize() override;
  void drawComboBox(juce::Graphics& g, int width, int height, bool isButtonDown, int buttonX, int buttonY,
                    int buttonW, int buttonH, juce::ComboBox& box) override;
  juce::Font getComboBoxFont(juce::ComboBox& box) override;
  void positionComboBoxText(juce::ComboBox& box, juce::Label& label) override;
  juce::Font getSliderPopupFont(juce::Slider& slider) override;
  void drawTooltip(juce::Graphics& g, const juce::String& text, int width, int height) override;
  void drawFileBrowserRow(juce::Graphics& g, int width, int height, const juce::File& file, const juce::String& filename,
                          juce::Image* icon, const juce::String& fileSizeDescription,
                          const juce::String& fileTimeDescription, bool isDirectory, bool isItemSelected, int itemIndex,
                          juce::DirectoryContentsDisplayComponent& list) override;

  // Records the scheme, then sets its colours through setColourScheme. Calling setColourScheme
  // directly changes the colours but leaves the answer of getScheme as it was.
  void setScheme(QELColourScheme scheme) override;
  QELColourScheme getScheme() const override;

  // Sets every colour id the scheme defines.
  void setColourScheme(QELColourScheme scheme);

private:
  // Written only by setScheme, which the constructor calls, so the initial 0 never outlasts
  // construction.
  QELColourScheme scheme_ = 0;
};

// The caller owns the result. Components refer to a look-and-feel without owning it, so it has to
// outlive its use or be detached from them first.
std::unique_ptr<QELLookAndFeel> MakeQELLookAndFeel(QELColourScheme scheme);
