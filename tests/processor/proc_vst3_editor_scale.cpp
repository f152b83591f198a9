// The plug-in's editor in a host's window, as a person meets it: the built bundle loaded through
// the framework's VST3 hosting, its editor in a host's window on the virtual display, and View >
// Scale chosen in the editor's own menu bar with the mouse and the keys. After each choice the
// host's window holds the editor at the size the scale gives it, inside the screen's usable area,
// and the screen shows the editor's far edges (the status bar, the right-hand knobs, the logos); a
// scale whose smallest editor the room right of and below the window cannot hold is refused with a
// message and changes nothing; 100% gives back the size the editor had, also after a scale that
// needed a smaller one. ctest runs it on a 1600 x 1000 screen.

#include "processor/VelorProcessor.h"
#include "tests/editor/editor_test_support.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "tests/editor/x_screen.h"

#ifndef VELOR_VST3_BUNDLE
#error "VELOR_VST3_BUNDLE must name the built bundle"
#endif

namespace {

using R = juce::Rectangle<int>;

// The editor's smallest size at 100%, in pixels.
constexpr int smallestWidth = 1175, smallestHeight = 650;

// A host's window for the plug-in's editor: a window of the system's own with a title bar, whose
// size follows the editor's, as hosts' plug-in windows do.
class HostWindow : public juce::DocumentWindow {
public:
  explicit HostWindow(juce::AudioProcessorEditor& editor)
      : juce::DocumentWindow("Velor V", juce::Colours::black, juce::DocumentWindow::closeButton) {
    setUsingNativeTitleBar(true);
    setContentNonOwned(&editor, true);
    setResizable(editor.isResizable(), false);
  }
  void closeButtonPressed() override {}
};

// Colours a person tells apart: the three channels' differences summed.
bool near(juce::Colour a, juce::Colour b) {
  return std::abs(a.getRed() - b.getRed()) + std::abs(a.getGreen() - b.getGreen()) +
             std::abs(a.getBlue() - b.getBlue()) <=
         45;
}

// Sums of an image's channels over every rectangle from its top left corner, so that the mean
// colour of any block of it comes from four of them.
class BlockMeans {
public:
  explicit BlockMeans(const juce::Image& image)
      : width_(image.getWidth() + 1), sums_(static_cast<size_t>(width_) * static_cast<size_t>(image.getHeight() + 1)) {
    const juce::Image::BitmapData pixels(image, juce::Image::BitmapData::readOnly);
    for (int y = 0; y < image.getHeight(); ++y)
      for (int x = 0; x < image.getWidth(); ++x) {
        const auto c = pixels.getPixelColour(x, y);
        const Sum& up = at(x + 1, y);
        const Sum& left = at(x, y + 1);
        const Sum& both = at(x, y);
        at(x + 1, y + 1) = {up.r + left.r - both.r + c.getRed(), up.g + left.g - both.g + c.getGreen(),
                            up.b + left.b - both.b + c.getBlue()};
      }
  }

  // The mean colour of the `size` x `size` block at (x, y).
  juce::Colour mean(int x, int y, int size) const {
    const Sum &a = at(x, y), &b = at(x + size, y), &c = at(x, y + size), &d = at(x + size, y + size);
    const int n = size * size;
    return juce::Colour(static_cast<juce::uint8>((d.r - b.r - c.r + a.r) / n),
                        static_cast<juce::uint8>((d.g - b.g - c.g + a.g) / n),
                        static_cast<juce::uint8>((d.b - b.b - c.b + a.b) / n));
  }

private:
  struct Sum {
    int r = 0, g = 0, b = 0;
  };
  Sum& at(int x, int y) { return sums_[static_cast<size_t>(y * width_ + x)]; }
  const Sum& at(int x, int y) const { return sums_[static_cast<size_t>(y * width_ + x)]; }
  int width_;
  std::vector<Sum> sums_;
};

// How well `look` shows somewhere in `area` of `shot`: over the places in `area` it fits in, the
// largest share of its detail (its blocks of 4 x 4 pixels unlike its most common colour) whose mean
// colours the screen shows alike there. Text drawn at another size changes single pixels, hardly
// the blocks; a plain background shows none of the detail.
double bestMatch(const juce::Image& shot, const juce::Image& look, R area) {
  constexpr int block = 4;
  area = area.getIntersection(shot.getBounds());
  if (area.getWidth() < look.getWidth() || area.getHeight() < look.getHeight())
    return 0.0;
  const BlockMeans where(shot.getClippedImage(area)), what(look);
  std::vector<juce::Point<int>> detail;
  {
    std::vector<std::pair<juce::Colour, int>> counts;
    for (int v = 0; v + block <= look.getHeight(); v += block)
      for (int u = 0; u + block <= look.getWidth(); u += block) {
        const auto c = what.mean(u, v, block);
        auto it = std::find_if(counts.begin(), counts.end(), [&](auto& e) { return near(e.first, c); });
        if (it == counts.end())
          counts.push_back({c, 1});
        else
          ++it->second;
      }
    const auto common =
        std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
    for (int v = 0; v + block <= look.getHeight(); v += block)
      for (int u = 0; u + block <= look.getWidth(); u += block)
        if (!near(what.mean(u, v, block), common))
          detail.push_back({u, v});
  }
  if (detail.empty())
    return 0.0;
  double best = 0.0;
  for (int y = 0; y + look.getHeight() <= area.getHeight(); ++y)
    for (int x = 0; x + look.getWidth() <= area.getWidth(); ++x) {
      int same = 0;
      for (const auto& d : detail)
        same += near(where.mean(x + d.x, y + d.y, block), what.mean(d.x, d.y, block)) ? 1 : 0;
      best = std::max(best, same / static_cast<double>(detail.size()));
    }
  return best;
}

// A part of the editor a person must see: where it lies in the editor at 100%, in pixels from the
// editor's right edge and from its bottom edge (a y of 0: at its top), so that it stays as far right
// or down as the editor reaches; and how far it may move when the editor's size changes.
struct Part {
  const char* name;
  R fromFarEdges;
  int drift;
};

const Part parts[] = {
    {"logos", {210, 0, 210, 56}, 4},
    {"status bar meters", {200, 24, 140, 24}, 4},
    {"right-hand knobs", {300, 200, 250, 170}, 40},
};

class HostedEditorScale : public testing::Test {
protected:
  void SetUp() override {
    if (juce::SystemStats::getEnvironmentVariable("DISPLAY", {}).isEmpty())
      GTEST_SKIP() << "needs a display; ctest runs it on a virtual one";
    ASSERT_TRUE(screen.ready()) << "no virtual display with the XTest extension";
    // The plug-in's settings file, written through a processor of this program: software rendering
    // on the virtual display, no first-run dialog, the light appearance at 100%.
    {
      VelorProcessor settingsOwner;
      auto& settings = *settingsOwner.settings.getUserSettings();
      settings.setValue("UseSoftwareRenderer", true);
      settings.setValue("DidFirstRun", true);
      settings.setValue("ScaleFactor", 100);
      settings.setValue("Appearance", 1);
      ASSERT_TRUE(settingsOwner.settings.saveIfNeeded());
    }

    juce::OwnedArray<juce::PluginDescription> types;
    format.findAllTypesForFile(types, VELOR_VST3_BUNDLE);
    ASSERT_EQ(types.size(), 1) << VELOR_VST3_BUNDLE;
    juce::String error;
    plugin = format.createInstanceFromDescription(*types[0], 44100.0, 441, error);
    ASSERT_NE(plugin, nullptr) << error;
    editor.reset(plugin->createEditorIfNeeded());
    ASSERT_NE(editor, nullptr);
    window = std::make_unique<HostWindow>(*editor);
    usable = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->userArea;
  }

  void TearDown() override {
    window.reset();
    editor.reset();
    editor_test::deliverPendingMessages();
    plugin.reset();
  }

  bool pumpUntil(const std::function<bool()>& done, int tries = 600) {
    return screen.pumpUntil([this] { return window.get(); }, done, tries);
  }

  void pause(juce::uint32 ms) {
    const auto until = juce::Time::getMillisecondCounter() + ms;
    pumpUntil([until] { return juce::Time::getMillisecondCounter() > until; }, 100000);
  }

  // The host's window shown with the editor's top left corner at `corner`, the editor painted. A
  // window manager may place a window it maps on its own: the window is moved once more after. The
  // pointer then comes into the window from outside, as a person's does: the plug-in learns where
  // its window went when the pointer enters it.
  void showAt(juce::Point<int> corner) {
    for (int attempt = 0; attempt < 2 && settledEditorArea().getPosition() != corner; ++attempt) {
      window->setTopLeftPosition(corner - editor->getScreenPosition() + window->getScreenPosition());
      window->setVisible(true);
    }
    ASSERT_EQ(settledEditorArea().getPosition(), corner) << "the window never showed there";
    ASSERT_GT(editor->getWidth(), 100);
    screen.move(screen.screenArea().getBottomRight() - juce::Point<int>(1, 1));
    pause(500);
  }

  // The editor's place on the screen once it has stopped changing.
  R settledEditorArea() {
    R last;
    int same = 0;
    pumpUntil([&] {
      const R now = editor->getScreenBounds();
      same = now == last ? same + 1 : 0;
      last = now;
      return same >= 20;
    });
    return last;
  }

  // The pointer moved onto `p` and clicked there, the button held a moment as a hand holds it.
  void clickAt(juce::Point<int> p) {
    screen.move(p);
    pause(150);
    screen.buttonDown();
    pause(150);
    screen.buttonUp();
    pause(150);
  }

  // The items of the editor's menu bar on screen, left to right: runs of the bar's text with
  // wider gaps between them than between letters.
  std::vector<R> menuBarItems(float scale) {
    const R bar =
        editor->getScreenBounds().withHeight(juce::roundToInt(24.0f * scale)).withWidth(editor->getWidth() / 2);
    const juce::Image shot = screen.capture(bar);
    const juce::Colour background = shot.getPixelAt(2, 2);
    std::vector<R> items;
    for (int x = 0; x < shot.getWidth(); ++x) {
      bool ink = false;
      for (int y = 0; y < shot.getHeight(); ++y)
        ink = ink || !near(shot.getPixelAt(x, y), background);
      if (!ink)
        continue;
      const int left = bar.getX() + x;
      if (items.empty() || items.back().getRight() + juce::roundToInt(8.0f * scale) < left)
        items.push_back(R(left, bar.getY(), 1, bar.getHeight()));
      else
        items.back().setRight(left + 1);
    }
    return items;
  }

  // View > Scale > the `index`th scale (100, 110, 120, 130, 150%): View clicked, then the keys as
  // a person uses them in an open menu. Counted from the View menu's end, whose rows are always
  // enabled.
  void chooseScale(int index, float scale) {
    const auto items = menuBarItems(scale);
    ASSERT_EQ(items.size(), 4u) << "File, Edit, View and Help";
    const R below = R(items[2].getX(), items[2].getBottom() + 2, 60, 40);
    const juce::Image closed = screen.capture(below);
    clickAt(items[2].getCentre());
    ASSERT_TRUE(pumpUntil([&] {
      const juce::Image now = screen.capture(below);
      return bestMatch(now, closed, now.getBounds()) < 0.9;
    })) << "the View menu did not open";
    const auto key = [&](const char* name, int times) {
      for (int i = 0; i < times; ++i) {
        screen.press(name);
        pause(60);
      }
    };
    // From the end: Disable feedback, Slow down feedback, Show real-time feedback, Freeze feedback
    // when inactive, Software rendering, Scale.
    key("Up", 6);
    key("Right", 1);
    key("Down", index);
    key("Return", 1);
  }

  // The share of each part's look at 100% that the screen shows where the part should be.
  std::vector<double> partsShown(const juce::Image& shot, R editorArea, float scale) {
    std::vector<double> shown;
    for (const auto& part : parts) {
      const juce::Image look = looks[static_cast<size_t>(&part - parts)].rescaled(
          juce::roundToInt(static_cast<float>(part.fromFarEdges.getWidth()) * scale),
          juce::roundToInt(static_cast<float>(part.fromFarEdges.getHeight()) * scale),
          juce::Graphics::highResamplingQuality);
      const R place(editorArea.getRight() - juce::roundToInt(static_cast<float>(part.fromFarEdges.getX()) * scale),
                    part.fromFarEdges.getY() == 0
                        ? editorArea.getY()
                        : editorArea.getBottom() -
                              juce::roundToInt(static_cast<float>(part.fromFarEdges.getY()) * scale),
                    look.getWidth(), look.getHeight());
      const int drift = juce::roundToInt(static_cast<float>(part.drift) * scale);
      shown.push_back(bestMatch(shot, look, place.expanded(drift).getIntersection(editorArea)));
    }
    return shown;
  }

  // Each part's look at 100%, from the editor as the screen shows it.
  void learnLooks(const juce::Image& shot, R editorArea) {
    looks.clear();
    for (const auto& part : parts)
      looks.push_back(
          shot.getClippedImage(R(editorArea.getRight() - part.fromFarEdges.getX(),
                                 part.fromFarEdges.getY() == 0 ? editorArea.getY()
                                                               : editorArea.getBottom() - part.fromFarEdges.getY(),
                                 part.fromFarEdges.getWidth(), part.fromFarEdges.getHeight()))
              .createCopy());
  }

  // The scales chosen in turn, the editor's top left corner at `corner`; `userSize` is the
  // editor's size at 100% that each scale should show where the room holds it.
  void runSteps(const std::vector<int>& percents, juce::Point<int> userSize, const juce::String& where) {
    static constexpr int choices[] = {100, 110, 120, 130, 150};
    const R display = screen.screenArea();
    float shownScale = 1.0f;
    for (const int percent : percents) {
      SCOPED_TRACE(juce::String(percent).toStdString() + "% " + where.toStdString());
      const R before = settledEditorArea();
      const juce::Image unchanged = screen.capture(before.getIntersection(display));
      const int index = static_cast<int>(std::find(std::begin(choices), std::end(choices), percent) - choices);
      chooseScale(index, shownScale);
      if (HasFatalFailure())
        return;
      const float s = static_cast<float>(percent) * 0.01f;
      // The room the host's window leaves the editor on the screen, from its top left corner.
      const juce::Point<int> room(usable.getRight() - before.getX(), usable.getBottom() - before.getY());
      const bool fits = std::ceil(static_cast<float>(smallestWidth) * s) <= static_cast<float>(room.x) &&
                        std::ceil(static_cast<float>(smallestHeight) * s) <= static_cast<float>(room.y);
      const juce::String png = "hosted_scale_" + juce::String(percent) + "_" + where + ".png";
      if (!fits) {
        // A message over the editor's middle; once it is answered, the editor is as it was.
        const R middle = before.withSizeKeepingCentre(300, 100);
        const juce::Image middleBefore = unchanged.getClippedImage(middle - before.getPosition());
        EXPECT_TRUE(pumpUntil([&] {
          return bestMatch(screen.capture(middle), middleBefore, middle - middle.getPosition()) < 0.5;
        })) << "no message";
        pause(300);
        editor_test::savePng(screen.capture(display),
                             "hosted_scale_refused_" + juce::String(percent) + "_" + where + ".png");
        screen.press("Return");
        pause(500);
        EXPECT_EQ(settledEditorArea().toString(), before.toString());
        EXPECT_TRUE(pumpUntil([&] {
          return bestMatch(screen.capture(middle), middleBefore, middle - middle.getPosition()) > 0.95;
        })) << "the message stays";
        continue;
      }
      shownScale = s;
      EXPECT_TRUE(pumpUntil([&] {
        return std::abs(editor->getWidth() - std::clamp(juce::roundToInt(userSize.x * s), 0, room.x)) <= 40;
      })) << "the window did not take the scale's size";
      const R area = settledEditorArea();
      pause(300);
      const juce::Image shot = screen.capture(display);
      editor_test::savePng(shot, png);
      const R host = screen.windowArea(*window);
      // The frame a window manager draws around the host's window (left, top, right, bottom).
      juce::BorderSize<int> frame;
      if (auto* peer = window->getPeer())
        if (const auto known = peer->getFrameSizeIfPresent())
          frame = *known;
      const juce::String frameText = juce::String(frame.getLeft()) + " " + juce::String(frame.getTop()) + " " +
                                     juce::String(frame.getRight()) + " " + juce::String(frame.getBottom());
      std::printf("%d%% %s: editor %d x %d at (%d, %d), host window %d x %d at (%d, %d), its frame %s\n", percent,
                  where.toRawUTF8(), area.getWidth(), area.getHeight(), area.getX(), area.getY(), host.getWidth(),
                  host.getHeight(), host.getX(), host.getY(), frameText.toRawUTF8());
      // The editor's size at the scale: the user's where the room holds it, else the largest the
      // room holds.
      const int width = std::clamp(userSize.x, smallestWidth, static_cast<int>(static_cast<float>(room.x - 1) / s));
      const int height = std::clamp(userSize.y, smallestHeight, static_cast<int>(static_cast<float>(room.y - 1) / s));
      EXPECT_NEAR(area.getWidth(), width * s, 2.0);
      EXPECT_NEAR(area.getHeight(), height * s, 2.0);
      // Inside the host's window and the screen's usable area; its far edges shown.
      EXPECT_TRUE(host.contains(area)) << area.toString() << " outside the window " << host.toString();
      EXPECT_TRUE(usable.contains(area)) << area.toString() << " outside the usable area " << usable.toString();
      const auto shown = partsShown(shot, area, s);
      for (size_t i = 0; i < shown.size(); ++i)
        EXPECT_GT(shown[i], 0.8) << parts[i].name << ": the screen does not show it";
    }
  }

  juce::VST3PluginFormat format;
  std::unique_ptr<juce::AudioPluginInstance> plugin;
  std::unique_ptr<juce::AudioProcessorEditor> editor;
  std::unique_ptr<HostWindow> window;
  std::vector<juce::Image> looks;
  R usable;
  editor_test::Screen screen;
};

TEST_F(HostedEditorScale, EveryScaleShowsTheWholeEditorInTheHostsWindowOrIsRefused) {
  showAt(usable.getTopLeft() + juce::Point<int>(0, 30));
  const R first = settledEditorArea();
  ASSERT_GT(first.getWidth(), 1000);
  // Away from the knobs, whose value bubble follows the pointer.
  screen.move(first.getTopLeft() + juce::Point<int>(first.getWidth() / 2, 6));
  pause(300);
  learnLooks(screen.capture(screen.screenArea()), first);
  const juce::Point<int> userSize(first.getWidth(), first.getHeight());
  runSteps({110, 120, 100, 130, 150, 100}, userSize, "top_left");
  if (HasFatalFailure())
    return;
  EXPECT_EQ(settledEditorArea().toString(), first.toString()) << "100% gives back the editor's first size";

  // Further in: the room right of and below the window is smaller.
  showAt(usable.getTopLeft() + juce::Point<int>(250, 150));
  runSteps({130, 110, 100}, userSize, "inside");
}

} // namespace
