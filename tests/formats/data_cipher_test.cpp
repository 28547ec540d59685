// The data file's cipher over a whole file is the magazine's own, block for block, and undoes
// itself: what velk-issue build enciphers, the start-up deciphers.
#include "formats/issue_file/data_cipher.h"

#include <gtest/gtest.h>

#include <vector>

#include "magazine/shell/scrambler.h"

TEST(DataCipher, IsTheMagazinesBlockCipherOverAWholeFile) {
  const std::string key = "Vk2!tRmA";
  for (std::size_t size : {0u, 1u, 8191u, 8192u, 8193u, 20000u}) {
    SCOPED_TRACE(size);
    std::vector<uint8_t> plain(size);
    for (std::size_t i = 0; i < size; ++i) plain[i] = static_cast<uint8_t>(i * 7 + i / 300);
    std::vector<uint8_t> whole = formats::EncipherDataFile(plain, key);
    std::vector<uint8_t> blocks(size);
    for (std::size_t at = 0; at < size; at += formats::kCipherBlockBytes) {
      auto count = static_cast<int16_t>(std::min(formats::kCipherBlockBytes, size - at));
      EncodeBlock(key, count, plain.data() + at, blocks.data() + at);
    }
    EXPECT_EQ(whole, blocks);
    EXPECT_EQ(formats::DecipherDataFile(whole, key), plain);
  }
}
