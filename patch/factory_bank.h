#pragma once
// The factory bank: the bank image that a new installation starts from, a compressed ('b') image of
// 200 patches whose names have at most 15 characters, followed by zero bytes. The data is generated
// from the recipes in tools/factory_bank by its make_factory_bank tool into patch/factory_bank_data.cpp.

#include <cstddef>
#include <cstdint>

// Zero bytes after the image: a closing zero length for readers that do not count entries.
inline constexpr size_t factory_bank_padding = 2;

extern const uint8_t factory_bank_data[];
// Bytes of factory_bank_data: the image and the zero bytes after it.
extern const size_t factory_bank_data_size;
