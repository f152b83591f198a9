#include "patch/dsp_random.h"

#include <algorithm>
#include <atomic>

namespace {

// Pool words and the counter are atomics: a refill on one thread and a read on another are
// well defined without a lock. Relaxed order suffices; no caller relies on ordering with
// other memory, only on each word being some value the generator produced.
std::atomic<uint32_t> pool[dsp_random_pool_size];
// Starts as "used up": the first call fills the pool from the built-in generator unless the
// framework's load-time fill came first.
std::atomic<uint64_t> counter{dsp_random_pool_size};
std::atomic_flag refilling = ATOMIC_FLAG_INIT;

// Built-in generator: splitmix64 over an atomic state, so that seeding is reproducible and
// concurrent refills stay race-free.
std::atomic<uint64_t> builtin_state{0x56656C6F72563131ull};

constexpr uint64_t splitmix_step = 0x9E3779B97F4A7C15ull;

uint64_t splitmix64(uint64_t& state) {
  state += splitmix_step;
  uint64_t z = state;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

uint64_t builtin_generator() {
  uint64_t state = builtin_state.fetch_add(splitmix_step, std::memory_order_relaxed);
  return splitmix64(state);
}

std::atomic<dsp_random_generator_fn> generator{&builtin_generator};

// The built-in generator's words need not be stored: word i of a refill is splitmix64 of the state
// the refill started from plus i + 1 steps, computed when read. Words that are passed over (most
// voices' noise) then cost nothing.
std::atomic<bool> pool_computed{false};
std::atomic<uint64_t> pool_state{0};

void refill_words() {
  const dsp_random_generator_fn draw = generator.load(std::memory_order_acquire);
  if (draw == &builtin_generator) {
    // Only the caller holding the refill flag (or the load-time fill) gets here: advance the
    // built-in state once for the whole pool instead of once per word.
    pool_state.store(builtin_state.fetch_add(splitmix_step * dsp_random_pool_size, std::memory_order_relaxed),
                     std::memory_order_relaxed);
    pool_computed.store(true, std::memory_order_relaxed);
    return;
  }
  for (auto& word : pool)
    word.store(static_cast<uint32_t>(draw()), std::memory_order_relaxed);
  pool_computed.store(false, std::memory_order_relaxed);
}

// Words index..index+n-1 of the pool.
void read_words(uint64_t index, uint32_t* out, uint32_t n) {
  if (pool_computed.load(std::memory_order_relaxed)) {
    const uint64_t start = pool_state.load(std::memory_order_relaxed);
    for (uint32_t i = 0; i < n; ++i) {
      uint64_t state = start + splitmix_step * (index + i);
      out[i] = static_cast<uint32_t>(splitmix64(state));
    }
    return;
  }
  for (uint32_t i = 0; i < n; ++i)
    out[i] = pool[index + i].load(std::memory_order_relaxed);
}

uint32_t word(uint64_t index) {
  uint32_t w;
  read_words(index, &w, 1);
  return w;
}

} // namespace

uint32_t dsp_random() {
  const uint64_t index = counter.fetch_add(1, std::memory_order_relaxed);
  if (index < dsp_random_pool_size)
    return word(index);

  // Pool used up. One caller refills and takes the new word 0; a caller that finds a refill
  // under way does not wait for it and takes whatever word lies at its position.
  if (refilling.test_and_set(std::memory_order_acquire))
    return word(index % dsp_random_pool_size);
  refill_words();
  counter.store(1, std::memory_order_relaxed);
  refilling.clear(std::memory_order_release);
  return word(0);
}

void dsp_random_block(uint32_t* out, uint32_t n) {
  const uint64_t index = counter.fetch_add(n, std::memory_order_relaxed);
  if (index + n <= dsp_random_pool_size) {
    read_words(index, out, n);
    return;
  }
  // The block crosses the end of the pool: give the reservation back and draw word by word, so
  // the refill happens exactly where single calls would have done it.
  counter.fetch_sub(n, std::memory_order_relaxed);
  for (uint32_t i = 0; i < n; ++i)
    out[i] = dsp_random();
}

void dsp_random_skip(uint32_t n) {
  const uint64_t index = counter.fetch_add(n, std::memory_order_relaxed);
  if (index + n <= dsp_random_pool_size)
    return;
  // Past the words left in the pool at once, then one call that refills, as single calls would.
  counter.fetch_sub(n, std::memory_order_relaxed);
  uint64_t left = n;
  while (left > 0) {
    const uint64_t at = counter.load(std::memory_order_relaxed);
    const uint64_t in_pool = at < dsp_random_pool_size ? std::min<uint64_t>(dsp_random_pool_size - at, left) : 0;
    counter.fetch_add(in_pool, std::memory_order_relaxed);
    left -= in_pool;
    if (left > 0) {
      dsp_random();
      --left;
    }
  }
}

void dsp_random_set_generator(dsp_random_generator_fn fn) {
  generator.store(fn ? fn : &builtin_generator, std::memory_order_release);
}

void dsp_random_fill() {
  for (auto& word : pool)
    word.store(0, std::memory_order_relaxed);
  counter.store(dsp_random_pool_size, std::memory_order_relaxed);
  refill_words();
  counter.store(1, std::memory_order_relaxed);
}

void dsp_random_seed(uint64_t seed) {
  builtin_state.store(seed, std::memory_order_relaxed);
  dsp_random_set_generator(nullptr);
  dsp_random_fill();
}
