// velk-art's article preview draws the pages the magazine's own viewer shows: the first two pages
// of the first article, cell for cell, against a headless run of the program.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "pc/cp437.h"
#include "tests/support/temp_dir.h"
#include "tools/art/art_reader.h"
#include "tools/art/preview.h"
#include "tools/content/issue_description.h"

namespace {

namespace fs = std::filesystem;

// The text and attributes of a page as the headless runner's snapshot writes them.
std::string SnapshotCells(const std::vector<uint8_t>& page) {
  // Both arrays grow in one walk over the page. The test searches for this string inside the
  // snapshot file, so every comma, space and bracket must match what the headless runner writes.
  std::string text = "\"text\": [", attr = "\"attr\": [";
  static const char hex[] = "0123456789abcdef";
  for (int row = 0; row < 25; ++row) {
    text += row ? ", \"" : "\"";
    attr += row ? ", \"" : "\"";
    for (int col = 0; col < 80; ++col) {
      // A cell is two bytes, the character and then its attribute, so a row takes 160 bytes: row
      // 2, column 3 starts at byte 326.
      size_t at = static_cast<size_t>(row * 160 + col * 2);
      std::string c = pc::Cp437ToUtf8(page[at]);
      // The snapshot is JSON, where a bare quote or backslash would not stand inside a string.
      if (c == "\"" || c == "\\") text += '\\';
      text += c;
      // Two hex digits for each attribute, high half first: 0x1f is written as "1f".
      attr += hex[page[at + 1] >> 4];
      attr += hex[page[at + 1] & 15];
    }
    text += '"';
    attr += '"';
  }
  return text + "], " + attr + "]";
}

}  // namespace

TEST(ArticlePreview, PagesAreTheViewersOwn) {
  const std::string content = VELK_CONTENT_DIR;
  content::Description d;
  content::Faults faults;
  ASSERT_TRUE(content::ReadDescription(content + "/issue.txt", d, faults));
  const content::Entry& e = d.sections.at(3).entries.at(0);  // the articles' first entry

  TempDir dir;
  const fs::path build = fs::path(VELK_BINARY).parent_path().parent_path();
  fs::copy_file(build / "issue" / "VELK-TWO.DAT", dir.file("VELK-TWO.DAT"));
  dir.write("walk.keys",
            "enter space down down down enter enter snap:page1 pgdn snap:page2 esc esc esc enter");
  // The program starts inside the temporary folder because the key file is named relative to it
  // and the snapshots are read back from there. The walk has to end the program itself, since
  // std::system waits for it.
  std::string command = "cd '" + dir.path() + "' && '" + VELK_BINARY +
                        "' --frontend=headless --keys=walk.keys >/dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0);

  art::Canvas header = art::ReadArtFile(content + "/screens/article_header.ans");
  std::vector<std::string> lines =
      art::ArticleLines(art::ReadBytes(content + "/articles/" + e.opens.value));
  std::vector<int> tops = art::ArticlePageTops(lines.size());
  // The loop below reads the first two tops, so a shorter list must stop the test here.
  ASSERT_GE(tops.size(), 2u);
  for (int page : {1, 2}) {
    SCOPED_TRACE(page);
    // Snapshots are numbered from 1 and the vector from 0, hence the minus one.
    std::vector<uint8_t> cells = art::ArticlePage(
        header, {e.heading.value, e.author.value, e.location.value}, lines, tops[page - 1]);
    std::string snapshot = dir.read("page" + std::to_string(page) + ".json");
    EXPECT_NE(snapshot.find(SnapshotCells(cells)), std::string::npos) << snapshot;
  }
}

TEST(ArticlePreview, PagesStepAsTheViewersPageKeys) {
  EXPECT_EQ(art::ArticlePageTops(0), std::vector<int>({1}));
  EXPECT_EQ(art::ArticlePageTops(14), std::vector<int>({1}));
  EXPECT_EQ(art::ArticlePageTops(15), std::vector<int>({1, 2}));
  EXPECT_EQ(art::ArticlePageTops(100), std::vector<int>({1, 15, 29, 43, 57, 71, 87}));
}
