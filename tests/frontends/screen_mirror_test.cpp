/*
 * Builds synthetic text pages and checks how they are turned into a view and then into a text
 * message. The helpers fill a page cell by cell, and one of them layers art, a framed list, a
 * title and a cursor position to imitate a menu. One test feeds such pages to the stateless
 * classification and compares kind, entry, title and rows. The other keeps a single mirror across
 * successive updates, so its steps depend on their order: each result is relative to the page
 * given before.
 */
#include "frontends/web/screen_mirror.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
using frontends::MirrorView;
using Kind = MirrorView::Kind;

// A text page from rows of code page 437 (rows not given stay blank), all in `attr`.
pc::TextVideo Page(const std::vector<std::string>& rows, uint8_t attr = 0x07) {
  pc::TextVideo v;
  v.clear();
  for (size_t r = 0; r < rows.size(); ++r)
    for (size_t c = 0; c < rows[r].size() && c < pc::kColumns; ++c) {
      // The cast keeps codes above 0x7F as bytes where char is signed: \x82 is stored as 0x82,
      // which the article case expects back as UTF-8 C3 A9.
      v.charAt(static_cast<int>(c), static_cast<int>(r)) = static_cast<uint8_t>(rows[r][c]);
      v.attrAt(static_cast<int>(c), static_cast<int>(r)) = attr;
    }
  return v;
}

// Does no clipping, unlike Page, so the caller must keep the whole text inside the screen.
void Put(pc::TextVideo& v, int col, int row, const std::string& text, uint8_t attr) {
  for (size_t i = 0; i < text.size(); ++i) {
    v.charAt(col + static_cast<int>(i), row) = static_cast<uint8_t>(text[i]);
    v.attrAt(col + static_cast<int>(i), row) = attr;
  }
}

// A status screen: art down the left, a framed list of tags at the menu column, `highlight`
// drawn again in white with the cursor after it, and `title` on the bottom row.
pc::TextVideo Menu(const std::vector<std::string>& tags, int highlight, const std::string& title) {
  // `highlight` must be a valid index into `tags`, since it is also used to find the cursor
  // column. Tags start at row 12 and the title takes row 24, so at most 12 fit without overlap.
  pc::TextVideo v = Page({});
  for (int r = 0; r < 24; ++r) Put(v, 2, r, "\xDB\xDB\xB1\xB0\xDC\xDF", 0x09);
  for (size_t i = 0; i < tags.size(); ++i) {
    int row = 12 + static_cast<int>(i);
    Put(v, 50, row, "\xB3", 0x08);
    Put(v, frontends::kMenuColumn, row, tags[i], i == static_cast<size_t>(highlight) ? 0x0F : 0x08);
    Put(v, 73, row, "\xB3", 0x08);
  }
  Put(v, 26, 24, ".: " + title + " :.", 0x0B);
  v.cursorRow = 12 + highlight;
  // The column just past the highlighted tag: "Notes" puts it at kMenuColumn + 5.
  v.cursorColumn = frontends::kMenuColumn + static_cast<int>(tags[highlight].size());
  return v;
}

TEST(ScreenMirror, TellsTheKindOfScreenAndWhatItSays) {
  struct Case {
    const char* what;
    pc::TextVideo video;
    Kind kind;
    std::string entry, title;
    std::vector<std::string> rows;
  };
  // Text stays in the page while the mode says graphics; the expected rows are empty, so the mode
  // must win over the leftover words.
  pc::TextVideo picture = Page({"left over text"});
  picture.mode = pc::kModeVesa101;
  pc::TextVideo noCursor = Menu({"-> Introduction", "-> Interviews"}, 1, "Talks");
  noCursor.cursorColumn = 0;  // a menu leaves the cursor after the highlight; this is art
  // The art case has 23 block characters against the three letters of "koi". Menu cases expect the
  // "-> " and ".: :." decoration gone, while the cursorless page keeps both.
  const Case cases[] = {
      {"a picture", picture, Kind::Picture, "", "", {}},
      {"an article: the frame and its scroll bar trimmed, accents in Unicode",
       Page({"\xC9\xCD\xCD title: Caf\x82 \xCD\xBB", "\xB3 He said: \"hi\".   \x1E \xB3",
             "\xB3                 \xB2 \xB3", "\xB3 ok \xB3"}),
       Kind::Text,
       "",
       "",
       {"title: Caf\xC3\xA9", "He said: \"hi\".", "ok"}},
      {"art: mostly blocks, its few words kept",
       Page({"\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB",
             "\xB0\xB1\xB2 koi \xB2\xB1\xB0\xB0\xB0\xB0\xB0\xB0"}),
       Kind::Art,
       "",
       "",
       {"koi"}},
      {"the main menu's first entry",
       Menu({"-> Introduction", "-> Interviews", "-> Top Ansiz"}, 0, "The Velk Mag. Notes"),
       Kind::Menu,
       "Introduction",
       "The Velk Mag. Notes",
       {"Introduction", "Interviews", "Top Ansiz"}},
      {"a sub-menu's last entry",
       Menu({"Marrow", "Nitrate"}, 1, "Interview with Nitrate"),
       Kind::Menu,
       "Nitrate",
       "Interview with Nitrate",
       {"Marrow", "Nitrate"}},
      {"a menu of one entry",
       Menu({"Notes"}, 0, "The notes"),
       Kind::Menu,
       "Notes",
       "The notes",
       {"Notes"}},
      {"the cursor elsewhere",
       noCursor,
       Kind::Art,
       "",
       "",
       {"-> Introduction", "-> Interviews", ".: Talks :."}},
  };
  for (const auto& c : cases) {
    MirrorView view = frontends::ViewOfScreen(c.video);
    EXPECT_EQ(view.kind, c.kind) << c.what;
    EXPECT_EQ(view.entry, c.entry) << c.what;
    EXPECT_EQ(view.title, c.title) << c.what;
    EXPECT_EQ(view.rows, c.rows) << c.what;
  }
}

TEST(ScreenMirror, GivesTheViewOnlyWhenItChanged) {
  frontends::ScreenMirror mirror;
  pc::TextVideo v = Menu({"-> Introduction", "-> Interviews"}, 0, "Notes");
  std::string text;
  ASSERT_TRUE(mirror.update(v, text));
  // The message is the kind's letter, the entry, the title and then the rows, separated by
  // newlines.
  EXPECT_EQ(text, "M\nIntroduction\nNotes\nIntroduction\nInterviews");
  text.clear();
  EXPECT_FALSE(mirror.update(v, text));
  // Cleared beforehand, so this shows that an unchanged view writes nothing to the output.
  EXPECT_EQ(text, "");
  // The same words in another colour off the list: the view is the same, nothing to tell.
  v.attrAt(2, 0) = 0x0C;
  EXPECT_FALSE(mirror.update(v, text));
  // The highlight moves on.
  v = Menu({"-> Introduction", "-> Interviews"}, 1, "Talks");
  ASSERT_TRUE(mirror.update(v, text));
  EXPECT_EQ(text, "M\nInterviews\nTalks\nIntroduction\nInterviews");
  v.mode = pc::kModeVesa101;
  ASSERT_TRUE(mirror.update(v, text));
  // `text` still held the menu message, so update replaces it instead of appending. Entry and
  // title are empty and no rows follow.
  EXPECT_EQ(text, "P\n\n");
}
}  // namespace
