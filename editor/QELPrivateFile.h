#pragma once
// A file that only this user can reach: written into a folder made afresh for it (mode 0700) inside
// `parent`, created exclusively and never through a symbolic link, so that nobody else sharing the
// parent (the system's temporary folder) can swap or read it.

#include <juce_core/juce_core.h>

#include <cstddef>

// Writes `size` bytes into the file `name` (no folder separators) of a new private folder in
// `parent`; returns the file's full path, or an empty string (and nothing left behind) on failure.
juce::String QELWriteFileInPrivateFolder(const juce::File& parent, const juce::String& name, const void* data,
                                         size_t size);
