// Reads arbitrary bytes as a saved host state (the binary XML container around the state
// document) into a default state. Whatever the bytes, the state stays valid: every number in its
// range, every flag false or true, every name whole UTF-8; a blob that holds no state document
// changes nothing.
//
// The state is reset from a prepared copy for every input, so each input is judged on its own.

#include "processor/VelorStateXML.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

void check(bool condition) {
  if (!condition)
    std::abort();
}

const VelorState_t& defaultState() {
  static const VelorState_t* state = [] {
    auto* s = new VelorState_t;
    VelorStateResetToDefault(*s);
    return s;
  }();
  return *state;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static VelorState_t* state = new VelorState_t;
  const VelorState_t& original = defaultState();
  std::memcpy(state, &original, sizeof(VelorState_t));

  if (!VelorStateReadBinary(data, size, *state))
    check(std::memcmp(state, &original, sizeof(VelorState_t)) == 0);
  check(VelorStateIsValid(*state));
  return 0;
}
