/*
 * Answers tuning questions from a master's shared library, which is looked up at registration and
 * remembered in the client. Registering claims a pool slot by atomic exchange and stores the
 * library in it; the queries go through that slot, and deregistering tells the same library before
 * it frees the slot. A missing library, function or table makes the queries answer false or 0.
 */
#include "processor/VelorMTSClient.h"

#include <dlfcn.h>

#include <atomic>
#include <cmath>
#include <mutex>

struct MTSClient {
  std::atomic<bool> inUse{false};
  std::atomic<const VelorMTSMasterLibrary*> library{nullptr};
};

namespace {

constexpr int clientPoolSize = 64;
constexpr int keyCount = 128;

MTSClient clientPool[clientPoolSize];
// Handed out when the pool is exhausted: it follows no master.
MTSClient unconnectedClient;

std::atomic<const VelorMTSMasterLibrary*> injectedLibrary{nullptr};
VelorMTSMasterLibrary installedLibrary{};
bool installedLibraryLoaded = false;

template <typename Function>
bool resolve(void* handle, const char* name, Function& function) {
  function = reinterpret_cast<Function>(dlsym(handle, name));
  return function != nullptr;
}

// Loads the master's library once; it stays loaded for the life of the process.
const VelorMTSMasterLibrary* loadInstalledLibrary() {
  static std::once_flag loaded;
  // A failed load is final as well: the body does not run again, so a library installed later is
  // found only by a new process.
  std::call_once(loaded, [] {
    void* handle = dlopen(VelorMTSLibraryPath, RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr)
      return;
    VelorMTSMasterLibrary library{};
    // The table is kept only when all four entry points resolve; one missing name counts as no
    // library.
    if (resolve(handle, "MTS_RegisterClient", library.registerClient) &&
        resolve(handle, "MTS_DeregisterClient", library.deregisterClient) &&
        resolve(handle, "MTS_HasMaster", library.hasMaster) &&
        resolve(handle, "MTS_GetTuningTable", library.tuningTable)) {
      installedLibrary = library;
      installedLibraryLoaded = true;
    }
  });
  return installedLibraryLoaded ? &installedLibrary : nullptr;
}

const VelorMTSMasterLibrary* currentLibrary() {
  if (const VelorMTSMasterLibrary* injected = injectedLibrary.load(std::memory_order_acquire))
    return injected;
  return loadInstalledLibrary();
}

} // namespace

MTSClient* MTS_RegisterClient() {
  const VelorMTSMasterLibrary* library = currentLibrary();
  for (MTSClient& client : clientPool) {
    bool expected = false;
    if (client.inUse.compare_exchange_strong(expected, true, std::memory_order_acq_rel)) {
      // The client keeps the library it registered with, so a later VelorMTSUseMasterLibrary
      // cannot send its deregistration to a different one.
      client.library.store(library, std::memory_order_release);
      if (library != nullptr && library->registerClient != nullptr)
        library->registerClient();
      return &client;
    }
  }
  return &unconnectedClient;
}

void MTS_DeregisterClient(MTSClient* client) {
  if (client == nullptr || client == &unconnectedClient)
    return;
  const VelorMTSMasterLibrary* library = client->library.load(std::memory_order_acquire);
  if (library != nullptr && library->deregisterClient != nullptr)
    library->deregisterClient();
  // This comes last, because once the flag is false another registration can claim the slot and
  // overwrite its library.
  client->inUse.store(false, std::memory_order_release);
}

bool MTS_HasMaster(const MTSClient* client) {
  if (client == nullptr)
    return false;
  const VelorMTSMasterLibrary* library = client->library.load(std::memory_order_acquire);
  return library != nullptr && library->hasMaster != nullptr && library->hasMaster();
}

double MTS_RetuningInSemitones(const MTSClient* client, char midinote, char) {
  if (!MTS_HasMaster(client))
    return 0.0;
  const VelorMTSMasterLibrary* library = client->library.load(std::memory_order_acquire);
  const double* frequencies = library->tuningTable != nullptr ? library->tuningTable() : nullptr;
  if (frequencies == nullptr)
    return 0.0;
  // The cast matters where char is signed: -56 becomes 200, and 200 % 128 is key 72, while a
  // negative index would read before the table.
  const int key = static_cast<unsigned char>(midinote) % keyCount;
  const double frequency = frequencies[key];
  // The negated comparison also catches NaN, which would otherwise pass into the logarithm.
  if (!(frequency > 0.0) || !std::isfinite(frequency))
    return 0.0;
  const double equalTempered = 440.0 * std::exp2((key - 69) / 12.0);
  // For key 69, a table entry of 880 Hz gives 12 * log2(880 / 440) = 12 semitones.
  return 12.0 * std::log2(frequency / equalTempered);
}

void VelorMTSUseMasterLibrary(const VelorMTSMasterLibrary* library) {
  injectedLibrary.store(library, std::memory_order_release);
}
