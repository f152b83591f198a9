/*
 * Turns a patch into the Base64 text of its record and back; the reader checks only size and
 * encoding itself and leaves judging the record to patch_read.
 */
#include "editor/QELPatchText.h"

#include "patch/patch_record.h"

juce::String QELPatchToText(const patch_t& patch) {
  uint8_t record[patch_record_size];
  patch_write(patch, record);
  return juce::Base64::toBase64(record, sizeof(record));
}

bool QELPatchFromText(const juce::String& text, patch_t& patch) {
  // The limit counts the untrimmed text, so surrounding white space uses it up too.
  if (text.getNumBytesAsUTF8() > QELPatchTextMaxBytes)
    return false;
  const juce::String trimmed = text.trim();
  // Four characters give at most three bytes.
  juce::MemoryOutputStream bytes(trimmed.getNumBytesAsUTF8() / 4 * 3 + 3);
  if (!juce::Base64::convertFromBase64(bytes, trimmed) || bytes.getDataSize() < patch_record_size)
    return false;
  return patch_read(patch, static_cast<const uint8_t*>(bytes.getData()), bytes.getDataSize());
}
