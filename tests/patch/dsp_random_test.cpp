#include "patch/dsp_random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <thread>
#include <vector>

namespace {

// A generator that counts, so that every pool word tells which draw made it.
uint64_t next_count = 0;
uint64_t counting_generator() { return 0xABCD000000000000ull | next_count++; }

class DspRandomTest : public testing::Test {
protected:
  void TearDown() override { dsp_random_seed(1); }
};

TEST_F(DspRandomTest, LoadTimeFillHandsOutWordOneFirst) {
  next_count = 0;
  dsp_random_set_generator(&counting_generator);
  dsp_random_fill();
  EXPECT_EQ(next_count, 768u);
  // Word 0 of the first fill is never handed out.
  EXPECT_EQ(dsp_random(), 1u);
  EXPECT_EQ(dsp_random(), 2u);
}

TEST_F(DspRandomTest, RefillsExactlyWhenThePoolIsUsedUp) {
  next_count = 0;
  dsp_random_set_generator(&counting_generator);
  dsp_random_fill();
  for (uint32_t i = 1; i < 767; ++i)
    ASSERT_EQ(dsp_random(), i);
  // The call at counter 767 returns the last word without refilling...
  EXPECT_EQ(dsp_random(), 767u);
  EXPECT_EQ(next_count, 768u);
  // ...and the next one refills and returns the new word 0, then the pool goes on from word 1.
  EXPECT_EQ(dsp_random(), 768u);
  EXPECT_EQ(next_count, 1536u);
  EXPECT_EQ(dsp_random(), 769u);
}

TEST_F(DspRandomTest, SeedGivesAReproducibleSequence) {
  std::array<uint32_t, 2000> first{}, second{};
  dsp_random_seed(42);
  for (auto& w : first)
    w = dsp_random();
  dsp_random_seed(42);
  for (auto& w : second)
    w = dsp_random();
  EXPECT_EQ(first, second);
  dsp_random_seed(43);
  EXPECT_NE(dsp_random(), first[0]);
}

// The seeded generator's words, whether stored or computed when read, are splitmix64's draws from
// the seed in order (draw 0 is word 0 of the first fill, never handed out), across refills and
// after skips, short ones and one longer than the pool.
TEST_F(DspRandomTest, SeededWordsAreSplitmixDrawsInOrder) {
  uint64_t state = 0x5EED;
  auto draw = [&] {
    state += 0x9E3779B97F4A7C15ull;
    uint64_t z = state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return static_cast<uint32_t>(z ^ (z >> 31));
  };
  dsp_random_seed(0x5EED);
  draw();
  for (int i = 1; i < 2500; ++i) {
    if (i % 100 == 0) {
      const uint32_t skipped = i == 1200 ? 1700 : 48; // once past more than a whole pool
      dsp_random_skip(skipped);
      for (uint32_t k = 0; k < skipped; ++k)
        draw();
    }
    ASSERT_EQ(dsp_random(), draw()) << "word " << i;
  }
}

TEST_F(DspRandomTest, BlocksAndSkipsEqualSingleCallsAcrossRefills) {
  // Blocks of 48 words cross the end of the 768-word pool at different offsets once the
  // sequence is shifted by a few single calls. Where every third block is skipped instead, the
  // words after it are still those of the single calls (the skipped ones are not compared).
  for (const bool skip : {false, true}) {
    for (uint32_t shift : {0u, 1u, 5u, 47u}) {
      std::vector<uint32_t> singles(3000), blocks(3000);
      dsp_random_seed(11);
      for (auto& w : singles)
        w = dsp_random();
      dsp_random_seed(11);
      size_t i = 0;
      for (; i < shift; ++i)
        blocks[i] = dsp_random();
      for (; i + 48 <= blocks.size(); i += 48) {
        if (skip && i / 48 % 3 == 2) {
          dsp_random_skip(48);
          std::copy(singles.begin() + static_cast<std::ptrdiff_t>(i),
                    singles.begin() + static_cast<std::ptrdiff_t>(i + 48), blocks.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
          dsp_random_block(&blocks[i], 48);
        }
      }
      for (; i < blocks.size(); ++i)
        blocks[i] = dsp_random();
      EXPECT_EQ(singles, blocks) << "shift " << shift << (skip ? ", skipping" : "");
    }
  }
}

TEST_F(DspRandomTest, IntegerDrawsStayInRangeAndCoverIt) {
  dsp_random_seed(7);
  std::set<uint32_t> seen;
  for (int i = 0; i < 20000; ++i) {
    const uint32_t v = (dsp_random() >> 16) % 60;
    ASSERT_LT(v, 60u);
    seen.insert(v);
  }
  EXPECT_EQ(seen.size(), 60u);
}

TEST_F(DspRandomTest, BipolarFloatsSpanMinusOneToOne) {
  dsp_random_seed(9);
  double lo = 1, hi = -1, sum = 0;
  const int n = 100000;
  for (int i = 0; i < n; ++i) {
    const double x = dsp_random() * 0x1p-31 - 1.0;
    lo = std::min(lo, x);
    hi = std::max(hi, x);
    sum += x;
  }
  EXPECT_GE(lo, -1.0);
  EXPECT_LT(hi, 1.0);
  EXPECT_LT(lo, -0.99);
  EXPECT_GT(hi, 0.99);
  EXPECT_NEAR(sum / n, 0.0, 0.01);
}

// Two threads draw across many refills at once. Under ThreadSanitizer this must be clean;
// everywhere it must neither block nor hand out words the generator never made.
TEST_F(DspRandomTest, ConcurrentCallersNeverBlockOrTearWords) {
  next_count = 0;
  dsp_random_seed(3);
  constexpr int draws = 200000;
  std::vector<uint32_t> a(draws), b(draws);
  std::thread t1([&] {
    for (auto& w : a)
      w = dsp_random();
  });
  std::thread t2([&] {
    for (auto& w : b)
      w = dsp_random();
  });
  t1.join();
  t2.join();
  std::set<uint32_t> distinct(a.begin(), a.end());
  distinct.insert(b.begin(), b.end());
  // A caller that meets a refill under way takes an old word, so repeats are allowed; but a
  // stuck counter or a pool left empty would give only a handful of distinct words.
  EXPECT_GT(distinct.size(), static_cast<size_t>(draws / 2));
  EXPECT_EQ(distinct.count(0u), 0u);
}

} // namespace
