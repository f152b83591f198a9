#pragma once
// MTS-ESP client: the four calls the processor makes to follow a tuning master.
//
// The tuning master (another plug-in or program) publishes through its shared library the
// frequency of each MIDI key; this layer loads that library only from its fixed install path
// (/usr/local/lib/libMTS.so), never from a relative path, the first time a client registers.
// Without the library, or without a master, every retuning is 0 and nothing is retuned.
//
// Threads: register and deregister on the message thread; MTS_HasMaster and
// MTS_RetuningInSemitones on any thread (the engine asks on the audio thread), without
// allocating or locking. A client's memory stays valid after deregistration (clients come from
// a fixed pool), so a reader that still holds a dropped handle reads nothing freed.

#include <cstdint>

struct MTSClient;

// The entry points of a tuning master's library that this client uses (C functions).
struct VelorMTSMasterLibrary {
  void (*registerClient)();
  void (*deregisterClient)();
  bool (*hasMaster)();
  // 128 frequencies in Hz, MIDI key 0 first; may be null.
  const double* (*tuningTable)();
};

// Installed path of the master's library.
inline constexpr const char* VelorMTSLibraryPath = "/usr/local/lib/libMTS.so";

// A client handle; never null. Registers with the master's library when there is one.
MTSClient* MTS_RegisterClient();
// Releases the handle; it is not used again.
void MTS_DeregisterClient(MTSClient* client);
// True while a tuning master is present.
bool MTS_HasMaster(const MTSClient* client);
// The master's retuning of `midinote` against twelve-tone equal temperament at 440 Hz, in
// semitones; 0 without a master. The channel is not used.
double MTS_RetuningInSemitones(const MTSClient* client, char midinote, char midichannel);

// Replaces the library that later registrations use (tests: a fake master); null goes back to
// the library at the install path. The table must outlive every client registered with it.
void VelorMTSUseMasterLibrary(const VelorMTSMasterLibrary* library);
