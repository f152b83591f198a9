#pragma once
// Every heap allocation of the engine test binary is counted (the global allocation functions
// are replaced in voice_alloc_test.cpp). Real-time tests compare the count around audio work.

#include <cstdint>

uint64_t velor_test_heap_calls();
