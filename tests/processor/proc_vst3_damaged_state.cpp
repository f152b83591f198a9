// The built "Velor V.vst3" bundle given damaged component states, as a host reads them from a
// damaged project file. The framework's VST3 wrapper ends the component state with a trailer of its
// own: a word of zeros, its private block, the block's 64-bit length and the marker
// "JUCEPrivateData". A state that does not hold the saved patch whole is refused without a read
// outside it, and the instance keeps its patch. Each state is restored in a child process, so that a
// crash fails its case instead of ending the test program.

#include "processor/VelorState.h"
#include "processor/VelorStateXML.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <pluginterfaces/vst/ivstcomponent.h>
#include <public.sdk/source/common/memorystream.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#ifndef VELOR_VST3_BUNDLE
#error "VELOR_VST3_BUNDLE must name the built bundle"
#endif

namespace {

using Bytes = std::vector<uint8_t>;

constexpr std::string_view trailerMarker = "JUCEPrivateData";
constexpr size_t lengthBytes = sizeof(uint64_t);
// The program whose state is saved, and the one the instance plays when the damaged state arrives.
constexpr int savedProgram = 12;
constexpr int playingProgram = 3;

std::unique_ptr<juce::AudioPluginInstance> loadBundle() {
  juce::VST3PluginFormat format;
  juce::OwnedArray<juce::PluginDescription> types;
  format.findAllTypesForFile(types, VELOR_VST3_BUNDLE);
  if (types.size() != 1)
    return nullptr;
  juce::String error;
  return format.createInstanceFromDescription(*types[0], 44100.0, 441, error);
}

Steinberg::Vst::IComponent* componentOf(juce::AudioPluginInstance& plugin) {
  struct Finder : juce::ExtensionsVisitor {
    Steinberg::Vst::IComponent* component = nullptr;
    void visitVST3Client(const VST3Client& client) override { component = client.getIComponentPtr(); }
  } finder;
  plugin.getExtensions(finder);
  return finder.component;
}

// A host's stream that also tells its size, as most hosts' streams do: the wrapper then reads the
// state in one piece (the framework's own hosting gives a stream without a size).
class SizedStream : public Steinberg::MemoryStream, public Steinberg::ISizeableStream {
public:
  using MemoryStream::MemoryStream;

  Steinberg::tresult PLUGIN_API queryInterface(const Steinberg::TUID iid, void** object) override {
    if (Steinberg::FUnknownPrivate::iidEqual(iid, Steinberg::ISizeableStream::iid)) {
      addRef();
      *object = static_cast<Steinberg::ISizeableStream*>(this);
      return Steinberg::kResultOk;
    }
    return MemoryStream::queryInterface(iid, object);
  }
  Steinberg::uint32 PLUGIN_API addRef() override { return MemoryStream::addRef(); }
  Steinberg::uint32 PLUGIN_API release() override { return MemoryStream::release(); }
  Steinberg::tresult PLUGIN_API getStreamSize(Steinberg::int64& size) override {
    size = getSize();
    return Steinberg::kResultOk;
  }
  Steinberg::tresult PLUGIN_API setStreamSize(Steinberg::int64) override { return Steinberg::kNotImplemented; }
};

// The host's document keeps the component's state in base64 under "IComponent".
Bytes componentStateIn(const juce::MemoryBlock& hostState) {
  const auto document =
      juce::AudioProcessor::getXmlFromBinary(hostState.getData(), static_cast<int>(hostState.getSize()));
  juce::MemoryBlock component;
  if (document == nullptr || document->getChildByName("IComponent") == nullptr ||
      !component.fromBase64Encoding(document->getChildByName("IComponent")->getAllSubText()))
    return {};
  const auto* bytes = static_cast<const uint8_t*>(component.getData());
  return Bytes(bytes, bytes + component.getSize());
}

juce::MemoryBlock withComponentState(const juce::MemoryBlock& hostState, const Bytes& component) {
  const auto document =
      juce::AudioProcessor::getXmlFromBinary(hostState.getData(), static_cast<int>(hostState.getSize()));
  auto* element = document->getChildByName("IComponent");
  element->deleteAllTextElements();
  element->addTextElement(juce::MemoryBlock(component.data(), component.size()).toBase64Encoding());
  juce::MemoryBlock result;
  juce::AudioProcessor::copyXmlToBinary(*document, result);
  return result;
}

// The instance's current patch, read from its own part of the component state.
patch_t currentPatchOf(juce::AudioPluginInstance& plugin) {
  juce::MemoryBlock hostState;
  plugin.getStateInformation(hostState);
  const Bytes component = componentStateIn(hostState);
  auto state = std::make_unique<VelorState_t>();
  VelorStateResetToDefault(*state);
  if (!VelorStateReadBinary(component.data(), component.size(), *state))
    return {};
  return state->currentPatch;
}

bool samePatch(const patch_t& a, const patch_t& b) { return std::memcmp(&a, &b, sizeof(patch_t)) == 0; }

// Where the trailer's length starts: before the marker, little-endian.
size_t lengthAt(const Bytes& state) { return state.size() - trailerMarker.size() - lengthBytes; }

void storeLength(Bytes& state, uint64_t length) {
  for (size_t i = 0; i < lengthBytes; ++i)
    state[lengthAt(state) + i] = static_cast<uint8_t>(length >> (8 * i));
}

uint64_t storedLength(const Bytes& state) {
  uint64_t length = 0;
  for (size_t i = 0; i < lengthBytes; ++i)
    length |= uint64_t{state[lengthAt(state) + i]} << (8 * i);
  return length;
}

// Where the instance's own bytes end: before the wrapper's word of zeros and its private block.
size_t ownBytes(const Bytes& state) { return lengthAt(state) - static_cast<size_t>(storedLength(state)) - lengthBytes; }

// What the instance does with a state: the wrapper refuses it (setState answers kResultFalse); the
// wrapper hands the instance's reader its bytes, which it refuses (setState cannot tell); or they
// hold the saved patch whole and it loads (setState answers kResultTrue).
enum class Outcome { wrapperRefuses, readerRefuses, savedPatchLoads };

struct Damage {
  std::string what;
  std::function<void(Bytes&)> apply;
  Outcome outcome;
};

std::vector<Damage> damages() {
  std::vector<Damage> cases;
  for (size_t i = 0; i < lengthBytes; ++i)
    cases.push_back({"length byte " + std::to_string(i) + " flipped", [i](Bytes& s) { s[lengthAt(s) + i] ^= 0xFF; },
                     Outcome::wrapperRefuses});
  const auto length = [](auto value) { return [value](Bytes& s) { storeLength(s, value(s)); }; };
  cases.push_back(
      {"length of the whole state", length([](const Bytes& s) { return s.size(); }), Outcome::wrapperRefuses});
  cases.push_back(
      {"length of everything before it", length([](const Bytes& s) { return lengthAt(s); }), Outcome::wrapperRefuses});
  cases.push_back({"length -1", length([](const Bytes&) { return ~uint64_t{0}; }), Outcome::wrapperRefuses});
  cases.push_back({"length -2^63", length([](const Bytes&) { return uint64_t{1} << 63; }), Outcome::wrapperRefuses});
  cases.push_back({"length zero", length([](const Bytes&) { return 0; }), Outcome::wrapperRefuses});
  cases.push_back({"nothing but the trailer, its length 8",
                   [](Bytes& s) {
                     s.erase(s.begin(), s.end() - static_cast<std::ptrdiff_t>(trailerMarker.size() + lengthBytes));
                     storeLength(s, lengthBytes);
                   },
                   Outcome::wrapperRefuses});
  cases.push_back({"cut to half", [](Bytes& s) { s.resize(s.size() / 2); }, Outcome::readerRefuses});
  cases.push_back({"own bytes cut short, the trailer kept",
                   [](Bytes& s) {
                     const auto end = s.begin() + static_cast<std::ptrdiff_t>(ownBytes(s));
                     s.erase(end - 100, end);
                   },
                   Outcome::readerRefuses});
  cases.push_back({"the marker's last byte cut", [](Bytes& s) { s.pop_back(); }, Outcome::savedPatchLoads});
  return cases;
}

// In a child process: loads the bundle, saves program `savedProgram`, plays `playingProgram`, and
// gives the instance the damaged state through IComponent::setState in a stream with and without a
// size, and as the host's whole document. Exits 0 when the outcome is the expected one, else 1 with
// what happened.
[[noreturn]] void restoreDamagedState(const Damage& damage) {
  int failures = 0;
  const auto fail = [&](const std::string& message) {
    std::fprintf(stderr, "%s: %s\n", damage.what.c_str(), message.c_str());
    ++failures;
  };
  {
    const auto plugin = loadBundle();
    if (plugin == nullptr) {
      fail("the bundle does not load");
      std::_Exit(1);
    }
    plugin->setCurrentProgram(savedProgram);
    const patch_t saved = currentPatchOf(*plugin);
    juce::MemoryBlock hostState;
    plugin->getStateInformation(hostState);
    plugin->setCurrentProgram(playingProgram);
    const patch_t playing = currentPatchOf(*plugin);
    if (samePatch(saved, playing))
      fail("the two programs hold the same patch");

    Bytes state = componentStateIn(hostState);
    damage.apply(state);

    const bool refused = damage.outcome != Outcome::savedPatchLoads;
    const patch_t& expected = refused ? playing : saved;
    const auto size = static_cast<Steinberg::TSize>(state.size());
    Steinberg::MemoryStream unsized(state.data(), size);
    SizedStream sized(state.data(), size);
    const struct {
      Steinberg::IBStream* stream;
      std::string through;
    } streams[] = {{&unsized, " (a stream without a size)"}, {&sized, " (a stream with a size)"}};
    for (const auto& [stream, through] : streams) {
      const Steinberg::tresult answer = componentOf(*plugin)->setState(stream);
      if ((damage.outcome == Outcome::wrapperRefuses && answer != Steinberg::kResultFalse) ||
          (damage.outcome == Outcome::savedPatchLoads && answer != Steinberg::kResultTrue))
        fail("setState answers " + std::to_string(answer) + " (kResultTrue is 0, kResultFalse 1)" + through);
      if (!samePatch(currentPatchOf(*plugin), expected))
        fail((refused ? "the playing patch is lost" : "the saved patch does not load") + through);
      plugin->setCurrentProgram(playingProgram);
    }

    const juce::MemoryBlock document = withComponentState(hostState, state);
    plugin->setStateInformation(document.getData(), static_cast<int>(document.getSize()));
    if (!samePatch(currentPatchOf(*plugin), expected))
      fail(refused ? "the host's document loses the playing patch"
                   : "the host's document does not load the saved patch");
  }
  // The test environment's tear-down does not run in the child: its settings folder goes here.
  juce::File(juce::SystemStats::getEnvironmentVariable("XDG_CONFIG_HOME", {})).deleteRecursively();
  std::_Exit(failures == 0 ? 0 : 1);
}

TEST(DamagedComponentState, IsRefusedWithoutReadingOutsideItAndTheInstanceKeepsItsPatch) {
  // Each child starts the program afresh: the hosted instance runs threads of its own.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  for (const Damage& damage : damages())
    EXPECT_EXIT(restoreDamagedState(damage), testing::ExitedWithCode(0), "") << damage.what;
}

} // namespace
