// processBlock neither allocates nor locks once warmed up: every heap call and every lock or wait
// made on the calling thread while a block runs is counted, through replacements of the
// allocation functions and of the lock entry points that the whole process links against.
//
// Its own test program, so that these replacements touch no other test.

#include "tests/processor/proc_environment.h"
#include "tests/processor/proc_fixture.h"

#include <dlfcn.h>
#include <pthread.h>
#include <semaphore.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

extern "C" {
// glibc's internal entry points let the replacements below reach the real allocator without dlsym,
// which may itself allocate and so re-enter malloc before a lookup is finished.
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
void* __libc_memalign(size_t, size_t);
void __libc_free(void*);
}

namespace {

// Per thread, so only calls made by the thread that switched it on are counted; work on other
// threads during a block goes unnoticed. It needs no run-time initialisation, which matters
// because malloc can run before main.
thread_local bool counting = false;
std::atomic<long> heapCalls{0};
std::atomic<long> lockCalls{0};

void countHeap() {
  if (counting)
    heapCalls.fetch_add(1, std::memory_order_relaxed);
}

void countLock() {
  if (counting)
    lockCalls.fetch_add(1, std::memory_order_relaxed);
}

// RTLD_NEXT searches the objects after this one, so the result is the library's function and not
// the replacement that asks for it, which would recurse without end.
template <typename Function>
Function next(const char* name) {
  return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

using MutexFn = int (*)(pthread_mutex_t*);
using RwFn = int (*)(pthread_rwlock_t*);
using CondWaitFn = int (*)(pthread_cond_t*, pthread_mutex_t*);
using SemFn = int (*)(sem_t*);

} // namespace

extern "C" {

void* malloc(size_t size) {
  countHeap();
  return __libc_malloc(size);
}
void* calloc(size_t count, size_t size) {
  countHeap();
  return __libc_calloc(count, size);
}
void* realloc(void* pointer, size_t size) {
  countHeap();
  return __libc_realloc(pointer, size);
}
void free(void* pointer) {
  // Freeing null does no heap work and is not counted; deleting a null pointer ends up here as
  // well.
  if (pointer != nullptr)
    countHeap();
  __libc_free(pointer);
}
void* aligned_alloc(size_t alignment, size_t size) {
  countHeap();
  return __libc_memalign(alignment, size);
}
void* memalign(size_t alignment, size_t size) {
  countHeap();
  return __libc_memalign(alignment, size);
}
int posix_memalign(void** out, size_t alignment, size_t size) {
  countHeap();
  *out = __libc_memalign(alignment, size);
  return *out != nullptr ? 0 : ENOMEM;
}

int pthread_mutex_lock(pthread_mutex_t* mutex) {
  static const auto real = next<MutexFn>("pthread_mutex_lock");
  countLock();
  return real(mutex);
}
// The count is taken before the attempt, so a try-lock counts whether or not it gets the mutex,
// although it never waits.
int pthread_mutex_trylock(pthread_mutex_t* mutex) {
  static const auto real = next<MutexFn>("pthread_mutex_trylock");
  countLock();
  return real(mutex);
}
int pthread_rwlock_rdlock(pthread_rwlock_t* lock) {
  static const auto real = next<RwFn>("pthread_rwlock_rdlock");
  countLock();
  return real(lock);
}
int pthread_rwlock_wrlock(pthread_rwlock_t* lock) {
  static const auto real = next<RwFn>("pthread_rwlock_wrlock");
  countLock();
  return real(lock);
}
int pthread_cond_wait(pthread_cond_t* condition, pthread_mutex_t* mutex) {
  // glibc can export an older pthread_cond_wait that expects another layout of the condition
  // variable. Naming the version keeps an unversioned lookup from picking that one.
  static const auto real = reinterpret_cast<CondWaitFn>(dlvsym(RTLD_NEXT, "pthread_cond_wait", "GLIBC_2.3.2"));
  countLock();
  return real(condition, mutex);
}
int sem_wait(sem_t* semaphore) {
  static const auto real = next<SemFn>("sem_wait");
  countLock();
  return real(semaphore);
}

} // extern "C"

// Calls __libc_malloc rather than malloc, so one new counts once. A size of zero becomes 1 because
// operator new must not return null; the array forms delegate and so count once too.
void* operator new(size_t size) {
  countHeap();
  if (void* p = __libc_malloc(size == 0 ? 1 : size))
    return p;
  throw std::bad_alloc();
}
void* operator new[](size_t size) { return operator new(size); }
void* operator new(size_t size, const std::nothrow_t&) noexcept {
  countHeap();
  return __libc_malloc(size == 0 ? 1 : size);
}
void* operator new[](size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void* operator new(size_t size, std::align_val_t alignment) {
  countHeap();
  if (void* p = __libc_memalign(static_cast<size_t>(alignment), size == 0 ? 1 : size))
    return p;
  throw std::bad_alloc();
}
void* operator new[](size_t size, std::align_val_t alignment) { return operator new(size, alignment); }
// The delete forms leave the counting to free; counting here as well would record each release
// twice. Blocks from __libc_memalign are released the same way as plain ones.
void operator delete(void* p) noexcept { free(p); }
void operator delete[](void* p) noexcept { free(p); }
void operator delete(void* p, size_t) noexcept { free(p); }
void operator delete[](void* p, size_t) noexcept { free(p); }
void operator delete(void* p, std::align_val_t) noexcept { free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { free(p); }
void operator delete(void* p, size_t, std::align_val_t) noexcept { free(p); }
void operator delete[](void* p, size_t, std::align_val_t) noexcept { free(p); }

namespace {

using namespace proc_test;

// Registered during static initialisation, before the tests run. GoogleTest takes ownership of the
// object, so nothing here deletes it.
testing::Environment* const environment = testing::AddGlobalTestEnvironment(new ProcessorEnvironment);

class FakePlayHead : public juce::AudioPlayHead {
public:
  juce::Optional<PositionInfo> getPosition() const override {
    PositionInfo info;
    info.setIsPlaying(playing);
    info.setBpm(133.0);
    info.setPpqPosition(ppq);
    return info;
  }
  bool playing = true;
  double ppq = 0.0;
};

// The result is 408 bytes long: 6 of header, 16 of name, 128 entries of 3 bytes each, and 2 at the
// end.
std::vector<uint8_t> bulkDump(uint8_t program) {
  std::vector<uint8_t> m = {0xF0, 0x7E, 0x7F, 0x08, 0x01, program};
  m.insert(m.end(), 16, 'a');
  for (uint8_t k = 0; k < 128; ++k)
    m.insert(m.end(), {k, 0x10, 0x00});
  m.insert(m.end(), {0x00, 0xF7});
  return m;
}

// Every kind of message the processor reacts to, spread over a block.
void addTraffic(juce::MidiBuffer& midi, int block, int round) {
  const auto note = static_cast<uint8_t>(48 + round % 24);
  const std::vector<std::vector<uint8_t>> messages = {
      {0x90, note, 100},          {0xE0, 0x00, static_cast<uint8_t>(round % 128)},
      {0xB0, 1, 64},              {0xC0, static_cast<uint8_t>(round % 8)},
      {0xB0, 127, 0},             {0xF0, 0x7F, 0x7F, 0x08, 0x02, 1, 1, 60, 61, 0, 0, 0xF7},
      bulkDump(static_cast<uint8_t>(round % 8)), {0x80, note, 0},
      {0xF8},                     {0xB0, 126, 0}};
  // The ten messages are spaced evenly and stay inside the block: with 512 samples they fall at 0,
  // 51, 102 and so on up to 460, with a block of 1 all at 0.
  for (size_t i = 0; i < messages.size(); ++i)
    midi.addEvent(messages[i].data(), static_cast<int>(messages[i].size()),
                  static_cast<int>(i) * block / static_cast<int>(messages.size()));
}

// `prepared` is the size announced to prepareToPlay and `block` the size really processed. They
// differ in the case 256 and 1000, where the block is larger than announced.
struct Case {
  double rate;
  int prepared;
  int block;
};

class Realtime : public testing::TestWithParam<Case> {};

TEST_P(Realtime, ProcessBlockNeitherAllocatesNorLocks) {
  const auto [rate, prepared, block] = GetParam();
  const auto processor = std::make_unique<VelorProcessor>();
  FakePlayHead head;
  processor->setPlayHead(&head);
  processor->prepareToPlay(rate, prepared);
  juce::AudioBuffer<float> buffer(2, block);
  juce::MidiBuffer midi;
  midi.ensureSize(16384);

  long heap = 0;
  long locks = 0;
  // Rounds 0 to 99 warm up uncounted, and the remaining 200 must stay at zero.
  for (int round = 0; round < 300; ++round) {
    buffer.clear();
    addTraffic(midi, block, round);
    // The note and the parameter change are made while counting is off, so locks or allocations on
    // this side do not count against processBlock.
    processor->keyboardState.noteOn(1, 60 + round % 12, 0.8f);
    processor->hostParameter(static_cast<size_t>(round) % QELHostParameterCount)->setValue((round % 10) / 10.0f);
    head.ppq += 0.25;
    // The transport stops for one block in every 50 (rounds 49, 99, 149 and so on), so counted
    // rounds include both stopping and starting again.
    head.playing = round % 50 != 49;
    const bool warm = round >= 100;
    heapCalls = 0;
    lockCalls = 0;
    counting = warm;
    processor->processBlock(buffer, midi);
    // Switched off straight after the block, since the message-thread work below is allowed to
    // allocate and lock.
    counting = false;
    if (warm) {
      heap += heapCalls.load();
      locks += lockCalls.load();
    }
    processor->handleAudioThreadChanges();
  }
  EXPECT_EQ(heap, 0) << "heap calls inside processBlock";
  EXPECT_EQ(locks, 0) << "locks or waits inside processBlock";
  // `head` is declared after `processor` and so destroyed first; without this the processor would
  // hold a dangling pointer during its own destruction.
  processor->setPlayHead(nullptr);
}

// Guards the test above, whose zeros would also appear if the replacements were not linked in or
// did not count.
TEST(RealtimeHooks, CountWhatTheyShould) {
  counting = true;
  heapCalls = 0;
  lockCalls = 0;
  // Through a volatile pointer: the compiler may otherwise leave out an allocation it can see freed.
  int* volatile allocated = new int(1);
  delete allocated;
  pthread_mutex_t mutex = PTHREAD_MUTEX_INITIALIZER;
  pthread_mutex_lock(&mutex);
  pthread_mutex_unlock(&mutex);
  counting = false;
  // One call for the new and one for the delete. The lock count is 1 because pthread_mutex_unlock
  // is not replaced.
  EXPECT_EQ(heapCalls.load(), 2);
  EXPECT_EQ(lockCalls.load(), 1);
}

INSTANTIATE_TEST_SUITE_P(RatesAndBlocks, Realtime,
                         testing::Values(Case{44100.0, 512, 512}, Case{48000.0, 64, 64}, Case{96000.0, 4096, 4096},
                                         Case{44100.0, 256, 1000}, Case{48000.0, 1, 1}),
                         [](const testing::TestParamInfo<Case>& info) {
                           // Names such as 44100Hz_512 must be unique within the suite. The
                           // prepared size is not part of them, so two cases differing only in
                           // that would clash.
                           return std::to_string(static_cast<int>(info.param.rate)) + "Hz_" +
                                  std::to_string(info.param.block);
                         });

} // namespace
