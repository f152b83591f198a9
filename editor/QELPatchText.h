#pragma once
// The clipboard's patch text: the 1024-byte patch record in standard Base64 with "=" padding, as
// the framework's juce::Base64 writes and reads it (not MemoryBlock's own encoding). Needs only
// juce_core, so that the reader can be fuzzed without the rest of the editor.

#include "patch/patch.h"

#include <juce_core/juce_core.h>

// Longer clipboard texts are refused unread: a patch's text has 1368 characters.
inline constexpr size_t QELPatchTextMaxBytes = 65536;

juce::String QELPatchToText(const patch_t& patch);

// Reads clipboard text as a patch: white space around the text is dropped; the rest must be Base64
// of at least one whole patch record (bytes after the first 1024 are ignored) that patch_read
// accepts. Otherwise false, with `patch` untouched.
bool QELPatchFromText(const juce::String& text, patch_t& patch);
