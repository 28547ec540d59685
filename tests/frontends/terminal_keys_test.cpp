/*
 * Feeds terminal byte sequences to the key parser and checks the BIOS key codes that come out. The
 * time is passed in with feed and tick, in microseconds, so the escape time-out is tested without
 * sleeping. Bytes enter through feed, tick settles an Esc whose deadline has come, and takeKey
 * hands the keys out in order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontends/terminal/key_parser.h"

namespace {
// Feeds all bytes as one read, then ticks exactly at the time-out, so that an Esc left at the end
// becomes a key.
std::vector<uint16_t> Keys(const std::string& bytes, bool flush = true) {
  frontends::TerminalKeyParser p;
  p.feed(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), 1000);
  if (flush) p.tick(1000 + frontends::TerminalKeyParser::kEscapeTimeoutUs);
  std::vector<uint16_t> out;
  while (p.hasKey()) out.push_back(p.takeKey());
  return out;
}
}  // namespace

TEST(TerminalKeys, CommonEncodingsOfTheExtendedKeys) {
  struct Case {
    const char* bytes;
    uint16_t key;
  } cases[] = {
      {"\x1b[A", 0x4800},  {"\x1bOA", 0x4800},   {"\x1b[1;5A", 0x4800},  // xterm, app mode, Ctrl
      {"\x1b[B", 0x5000},  {"\x1b[C", 0x4D00},   {"\x1b[D", 0x4B00},    {"\x1b[5~", 0x4900},
      {"\x1b[6~", 0x5100}, {"\x1b[H", 0x4700},   {"\x1b[F", 0x4F00},    {"\x1b[1~", 0x4700},
      {"\x1b[4~", 0x4F00}, {"\x1b[7~", 0x4700},  {"\x1b[8~", 0x4F00},   {"\x1bOH", 0x4700},
      {"\x1bOF", 0x4F00},  {"\x1bOP", 0x3B00},   {"\x1b[11~", 0x3B00},  {"\x1b[[A", 0x3B00},
      {"\x1b[[E", 0x3F00}, {"\x1b[15~", 0x3F00}, {"\x1b[21~", 0x4400},  {"\x1b[24~", 0x8600},
      {"\x1bs", 0x1F00},   {"\x1bS", 0x1F00},    {"\xf3", 0x1F00},      {"\r", 0x1C0D},
      {"\n", 0x1C0D},      {"\x7f", 0x0E08},     {"\t", 0x0F09},        {"a", 0x1E61},
      {";", 0x273B},       {"P", 0x1950},
  };
  for (const auto& c : cases) {
    auto keys = Keys(c.bytes);
    // Printing from the second byte keeps a leading ESC out of the failure message, where a
    // terminal would act on it.
    ASSERT_EQ(keys.size(), 1u) << c.bytes + 1;
    EXPECT_EQ(keys[0], c.key) << c.bytes + 1;
  }
}

TEST(TerminalKeys, ALoneEscWaitsForItsTimeOut) {
  frontends::TerminalKeyParser p;
  const uint8_t esc = 27;
  p.feed(&esc, 1, 5000);
  EXPECT_FALSE(p.hasKey());
  EXPECT_EQ(p.deadlineUs(), 5000 + frontends::TerminalKeyParser::kEscapeTimeoutUs);
  // Before the deadline the Esc must stay pending, since the rest of a sequence may still arrive.
  p.tick(5000 + 10000);
  EXPECT_FALSE(p.hasKey());
  p.tick(p.deadlineUs());
  ASSERT_TRUE(p.hasKey());
  EXPECT_EQ(p.takeKey(), 0x011B);
  EXPECT_EQ(p.deadlineUs(), 0u);
}

TEST(TerminalKeys, ASequenceSplitAcrossReadsIsOneKey) {
  frontends::TerminalKeyParser p;
  p.feed(reinterpret_cast<const uint8_t*>("\x1b["), 2, 0);
  p.feed(reinterpret_cast<const uint8_t*>("6~x"), 3, 10);
  ASSERT_TRUE(p.hasKey());
  EXPECT_EQ(p.takeKey(), 0x5100);
  EXPECT_EQ(p.takeKey() & 0xFF, 'x');
}

TEST(TerminalKeys, RunsOfKeysAndUnknownInput) {
  EXPECT_EQ(Keys("\x1b[A\x1b[Bq"), (std::vector<uint16_t>{0x4800, 0x5000, 0x1071}));
  EXPECT_EQ(Keys("\x1b\x1b"), (std::vector<uint16_t>{0x011B, 0x011B}));
  // An unknown control sequence (a terminal's report, say) and UTF-8 letters give no key.
  EXPECT_EQ(Keys("\x1b[99z"), (std::vector<uint16_t>{}));
  EXPECT_EQ(Keys("\x1b[?1;2c"
                 "a"),
            (std::vector<uint16_t>{0x1E61}));
  // F3h alone is Alt-S in the table above, 73h with the top bit set. C3h is likewise 43h with that
  // bit, but here it begins a two-byte letter and must not give an Alt key.
  EXPECT_EQ(Keys("\xc3\xa9"), (std::vector<uint16_t>{}));
}
