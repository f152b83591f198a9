/*
 * Damages a valid binary state document in ten thousand random ways and asserts after each read
 * that the state still passes VelorStateIsValid, whether the blob was accepted or refused.
 * seedBlob builds one compact document, Mutator changes copies of it, and the test reads them all
 * into one state object, so what an earlier blob left there is still present when the next is
 * read. The random seed is fixed, so a failing blob number comes back on a rerun with the same
 * standard library.
 */
#include "processor/VelorStateXML.h"

#include "patch/patch_default.h"
#include "processor/VelorTuning.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using Blob = std::vector<uint8_t>;

// A small but complete state document: every root attribute, the mapping, the current patch, two
// tunings and three bank slots (one of them empty), so that mutations reach every reader quickly.
Blob seedBlob() {
  auto state = std::make_unique<VelorState_t>();
  VelorStateResetToDefault(*state);
  state->bankIndex = 2;
  // Slots 1 and 6 need a changed table, because an identity tuning is left out of the document.
  state->tunings[1].table.semitone[60] = 61;
  std::strcpy(state->tunings[1].name, "Tuning \xC2\xB0");
  state->tunings[6].table.fraction[10] = 9000;
  const auto document = VelorXMLCreate(*state);
  juce::XmlElement* bank = document->getChildByName("Bank");
  // Removing child 2 repeatedly keeps slots 0 and 1; the default patch appended below becomes the
  // third child.
  while (bank->getNumChildElements() > 2)
    bank->removeChildElement(bank->getChildElement(2), true);
  bank->addChildElement(VelorXMLCreate(patch_default(), "Patch").release());
  bank->getChildElement(2)->setAttribute("index", 7);

  juce::MemoryBlock block;
  juce::AudioProcessor::copyXmlToBinary(*document, block);
  const auto* bytes = static_cast<const uint8_t*>(block.getData());
  return Blob(bytes, bytes + block.getSize());
}

const std::vector<std::string> tokens = {
    "<", ">", "/>", "</", "\"", "=", "-", "0", "9", "index=\"", "\"-1\"", "\"199\"", "\"200\"",
    "99999999999999999999", "-2147483648", "empty=\"1\"", "<Patch index=\"0\">", "</Patch>", "<Tuning index=\"3\">",
    "</Tuning>", "</Bank>", "<Bank>", "<Tunings/>", "&amp;", "&#0;", "&#x110000;", "&unknown;", "<!--", "-->",
    "<![CDATA[", "]]>", "<!DOCTYPE", "<?x?>", "\xC2", "\xC2\xB0", "\xFF", "nan", "1e999", "====", "AAAA",
};

class Mutator {
public:
  explicit Mutator(uint32_t seed) : random(seed) {}

  Blob mutate(Blob blob) {
    const int count = 1 + static_cast<int>(below(3));
    for (int i = 0; i < count; ++i)
      mutateOnce(blob);
    return blob;
  }

private:
  // With n at 0 the upper bound n - 1 would wrap to the largest size_t, hence the early 0.
  size_t below(size_t n) { return n == 0 ? 0 : std::uniform_int_distribution<size_t>(0, n - 1)(random); }

  void mutateOnce(Blob& blob) {
    // The end position is included: it is a valid place to insert, an empty range to erase and a
    // resize that changes nothing.
    const size_t at = below(blob.size() + 1);
    switch (below(8)) {
    case 0: // flip bits of a few bytes
      for (size_t n = below(4) + 1; n > 0 && !blob.empty(); --n)
        blob[below(blob.size())] ^= static_cast<uint8_t>(1u << below(8));
      break;
    case 1: { // insert a token
      const std::string& token = tokens[below(tokens.size())];
      blob.insert(blob.begin() + static_cast<std::ptrdiff_t>(at), token.begin(), token.end());
      break;
    }
    case 2: // delete a span
      blob.erase(blob.begin() + static_cast<std::ptrdiff_t>(at),
                 blob.begin() + static_cast<std::ptrdiff_t>(std::min(blob.size(), at + below(64) + 1)));
      break;
    case 3: { // copy a span elsewhere
      if (blob.empty())
        break;
      const size_t from = below(blob.size());
      // Copied out first, because vector::insert must not be given a range of the vector it
      // inserts into.
      const Blob span(blob.begin() + static_cast<std::ptrdiff_t>(from),
                      blob.begin() + static_cast<std::ptrdiff_t>(std::min(blob.size(), from + below(200) + 1)));
      blob.insert(blob.begin() + static_cast<std::ptrdiff_t>(at), span.begin(), span.end());
      break;
    }
    case 4: // truncate
      blob.resize(at);
      break;
    case 5: // a new length word
      if (blob.size() >= 8) {
        // About half the lengths are arbitrary 32-bit values, the others lie below the blob size.
        // They go in low byte first, so 0x0102 becomes 02 01 00 00.
        const uint32_t length = below(2) ? static_cast<uint32_t>(random()) : static_cast<uint32_t>(below(blob.size()));
        for (size_t i = 0; i < 4; ++i)
          blob[4 + i] = static_cast<uint8_t>(length >> (8 * i));
      }
      break;
    // Draws 6 and 7 both land here, so this change is twice as likely as each of the others. It
    // gives up after 16 bytes that are not digits.
    default: { // overwrite a digit inside an attribute value
      for (size_t tries = 0; tries < 16 && !blob.empty(); ++tries) {
        const size_t i = below(blob.size());
        if (blob[i] >= '0' && blob[i] <= '9') {
          blob[i] = static_cast<uint8_t>('0' + below(10));
          break;
        }
      }
      break;
    }
    }
  }

  std::mt19937 random;
};

TEST(StateMutation, TenThousandMutatedBlobsLeaveAValidState) {
  const Blob seed = seedBlob();
  auto state = std::make_unique<VelorState_t>();
  VelorStateResetToDefault(*state);
  ASSERT_TRUE(VelorStateReadBinary(seed.data(), seed.size(), *state));

  Mutator mutator(20240607);
  // When i % 4 is 3 the start is blob i - 1, which itself came from the seed, so at most two
  // rounds, or six changes, pile up.
  Blob previous = seed;
  size_t read = 0;
  for (int i = 0; i < 10000; ++i) {
    // Mostly fresh mutations of the seed, sometimes a mutation of the last blob.
    const Blob blob = mutator.mutate(i % 4 == 3 ? previous : seed);
    read += VelorStateReadBinary(blob.data(), blob.size(), *state) ? 1 : 0;
    ASSERT_TRUE(VelorStateIsValid(*state)) << "blob " << i;
    previous = blob;
  }
  // The mutations must reach the readers, not only the container check.
  EXPECT_GT(read, 2000u);
  EXPECT_LT(read, 9000u);
}

} // namespace
