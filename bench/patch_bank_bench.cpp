// Writing and reading a full bank image of 200 patches: 200 record writes and compressions, or 200
// decompressions and record reads.

#include "patch/metapatch.h"
#include "patch/patch_bank.h"
#include "patch/patch_default.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>
#include <vector>

namespace {

// The default patch with seeded module kinds in every typed slot, each parameter at its default or,
// for continuous values, at a random setting: content of the kind a bank holds.
std::vector<patch_t> sample_bank() {
  // The fixed seed gives both benchmarks the same bank on every run, so their times and image
  // sizes stay comparable.
  std::mt19937 rng(200);
  std::vector<patch_t> bank(patch_bank_capacity, patch_default());
  for (size_t i = 0; i < bank.size(); ++i) {
    patch_t& patch = bank[i];
    std::snprintf(patch.name, sizeof patch.name, "Bench %u", static_cast<unsigned>(i % 1000));
    for (uint8_t section = 0; section < patch_section_count; ++section) {
      const metapatch_section_t& sec = metapatch_section[section];
      for (uint8_t slot = 0; slot < sec.slot_count; ++slot) {
        uint8_t* bytes = metapatch_module_param(patch.data, {section, slot});
        if (sec.typed) {
          // The kind has to be stored before the lookup below, which works from the patch bytes to
          // find the slot's parameter list.
          bytes[0] = static_cast<uint8_t>(rng() % sec.module_count);
        }
        const metapatch_module_t* module = metapatch_module(patch.data, {section, slot});
        // A typed slot starts at 1 so that byte 0, the kind just drawn, is not overwritten by a
        // default.
        for (size_t k = sec.typed ? 1 : 0; k < module->param_count; ++k) {
          const metapatch_param_t& param = module->params[k];
          const bool continuous = param.type->representation == metapatch_repr_continuous;
          // A parameter that is not continuous draws nothing. A continuous one draws once to
          // choose and, if that number is even, again for a value from 0 to 127. Changing the
          // number of draws shifts all the random content after it.
          bytes[k] = continuous && rng() % 2 == 0 ? static_cast<uint8_t>(rng() % 128) : param.default_value;
        }
      }
    }
  }
  return bank;
}

void BM_patch_bank_write(benchmark::State& state) {
  const std::vector<patch_t> bank = sample_bank();
  std::vector<uint8_t> image(patch_bank_write_bound(bank.size()));
  size_t size = 0;
  for (auto _ : state) {
    size = patch_bank_write(bank.data(), bank.size(), image.data());
    benchmark::DoNotOptimize(image.data());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(bank.size()));
  state.counters["image_bytes"] = static_cast<double>(size);
}
BENCHMARK(BM_patch_bank_write)->Unit(benchmark::kMicrosecond);

void BM_patch_bank_read(benchmark::State& state) {
  const std::vector<patch_t> bank = sample_bank();
  std::vector<uint8_t> image(patch_bank_write_bound(bank.size()));
  // The write runs first, into the buffer sized for the bound. The resize then cuts the vector to
  // the bytes really written, so the reader is given the exact length.
  image.resize(patch_bank_write(bank.data(), bank.size(), image.data()));
  std::vector<patch_t> read(patch_bank_capacity);
  for (auto _ : state) {
    benchmark::DoNotOptimize(patch_bank_read(read.data(), image.data(), image.size()));
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(bank.size()));
  // Throughput counts the bytes of the image, not those of the decoded patches.
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(image.size()));
}
BENCHMARK(BM_patch_bank_read)->Unit(benchmark::kMicrosecond);

} // namespace
