#pragma once
// Host parameters: each stands for one byte of the current patch, addressed by its coordinates.
//
// The index of a parameter is its row in QELHostParameterTable, so the table's order is part of
// every host project that automates the synthesizer and never changes.
//
// Threads: hosts call getValue, setValue and the text functions from any thread. The byte a host
// sees lives in the parameter as one atomic word (byte, a "changed by the host" mark and a change
// count), so no thread ever reads patch bytes another thread writes. A host change marks the word;
// the audio thread plays marked bytes at once, and the processor (its timer, or a save, restore or
// state operation before it runs) copies them into the current patch under its state lock and then
// clears the mark unless the host changed the byte again meanwhile (a MIDI program change takes
// them along on the audio thread, into the patch it replaces); the editor hears of them on the
// message thread.

#include "patch/metapatch.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

inline constexpr size_t QELHostParameterCount = 34;

// The host parameters in host order: the macros of "Matrix" (general slot 6) and "Matrix (alt.)"
// (slot 7) with "Morph", and the patch's pitch, fine pitch, volume, tuning and polyphony mode.
inline constexpr metapatch_param_coords_t QELHostParameterTable[QELHostParameterCount] = {
    {0, 6, 0},  {0, 6, 1},  {0, 6, 2},  {0, 6, 3},  {0, 6, 4},  {0, 6, 5},  {0, 6, 6},  {0, 0, 2},  {0, 6, 7},
    {0, 6, 8},  {0, 6, 9},  {0, 6, 10}, {0, 6, 11}, {0, 6, 12}, {0, 6, 13}, {0, 6, 14}, {0, 7, 0},  {0, 7, 1},
    {0, 7, 2},  {0, 7, 3},  {0, 7, 4},  {0, 7, 5},  {0, 7, 6},  {0, 0, 3},  {0, 7, 7},  {0, 7, 8},  {0, 7, 9},
    {0, 7, 10}, {0, 0, 0},  {0, 7, 11}, {0, 7, 12}, {0, 7, 13}, {0, 0, 6},  {0, 0, 7}};

// Row of the first table entry with these coordinates; -1 for none (every section but 0 has none).
int QELHostParameterRow(metapatch_param_coords_t coords);

// The catalogue name of the parameter, with " Alt" for the alternate macros (section 0, slot 7);
// empty unless the coordinates address a parameter of an untyped section (general or mappings).
juce::String QELAudioParameterName(metapatch_param_coords_t coords);

using QELParameterChangeCallback = std::function<void(metapatch_param_coords_t)>;

class QELAudioParameter : public juce::AudioProcessorParameter {
public:
  // `patchData`: the current patch's 960 bytes, read for the initial byte. `changeCallback` is
  // called, on the host's thread, after each host change of the byte; it must outlive the
  // parameter. Throws std::runtime_error "Invalid param" when the coordinates name no parameter
  // and "Invalid param type" when it has no value type.
  QELAudioParameter(metapatch_param_coords_t coords, const uint8_t* patchData,
                    const QELParameterChangeCallback& changeCallback);

  float getValue() const override;
  void setValue(float newValue) override;
  float getDefaultValue() const override;
  juce::String getName(int maximumStringLength) const override;
  juce::String getLabel() const override;
  int getNumSteps() const override;
  bool isDiscrete() const override;
  bool isBoolean() const override;
  juce::String getText(float value, int maximumStringLength) const override;
  float getValueForText(const juce::String& text) const override;

  metapatch_param_coords_t getCoordinates() const { return coordinates; }
  // Offset of the parameter's byte in the patch.
  size_t getByteOffset() const { return byteOffset; }
  // The byte as the host sees it.
  uint8_t getByte() const;

  // Normalised value of a byte, and byte of a value (clamped to 0..1 first).
  float valueOfByte(uint8_t byte) const;
  uint8_t byteOfValue(float value) const;

  // A host change not yet in the current patch: true with the byte and a token for clearMark.
  bool takeHostChange(uint8_t& byte, uint32_t& token) const;
  // The change of `token` has reached the current patch (state lock held), or a program change
  // on the audio thread replaced it. False, keeping the mark, when the host changed the byte again
  // since the token was taken.
  bool clearMark(uint32_t token);
  // State lock held: the current patch's byte, shown to the host unless a host change is waiting.
  void showPatchByte(uint8_t byte);

private:
  static constexpr uint32_t byteMask = 0xFF;
  static constexpr uint32_t hostChangeMark = 0x100;
  static constexpr uint32_t countUnit = 0x200;

  juce::String name;
  juce::String shortName;
  const QELParameterChangeCallback& changeCallback;
  metapatch_param_coords_t coordinates;
  const metapatch_param_t* param;
  const metapatch_type_t* type;
  size_t byteOffset;
  // The default patch's byte: a host's reset of every parameter gives the default sound.
  uint8_t defaultByte;
  std::atomic<uint32_t> word;
  int steps = 0;
  bool discrete = false;
  bool boolean = false;
};

// A new parameter, or null when QELAudioParameterName gives no name for the coordinates.
std::unique_ptr<QELAudioParameter> QELNewAudioParameter(metapatch_param_coords_t coords, const uint8_t* patchData,
                                                        const QELParameterChangeCallback& changeCallback);
