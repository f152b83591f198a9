// Proof that a voice's block allocates nothing: every allocation of this test binary is counted.
// These definitions replace the global allocation functions of the whole binary (other files may
// bring weak ones, which yield to these).

#include "tests/engine/heap_counter.h"
#include "tests/engine/voice_fixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
// Replaces the global allocation functions so that each call through them raises one shared atomic
// counter, then renders a voice on random patches and checks that the counter stands still. The
// operator new forms go through one helper, and the C entry points add their own count before
// passing on to glibc. A plain new can therefore count twice, so the tests compare readings only
// for growth or equality, never for an exact number of allocations.
std::atomic<uint64_t> heap_calls{0};

// Throws instead of returning null. The size is rounded up to a multiple of the alignment for
// aligned_alloc: 100 bytes at alignment 64 become (100 + 63) / 64 * 64 = 128.
void* counted(size_t size, size_t alignment) {
  heap_calls.fetch_add(1, std::memory_order_relaxed);
  // malloc(0) may return null, which the check below would report as out of memory.
  if (size == 0)
    size = 1;
  void* p = alignment > alignof(std::max_align_t) ? std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment)
                                                  : std::malloc(size);
  if (!p)
    throw std::bad_alloc();
  return p;
}
} // namespace

uint64_t velor_test_heap_calls() { return heap_calls.load(std::memory_order_relaxed); }

void* operator new(size_t size) { return counted(size, 0); }
// The function is noexcept, so an exception escaping from counted would terminate the program; it
// becomes a null result here.
void* operator new(size_t size, const std::nothrow_t&) noexcept {
  try {
    return counted(size, 0);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void* operator new[](size_t size, const std::nothrow_t&) noexcept {
  try {
    return counted(size, 0);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void* operator new[](size_t size) { return counted(size, 0); }
void* operator new(size_t size, std::align_val_t a) { return counted(size, static_cast<size_t>(a)); }
void* operator new[](size_t size, std::align_val_t a) { return counted(size, static_cast<size_t>(a)); }
// Both malloc and aligned_alloc memory may go to free, so the delete forms need neither size nor
// alignment.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
void operator delete[](void* p, size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, size_t, std::align_val_t) noexcept { std::free(p); }

#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
// C allocations too, through glibc's own entry points (the sanitizers interpose these themselves).
extern "C" void* __libc_malloc(size_t);
extern "C" void* __libc_calloc(size_t, size_t);
extern "C" void* __libc_realloc(void*, size_t);
extern "C" void* malloc(size_t size) {
  heap_calls.fetch_add(1, std::memory_order_relaxed);
  return __libc_malloc(size);
}
extern "C" void* calloc(size_t n, size_t size) {
  heap_calls.fetch_add(1, std::memory_order_relaxed);
  return __libc_calloc(n, size);
}
extern "C" void* realloc(void* p, size_t size) {
  heap_calls.fetch_add(1, std::memory_order_relaxed);
  return __libc_realloc(p, size);
}
#endif

namespace {

using namespace voice_test;

// Keeps the compiler from eliding an allocation that only serves to prove the counter counts.
void* volatile sink;

TEST(VoiceRealTime, BlocksAndResetsNeverAllocate) {
  const uint64_t probe = heap_calls.load();
  sink = ::operator new(24);
  ::operator delete(sink);
  sink = std::malloc(24);
  std::free(sink);
  ASSERT_GT(heap_calls.load(), probe) << "the counter sees allocations";

  dsp_random_seed(99);
  voice_rig r;
  r.snapshot = true;
  // Read after the rig is built, because its make_unique calls allocate. The random patch and
  // input helpers run inside the counted span, so they must not allocate either.
  const uint64_t before = heap_calls.load();
  for (int p = 0; p < 20; ++p) {
    randomise_patch(r.bytes());
    r.reset();
    for (int b = 0; b < 200; ++b) {
      if (random_below(20) == 0)
        randomise_input(r);
      // The last nine blocks of each patch, 191 to 199, take the fade-out path.
      r.run(b > 190);
    }
  }
  EXPECT_EQ(heap_calls.load(), before);
}

} // namespace
