// Reads arbitrary text as the clipboard's patch text. The bytes become the text as UTF-8 when they
// are well-formed, else one character per byte (so the reader also meets non-ASCII characters). A
// text that is read gives a patch whose own text reads back and settles after one round; a refused
// text leaves the patch untouched.

#include "editor/QELPatchText.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

void check(bool condition) {
  if (!condition) {
    std::abort();
  }
}

juce::String textOf(const uint8_t* data, size_t size) {
  const auto* chars = reinterpret_cast<const char*>(data);
  if (juce::CharPointer_UTF8::isValidString(chars, static_cast<int>(size)))
    return juce::String::fromUTF8(chars, static_cast<int>(size));
  std::vector<juce::juce_wchar> wide;
  for (size_t i = 0; i < size && data[i] != 0; ++i)
    wide.push_back(data[i]);
  wide.push_back(0);
  return juce::String(juce::CharPointer_UTF32(wide.data()));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > QELPatchTextMaxBytes + 16)
    return 0;
  patch_t patch;
  std::memset(&patch, 0x5A, sizeof patch);
  const patch_t untouched = patch;
  if (!QELPatchFromText(textOf(data, size), patch)) {
    check(std::memcmp(&patch, &untouched, sizeof patch) == 0);
    return 0;
  }
  check(patch.name[patch_name_size - 1] == 0);
  // The first read may keep bytes that no write produces (name bytes after its zero); from the
  // second on, writing and reading changes nothing.
  patch_t again = untouched;
  check(QELPatchFromText(QELPatchToText(patch), again));
  patch_t thrice = untouched;
  check(QELPatchFromText(QELPatchToText(again), thrice));
  check(std::memcmp(&again, &thrice, sizeof again) == 0);
  return 0;
}
