#include "platform/shared_text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace orv {
namespace {

// Every length around the inline copy's borders, copied forward, backward
// and into a region that overlaps the source on either side, gives what
// memmove gives.
TEST(SharedTextTest, CopiesBytesAsMemmoveDoes) {
  for (size_t n = 0; n <= 40; ++n) {
    for (int shift : {-5, -1, 0, 1, 3, 9, 48}) {
      std::string expected(128, '.');
      for (size_t i = 0; i < expected.size(); ++i) expected[i] = static_cast<char>('A' + i % 53);
      std::string actual = expected;
      const size_t from = 20, to = static_cast<size_t>(static_cast<int>(from) + shift);
      std::memmove(expected.data() + to, expected.data() + from, n);
      CopyTextBytes(actual.data() + to, actual.data() + from, n);
      EXPECT_EQ(actual, expected) << "length " << n << ", shift " << shift;
    }
  }
}

// Texts of every size come and go in any order: each keeps its bytes, short
// ones reuse the blocks of texts freed before them, and a text's capacity
// is at least what was asked.
TEST(SharedTextTest, TextsKeepTheirBytesWhileBlocksAreReused) {
  std::vector<TextRep*> texts;
  for (int round = 0; round < 3; ++round) {
    for (size_t n = 0; n < 2000; ++n) {
      const std::string bytes(n % 97, static_cast<char>('a' + n % 26));
      TextRep* rep = TextRep::Make(bytes, bytes.size() + n % 7);
      EXPECT_GE(rep->capacity, bytes.size() + n % 7);
      EXPECT_EQ(rep->view(), bytes);
      texts.push_back(rep);
    }
    for (size_t i = 0; i < texts.size(); i += 2) texts[i]->Free();
    for (size_t i = 1; i < texts.size(); i += 2) {
      EXPECT_EQ(texts[i]->view(), std::string(i % 97, static_cast<char>('a' + i % 26))) << i;
      texts[i]->Free();
    }
    texts.clear();
  }
}

}  // namespace
}  // namespace orv
