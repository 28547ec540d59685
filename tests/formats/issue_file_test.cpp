// The issue file: what is written is read back whole, and every fault of a damaged, foreign, cut
// or too-new file is named.
#include "formats/issue_file/issue_file.h"

#include <gtest/gtest.h>

#include <functional>

#include "formats/issue_file/crc32.h"
#include "formats/issue_file/issue_content.h"
#include "tests/support/issue_sample.h"

using namespace formats;

namespace {

// Starting point for the damage tests: a complete, valid file built from the shared sample. The
// function returns a value, so a failed write is recorded with EXPECT and the caller goes on with
// whatever was written.
std::vector<uint8_t> SampleBytes() {
  std::vector<uint8_t> out;
  std::string error;
  EXPECT_TRUE(WriteIssue(SampleIssue(), out, error)) << error;
  return out;
}

// Overwrites four bytes in place, low byte first, without growing the vector, so at + 4 must not
// pass its end. The value 17u << 20, which is 0x01100000, goes in as 00 00 10 01.
void PutU32At(std::vector<uint8_t>& b, std::size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}
uint32_t U32At(const std::vector<uint8_t>& b, std::size_t at) {
  // The top byte is widened before its shift: a uint8_t is promoted to a signed int, and a byte of
  // 0x80 or more moved up by 24 would not fit in one.
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}

// The table entry of `tag` in written bytes.
std::size_t EntryOf(const std::vector<uint8_t>& b, const std::string& tag) {
  // A match is the one way out of this loop, so the tag must be in the table. The index returned
  // is the entry's start: the tag is at +0, the offset at +4, the size at +8 and the checksum at
  // +12.
  for (std::size_t at = kIssueHeaderBytes;; at += kIssueTableEntryBytes)
    if (std::string(b.begin() + at, b.begin() + at + 4) == tag) return at;
}

// Replaces a section's bytes and fixes the table, so the checksum passes and the content is
// what is judged.
std::vector<uint8_t> WithSection(const std::string& tag, std::vector<uint8_t> bytes) {
  // The sample is encoded first and the section swapped afterwards, so the encoder never judges
  // the bad bytes. WriteIssueFile then lays out the table for the new length. A tag that is not in
  // the file would leave the sample unchanged.
  IssueFile file;
  std::string error;
  EncodeIssue(SampleIssue(), file, error);
  for (IssueSection& s : file.sections)
    if (s.tag == tag) s.bytes = std::move(bytes);
  std::vector<uint8_t> out;
  WriteIssueFile(file, out, error);
  return out;
}

const std::vector<uint8_t>& SampleSection(const std::string& tag) {
  // Encoded once, on the first call, and kept for the rest of the run, so the returned reference
  // stays valid. All callers share these bytes, so a test must copy them before it changes them.
  // The tag has to be one the sample holds.
  static IssueFile file = [] {
    IssueFile f;
    std::string error;
    EncodeIssue(SampleIssue(), f, error);
    return f;
  }();
  return file.find(tag)->bytes;
}

}  // namespace

TEST(Crc32, AgreesWithZlib) {
  const std::string text = "123456789";
  // 0xCBF43926 is the published check value of the common CRC-32 for these nine digits. A null
  // pointer is fine with a length of zero, and the checksum of nothing is 0.
  EXPECT_EQ(Crc32(reinterpret_cast<const uint8_t*>(text.data()), text.size()), 0xCBF43926u);
  EXPECT_EQ(Crc32(nullptr, 0), 0u);
  // In pieces as at once.
  uint32_t crc = Crc32(reinterpret_cast<const uint8_t*>(text.data()), 4);
  // The checksum of the first four bytes goes in as the third argument, and the remaining five
  // continue it to the same result as all nine at once.
  EXPECT_EQ(Crc32(reinterpret_cast<const uint8_t*>(text.data()) + 4, 5, crc), 0xCBF43926u);
}

TEST(IssueFile, BeginsWithTheFixedPrefix) {
  std::vector<uint8_t> b = SampleBytes();
  ASSERT_GT(b.size(), kIssueHeaderBytes);
  // The magic is twelve bytes: ten characters, 0x1A and a zero. The length 11 is given explicitly
  // and the zero added as a character, because a plain C string would end before it.
  EXPECT_EQ(std::string(b.begin(), b.begin() + 12), std::string("VELK-ISSUE\x1A", 11) + '\0');
  EXPECT_EQ(b[12] | b[13] << 8, 1);   // version
  EXPECT_EQ(b[14] | b[15] << 8, 9);   // sections
  EXPECT_EQ(U32At(b, 16), b.size());  // the whole file's size
  // DATA is the last section and ends exactly where the file does. Cases further down rely on this
  // when they change the file's last byte to damage DATA.
  std::size_t data = EntryOf(b, "DATA");
  uint32_t offset = U32At(b, data + 4), size = U32At(b, data + 8);
  EXPECT_EQ(offset + size, b.size());
  // The checksum in the table covers the section's own bytes and not the header or the table,
  // which is why damage there has to be caught by separate checks.
  EXPECT_EQ(U32At(b, data + 12), Crc32(b.data() + offset, size));
  EXPECT_TRUE(HasIssueMagic(b.data(), b.size()));
  // Eleven bytes are one short of the whole magic, so they do not count as a match even though
  // each of them is right.
  EXPECT_FALSE(HasIssueMagic(b.data(), 11));
}

TEST(IssueFile, ReadsBackWhatIsWritten) {
  std::vector<uint8_t> b = SampleBytes();
  IssueContent back;
  std::string error;
  ASSERT_TRUE(ReadIssue(b.data(), b.size(), back, error)) << error;
  IssueContent sample = SampleIssue();
  EXPECT_EQ(back.meta.name, "Sample");
  EXPECT_EQ(back.meta.dataFile, "SAMPLE.DAT");
  EXPECT_EQ(back.meta.description, sample.meta.description);
  EXPECT_EQ(back.icon, sample.icon);
  EXPECT_EQ(back.helpScreen, sample.helpScreen);
  EXPECT_EQ(back.requestScreen, sample.requestScreen);
  // The sizes are asserted before anything is indexed, so a list that came back too short stops
  // the test instead of being read past its end.
  ASSERT_EQ(back.tallScreens.size(), 1u);
  EXPECT_EQ(back.tallScreens[0].rows, 30);
  // With 30 rows and a screen of 25, position 5 is the last that still fills the screen: 30 - 25 =
  // 5.
  EXPECT_EQ(back.tallScreens[0].lastPosition, 5);
  EXPECT_EQ(back.tallScreens[0].image, sample.tallScreens[0].image);
  ASSERT_EQ(back.menus.size(), 5u);
  for (std::size_t s = 0; s < 5; ++s) {
    ASSERT_EQ(back.menus[s].entries.size(), sample.menus[s].entries.size());
    EXPECT_EQ(back.menus[s].tag, sample.menus[s].tag);
    for (std::size_t e = 0; e < back.menus[s].entries.size(); ++e) {
      const MenuEntry &got = back.menus[s].entries[e], &want = sample.menus[s].entries[e];
      EXPECT_EQ(got.tag, want.tag);
      EXPECT_EQ(got.title, want.title);
      EXPECT_EQ(got.action, want.action);
      EXPECT_EQ(got.article.segment, want.article.segment);
      EXPECT_EQ(got.article.location, want.article.location);
    }
  }
  // This entry opens the sample's tall screen. The limit and writer tests below depend on it: one
  // takes the tall screen away, the other points the entry at a screen that does not exist.
  EXPECT_EQ(back.menus[3].entries[3].action, EntryAction::Tall);
  EXPECT_EQ(back.menus[0].entries[0].screen, EntryScreen::Contact);
  EXPECT_EQ(back.song, sample.song);
  EXPECT_EQ(back.scrambleKey, "Ab3!Ab3!");
  EXPECT_EQ(back.buildSwitch, "/BUILD");
  EXPECT_EQ(back.companionSizes, sample.companionSizes);
  ASSERT_EQ(back.members.size(), 9u);
  EXPECT_EQ(back.members[8].name, "font8.exe");
  EXPECT_EQ(back.members[8].crc, 8u * 77);
  EXPECT_EQ(back.dataFile, sample.dataFile);
}

TEST(IssueFile, NamesEveryFaultOfItsBytes) {
  struct Case {
    const char* what;
    // Changes a valid file in place. Header fields are stored low byte first, so setting b[12] or
    // b[14] alone is enough to change the version or the section count.
    std::function<void(std::vector<uint8_t>&)> damage;
    // A part of the expected message, which pins down which check speaks first when several could.
    // A claimed total of 17 MB is also more than the file holds, yet the 16 MB limit must be named
    // and not a cut.
    const char* says;
  };
  const std::vector<Case> cases = {
      {"an empty file", [](auto& b) { b.clear(); }, "cut short"},
      {"half the magic", [](auto& b) { b.resize(6); }, "cut short"},
      {"only the magic", [](auto& b) { b.resize(12); }, "cut short"},
      {"a GIF",
       [](auto& b) {
         // Six bytes, as many as in the half magic above, but with another answer: a short file
         // that agrees with the magic so far is cut short, while one that differs is foreign.
         b.assign({'G', 'I', 'F', '8', '9', 'a'});
       },
       "not a Velk issue file"},
      {"a data file", [](auto& b) { b.assign(200, 0x5C); }, "not a Velk issue file"},
      {"a newer version", [](auto& b) { b[12] = 2; }, "newer Velk"},
      {"version 0", [](auto& b) { b[12] = 0; }, "format version is 0"},
      {"the last byte gone", [](auto& b) { b.pop_back(); }, "cut short"},
      {"half of it gone", [](auto& b) { b.resize(b.size() / 2); }, "cut short"},
      {"a byte too many", [](auto& b) { b.push_back(0); }, "follow its end"},
      {"a total past 16 MB", [](auto& b) { PutU32At(b, 16, 17u << 20); }, "16 MB"},
      {"no sections", [](auto& b) { b[14] = 0; }, "claims 0 sections"},
      {"too many sections", [](auto& b) { b[14] = 200; }, "claims 200 sections"},
      {"a table past the end",
       [](auto& b) {
         // The file keeps its header and eight bytes of the table. The total at offset 16 is set
         // to the new size, because otherwise the file would be reported as cut short before the
         // table is looked at.
         b.resize(kIssueHeaderBytes + 8);
         PutU32At(b, 16, static_cast<uint32_t>(b.size()));
       },
       "section table runs past"},
      {"a tag of small letters", [](auto& b) { b[kIssueHeaderBytes] = 'm'; }, "no tag"},
      {"a tag twice",
       [](auto& b) {
         // Copies just the four tag bytes of the first entry over those of the second, leaving the
         // second's offset, size and checksum as they were.
         std::copy(b.begin() + kIssueHeaderBytes, b.begin() + kIssueHeaderBytes + 4,
                   b.begin() + kIssueHeaderBytes + kIssueTableEntryBytes);
       },
       "there twice"},
      {"an offset moved",
       [](auto& b) {
         // Moved by one byte, SONG still ends inside the file, since DATA lies behind it. Being
         // within the file is therefore not enough: a section must start at its expected place. In
         // the next case the size is so large that offset plus size wraps in 32 bits: 0x1000 +
         // 0xFFFFFFF0 gives 0xFF0.
         std::size_t e = EntryOf(b, "SONG");
         PutU32At(b, e + 4, U32At(b, e + 4) + 1);
       },
       "outside its place"},
      {"a size past the end", [](auto& b) { PutU32At(b, EntryOf(b, "DATA") + 8, 0xFFFFFFF0u); },
       "outside its place"},
      {"a size short of the end",
       [](auto& b) {
         // One byte less keeps DATA inside the file, so its place passes, and the checksum over
         // the shortened range is what gives the fault away.
         std::size_t e = EntryOf(b, "DATA");
         PutU32At(b, e + 8, U32At(b, e + 8) - 1);
       },
       "does not match its checksum"},
      {"a flipped byte in DATA", [](auto& b) { b.back() ^= 1; }, "section DATA does not match"},
      {"a flipped checksum", [](auto& b) { b[EntryOf(b, "MENU") + 12] ^= 0x80; },
       "section MENU does not match"},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> b = SampleBytes();
    c.damage(b);
    IssueContent content;
    std::string error;
    EXPECT_FALSE(ReadIssue(b.data(), b.size(), content, error)) << c.what;
    EXPECT_NE(error.find(c.says), std::string::npos) << c.what << ": " << error;
    // The form of the message is part of the contract: a single line, with a colon between the
    // fault and the advice.
    EXPECT_EQ(error.find('\n'), std::string::npos) << c.what << ": one line";
    EXPECT_NE(error.find(':'), std::string::npos) << c.what << ": says what to do: " << error;
  }
}

TEST(IssueFile, HoldsItsContentToItsLimits) {
  auto menuWith = [](std::function<void(std::vector<uint8_t>&)> change) {
    // A copy, since SampleSection hands out shared bytes and a change made in place would carry
    // over into the cases that follow.
    std::vector<uint8_t> m = SampleSection("MENU");
    change(m);
    return m;
  };
  // Three numbers, low byte first: one screen, 40 rows, last position 15. The rows follow from
  // byte 6. Position 15 is the highest allowed, as 40 - 25 = 15, so the 16 set below is just
  // outside.
  std::vector<uint8_t> tallOf40Rows = {1, 0, 40, 0, 15, 0};
  tallOf40Rows.resize(6 + 40 * kTallRowBytes, 0x20);
  // Exactly one screenful, with the right amount of row data, so the row count itself is what gets
  // refused: a tall screen must be taller than 25 rows.
  std::vector<uint8_t> tallOf25Rows = {1, 0, 25, 0, 0, 0};
  tallOf25Rows.resize(6 + 25 * kTallRowBytes);
  std::vector<uint8_t> lastPageOutside = tallOf40Rows;
  lastPageOutside[4] = 16;
  struct Case {
    const char* what;
    const char* tag;
    std::vector<uint8_t> bytes;
    const char* says;  // nullptr: read
  };
  // The long index in the MENU cases finds the first section's entry count by stepping over two
  // strings, each led by its length. With lengths of 4 and 10 it would be 2 + 4 + 1 + 10 = 17. A
  // TALL section without screens is sound by itself, so the fault is reported against MENU, whose
  // entry points into it.
  const std::vector<Case> cases = {
      {"a tall screen of 40 rows", "TALL", tallOf40Rows, nullptr},
      {"a tall screen of 25 rows", "TALL", tallOf25Rows, "TALL"},
      {"a last page outside the piece", "TALL", lastPageOutside, "TALL"},
      {"a tall screen cut short", "TALL", {1, 0, 40, 0, 0, 0, 1, 2}, "TALL"},
      {"a count past the limit", "TALL", {41, 0}, "TALL"},
      {"no tall screens while an entry opens one", "TALL", {0, 0}, "MENU"},
      {"four sections", "MENU", menuWith([](auto& m) { m[0] = 4; }), "five sections"},
      {"a menu cut short", "MENU", menuWith([](auto& m) { m.resize(m.size() - 3); }), "MENU"},
      {"a menu with more after it", "MENU", menuWith([](auto& m) { m.push_back(0); }), "MENU"},
      {"a section of no entries", "MENU",
       menuWith([](auto& m) { m[2 + m[1] + 1 + m[2 + m[1]]] = 0; }), "0 entries"},
      {"a section of nine entries", "MENU",
       menuWith([](auto& m) { m[2 + m[1] + 1 + m[2 + m[1]]] = 9; }), "9 entries"},
      {"a tag with a control character", "MENU", menuWith([](auto& m) { m[2] = 7; }), "ASCII"},
      {"a screen of the wrong size", "SCRN", std::vector<uint8_t>(100), "SCRN"},
      {"a key of 7", "KEYS", {7, 'a', 'b', 'c', 'd', 'e', 'f', 'g', 1, '/'}, "KEYS"},
      {"a switch in small letters",
       "KEYS",
       {8, 'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 2, '/', 'b'},
       "KEYS"},
      {"six companion sizes", "CHCK", {6}, "CHCK"},
      {"a META without a data file name", "META", {'n', 'a', 'm', 'e', '=', 'X', '\n'}, "META"},
      {"a META with a path for the data file",
       "META",
       {'d', 'a', 't', 'a', 'f', 'i', 'l', 'e', '=', '.', '.', '/', 'X'},
       "META"},
      {"a META line without =", "META", {'n', 'a', 'm', 'e', '\n'}, "META"},
      {"an icon that is no PNG", "ICON", {'G', 'I', 'F', '8', '9', 'a', 0, 0, 0}, "ICON"},
      {"an empty song", "SONG", {}, "SONG"},
      {"an empty data file", "DATA", {}, "DATA"},
  };
  for (const Case& c : cases) {
    // The table is made anew for the replaced bytes, so a refusal here comes from the section's
    // content and not from its checksum or place.
    std::vector<uint8_t> b = WithSection(c.tag, c.bytes);
    IssueContent content;
    std::string error;
    bool read = ReadIssue(b.data(), b.size(), content, error);
    if (!c.says) {
      EXPECT_TRUE(read) << c.what << ": " << error;
      continue;
    }
    EXPECT_FALSE(read) << c.what;
    EXPECT_NE(error.find(c.says), std::string::npos) << c.what << ": " << error;
  }
}

TEST(IssueFile, MissesNoSectionAndSkipsUnknownOnes) {
  for (const char* tag : {"META", "ICON", "SCRN", "TALL", "MENU", "SONG", "KEYS", "CHCK", "DATA"}) {
    IssueFile file;
    std::string error;
    ASSERT_TRUE(EncodeIssue(SampleIssue(), file, error));
    std::erase_if(file.sections, [tag](const IssueSection& s) { return s.tag == tag; });
    // The stranger takes the removed section's place in the count, which stays at nine. The reader
    // must therefore notice the missing tag itself, not a number that is too low.
    file.sections.push_back({"XTRA", {1, 2, 3}});
    std::vector<uint8_t> b;
    ASSERT_TRUE(WriteIssueFile(file, b, error));
    IssueContent content;
    EXPECT_FALSE(ReadIssue(b.data(), b.size(), content, error)) << tag;
    EXPECT_NE(error.find(std::string("no section ") + tag), std::string::npos) << error;
  }
  IssueFile file;
  std::string error;
  ASSERT_TRUE(EncodeIssue(SampleIssue(), file, error));
  // Put in second place, the unknown section pushes the later ones back by its three bytes and
  // raises the count to ten. The reader must step over it and still find the known sections.
  file.sections.insert(file.sections.begin() + 1, {"XTRA", {1, 2, 3}});
  std::vector<uint8_t> b;
  ASSERT_TRUE(WriteIssueFile(file, b, error));
  IssueContent content;
  EXPECT_TRUE(ReadIssue(b.data(), b.size(), content, error)) << error;
}

TEST(IssueFile, WriterRefusesWhatTheReaderWould) {
  struct Case {
    const char* what;
    // Makes one thing wrong in a fresh, valid sample, so that a refusal can be put down to that
    // change.
    std::function<void(IssueContent&)> change;
  };
  // The sample has one tall screen, number 0, so an entry asking for number 1 is one past the end.
  // A data file of kMaxIssueFileBytes fills the whole allowance alone, and the header, table and
  // other sections take the total over it.
  const std::vector<Case> cases = {
      {"a data file name with a path", [](auto& c) { c.meta.dataFile = "A/B.DAT"; }},
      {"a name of two lines", [](auto& c) { c.meta.name = "A\nB"; }},
      {"a short screen", [](auto& c) { c.helpScreen.pop_back(); }},
      {"four sections", [](auto& c) { c.menus.pop_back(); }},
      {"nine entries", [](auto& c) { c.menus[1].entries.resize(9, c.menus[1].entries[0]); }},
      {"a tall screen that is not there", [](auto& c) { c.menus[3].entries[3].tall = 1; }},
      {"a tall screen of 25 rows",
       [](auto& c) {
         // The image holds the full 25 * 160 = 4000 bytes, so it is not its size but the row count
         // that is at fault.
         c.tallScreens[0] = {25, 0, std::vector<uint8_t>(25 * 160)};
       }},
      {"a key of 9", [](auto& c) { c.scrambleKey = "123456789"; }},
      {"no picture", [](auto& c) { c.icon.clear(); }},
      {"no song", [](auto& c) { c.song.clear(); }},
      {"a data file past 16 MB", [](auto& c) { c.dataFile.resize(kMaxIssueFileBytes); }},
  };
  for (const Case& c : cases) {
    IssueContent content = SampleIssue();
    c.change(content);
    std::vector<uint8_t> out;
    std::string error;
    EXPECT_FALSE(WriteIssue(content, out, error)) << c.what;
    // Any message will do here. The wording is checked on the reader's side.
    EXPECT_FALSE(error.empty()) << c.what;
  }
}

TEST(IssueFile, DosFileNames) {
  struct Case {
    const char* name;
    bool dos;
  };
  // The accepted form is one to eight characters, then optionally a dot and one to three more,
  // without small letters. ABCDEFGH.ABC is the longest that fits; one more character on either
  // side fails, and so does a dot with nothing before or after it.
  for (const Case& c : std::vector<Case>{{"VELK-TWO.DAT", true},
                                         {"A", true},
                                         {"ABCDEFGH.ABC", true},
                                         {"ABCDEFGHI.DAT", false},
                                         {"A.ABCD", false},
                                         {"a.dat", false},
                                         {"A.", false},
                                         {".DAT", false},
                                         {"A.B.C", false},
                                         {"", false},
                                         {"../X", false}})
    EXPECT_EQ(IsDosFileName(c.name), c.dos) << c.name;
}
