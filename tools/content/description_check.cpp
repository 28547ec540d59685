// The description against the program's frame: the sections and entries it has, what each entry
// opens, and the texts against the places they are drawn in.
#include <map>
#include <set>

#include "tools/content/issue_description.h"
#include "tools/content/text_rules.h"

namespace content {

namespace {

bool IsScreenAction(const std::string& name) {
  for (const char* a : ScreenActions())
    if (name == a) return true;
  return false;
}

std::string ScreenChoices() {
  return "notes, members, contact, greetings, request, or a tall screen (opens NAME rows N)";
}

// Holds one pass over one description. The names in segments_ and talls_ gather across all
// sections, so a second run() on the same object would report each segment as a duplicate of
// itself.
class Checker {
 public:
  Checker(const Description& d, Faults& faults) : d_(d), faults_(faults) {}

  void error(int line, const std::string& what) { faults_.push_back({d_.file, line, what, false}); }
  void warning(int line, const std::string& what) {
    faults_.push_back({d_.file, line, what, true});
  }

  // A text that must be there, plain, and within `columns`.
  void text(const Text& t, const char* name, int owner, size_t columns, const char* frame) {
    // A missing text has no line of its own, so its fault goes to the owner's line. Missing and
    // non-ASCII texts return early, because the length rules count one byte as one screen cell,
    // which holds for plain ASCII only.
    if (!t.given()) {
      error(owner, std::string("this needs its ") + name + " (" + name + " \"...\")");
      return;
    }
    if (!PlainAscii(t.value)) {
      error(t.line, std::string("the ") + name +
                        " holds a character outside plain ASCII: the screen shows code page 437, "
                        "so write it with the letters a-z, digits and punctuation only");
      return;
    }
    if (t.value.empty()) error(t.line, std::string("the ") + name + " is empty: write it");
    // The general limit is tested first and the place's own limit second, so a text gets one
    // length fault at most. The subtraction is unsigned and cannot wrap, as it runs only when the
    // size is above `columns`.
    if (t.value.size() > MaxText)
      error(t.line, std::string("the ") + name + " has " + std::to_string(t.value.size()) +
                        " characters; a text holds at most 255");
    else if (t.value.size() > columns)
      error(t.line, std::string("the ") + name + " has " + std::to_string(t.value.size()) +
                        " characters and " + frame + " holds " + std::to_string(columns) +
                        ": cut " + std::to_string(t.value.size() - columns));
  }

  void menuTexts(const Text& tag, const Text& title, int owner) {
    text(tag, "tag", owner, TagColumns, "the menu list at column 56");
    // rfind with position 0 looks at the start only, so "-> News" passes and "News -> " does not.
    if (tag.given() && tag.value.rfind("-> ", 0) != 0)
      error(tag.line, "a tag begins with \"-> \": write \"-> " + tag.value + "\"");
    text(title, "title", owner, TitleColumns, "row 25, between the \".: \" and \":.\" frame,");
    // The empty test must come first, since back() on an empty string is undefined.
    if (title.given() && (title.value.empty() || title.value.back() != ' '))
      error(title.line,
            "a title ends with a space, which keeps it off the closing \":.\": write \"" +
                title.value + " \"");
  }

  // Checks a field of an article's header, where running over the row is only a warning: the text
  // still shows, wrapped onto the next row. `column` and `row` are where the field starts on the
  // screen and serve the message alone.
  void headerField(const Text& t, const char* name, int owner, size_t columns, int column,
                   int row) {
    if (!t.given()) {
      error(owner, std::string("an article entry needs its ") + name + " (" + name + " \"...\")");
      return;
    }
    // With MaxText as the column limit, the second length branch of text() can never be reached,
    // so the frame's name may stay empty.
    text(t, name, owner, MaxText, "");
    // text() does not tell its caller whether it found a fault, so the ASCII test is repeated here
    // to keep the count of characters true.
    if (t.value.size() > columns && PlainAscii(t.value))
      warning(t.line, std::string("the ") + name + " has " + std::to_string(t.value.size()) +
                          " characters: from column " + std::to_string(column) + " it runs past " +
                          "column 80 and goes on at the start of row " + std::to_string(row + 1) +
                          " of the header; cut it to " + std::to_string(columns) +
                          " to keep it on its row");
  }

  void segment(const Entry& e, std::set<std::string>& names) {
    const std::string& s = e.opens.value;
    // The empty test comes before s[0] is looked at. A dot is allowed inside a name but not in
    // front: "part.1" passes and ".part" is refused.
    if (s.empty() || s.size() > MaxText || s[0] == '.' ||
        s.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789._-") !=
            std::string::npos) {
      error(e.opens.line, "'" + s +
                              "' cannot name a data segment: use letters, digits, '.', '_' and "
                              "'-' (the article's file in articles/ has this name)");
      return;
    }
    // insert() reports false in `second` when the name is already there. Names refused above never
    // get into the set, so they cannot cause a second fault here.
    if (!names.insert(s).second)
      error(e.opens.line, "the segment " + s +
                              " is opened by another entry too: each article has a segment of its "
                              "own");
  }

  // Checks one entry by the kind of section it stands in. An entry in an article section names a
  // data segment and needs the header fields; elsewhere it names a fixed screen or a tall one and
  // must not have them.
  void entry(const SectionShape& shape, const Entry& e, std::set<std::string>& segments) {
    menuTexts(e.tag, e.title, e.line);
    if (!e.opens.given()) {
      error(e.line, shape.articles
                        ? "this entry needs 'opens SEGMENT', the article it opens"
                        : "this entry needs 'opens' with what it shows: " + ScreenChoices());
      return;
    }
    if (shape.articles) {
      segment(e, segments);
      headerField(e.heading, "heading", e.line, HeadingColumns, 51, 4);
      headerField(e.author, "author", e.line, AuthorColumns, 52, 5);
      headerField(e.location, "location", e.line, LocationColumns, 54, 6);
      if (e.rows || e.shown) error(e.opens.line, "an article has no rows: drop 'rows' and 'shown'");
      return;
    }
    for (const Text* t : {&e.heading, &e.author, &e.location})
      if (t->given()) error(t->line, "only an article's entry has a header: drop this line");
    const std::string& name = e.opens.value;
    // The fixed screens are settled before the tall ones, so 'opens notes rows 40' is told to drop
    // its rows and never reaches tallScreen() as a tall screen called notes.
    if (IsScreenAction(name)) {
      if (e.rows || e.shown)
        error(e.opens.line, name + " is one 80x25 screen: drop 'rows' and 'shown'");
      return;
    }
    if (!OpensTallScreen(e)) {
      error(e.opens.line, "the " + std::string(shape.name) + " show screens, and '" + name +
                              "' is none of them: " + ScreenChoices() +
                              " (a tall screen says its rows: 'opens " + name + " rows N')");
      return;
    }
    tallScreen(e);
  }

  // A tall screen's art is screens/NAME.ans (or .bin); the same piece opened twice is the same
  // piece, at the same rows.
  void tallScreen(const Entry& e) {
    // The fixed screens an entry may open were taken out by entry(), so of the stored names only
    // intro, closing, status, help and article_header can still match here. A tall screen of such
    // a name would claim the same art file, screens/NAME.
    const std::string& name = e.opens.value;
    bool stored = false;
    for (const char* s : StoredScreens()) stored = stored || name == s;
    if (stored) {
      error(e.opens.line, name +
                              " is one of the program's stored screens, shown in its place: "
                              "give the tall screen a name of its own, as tall1");
      return;
    }
    if (name.size() > 32 || name[0] == '-' ||
        name.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789_-") != std::string::npos) {
      error(e.opens.line, "'" + name +
                              "' cannot name a tall screen: use at most 32 lower-case letters, "
                              "digits, '_' and '-' (its art is screens/NAME.ans)");
      return;
    }
    // A `shown` of 0 means it was not given, and then there is nothing to compare. 'rows 60 shown
    // 50' passes, 'rows 50 shown 60' does not.
    if (e.shown && e.shown > e.rows)
      error(e.opens.line, "'shown' is at most the screen's " + std::to_string(e.rows) + " rows");
    // emplace() leaves an existing entry alone and returns it, so each later opening is compared
    // with the first one. With tall1 at 60 rows and later at 50, the fault goes to the later line
    // and names the earlier one.
    auto [first, added] = talls_.emplace(name, &e);
    const Entry& other = *first->second;
    if (!added && (other.rows != e.rows || other.shown != e.shown))
      error(e.opens.line, name + " is opened on line " + std::to_string(other.opens.line) +
                              " with other rows: give both entries the same 'rows' and 'shown'");
  }

  void section(const SectionShape& shape, const Section* s) {
    if (!s) {
      error(0, std::string("the section ") + shape.name +
                   " is missing: every issue has introduction, interviews, pack-reviews, "
                   "articles and top-art, in that order");
      return;
    }
    menuTexts(s->tag, s->title, s->line);
    size_t count = s->entries.size();
    if (count == 0)
      error(s->line, std::string("the ") + shape.name +
                         " has no entries: a section opens a menu of 1 to 8 (add 'entry' lines)");
    // The index is the first entry too many, and it exists because count is above the limit. With
    // a menu of 8 and 10 entries, the fault stands at the ninth and asks to drop 2.
    if (count > static_cast<size_t>(MaxMenuEntries))
      error(s->entries[MaxMenuEntries].line,
            std::string("the ") + shape.name + " has " + std::to_string(count) +
                " entries, and its menu shows 8, on rows 13 to 20: drop " +
                std::to_string(count - MaxMenuEntries) + ", from this one on");
    // The entries past the menu's limit are checked as well, so their faults come out in the same
    // run.
    for (const Entry& e : s->entries) entry(shape, e, segments_);
  }

  // Goes over the sections twice: first as they are written, for unknown, repeated and misplaced
  // names, then in the order of the shapes, for missing sections and for what each one holds.
  void run() {
    settings();
    const auto& shapes = SectionShapes();
    std::set<std::string> seen;
    // The lowest shape index that may still follow. After interviews (index 1) it is 2, so an
    // introduction (index 0) coming later is out of order. Skipping a section is no fault of
    // order; the second pass reports it as missing.
    size_t next = 0;
    for (const Section& s : d_.sections) {
      // An index one past the end stands for a name that no shape has.
      size_t at = shapes.size();
      for (size_t i = 0; i < shapes.size(); ++i)
        if (s.name == shapes[i].name) at = i;
      if (at == shapes.size()) {
        error(s.line, "there is no section '" + s.name +
                          "': the sections are introduction, interviews, pack-reviews, articles "
                          "and top-art");
      } else if (!seen.insert(s.name).second) {
        error(s.line, "the section " + s.name + " is given twice: keep one");
      } else if (at < next) {
        error(s.line, "the section " + s.name +
                          " stands out of order: the main menu lists "
                          "introduction, interviews, pack-reviews, articles, top-art");
      } else {
        next = at + 1;
      }
    }
    // Only the first section of a name has its contents checked, as a repeat was already reported
    // above. Sections with unknown names are not looked into.
    for (const SectionShape& shape : shapes) {
      const Section* found = nullptr;
      for (const Section& s : d_.sections)
        if (s.name == shape.name && !found) found = &s;
      section(shape, found);
    }
  }

 private:
  // The issue's own texts: UTF-8 for the reader's desktop and page, on one line.
  void issueText(const Text& t, const char* key, size_t most, bool needed) {
    // Checks a text meant for UTF-8 display, so plain ASCII is not asked for and `most` counts
    // bytes, not letters: an accented letter such as é takes two. An optional text may be missing
    // or empty without a fault.
    if (!t.given()) {
      if (needed)
        error(0, std::string("the issue's ") + key + " is missing: add " + key +
                     " \"...\" at the top (a reader's title bar and shelf show it)");
      return;
    }
    if (t.value.empty() && needed) error(t.line, std::string("the ") + key + " is empty: write it");
    if (!Utf8Line(t.value))
      error(t.line, std::string("the ") + key +
                        " is not UTF-8 text on one line: save the file as UTF-8, without tabs "
                        "or control characters");
    else if (t.value.size() > most)
      error(t.line, std::string("the ") + key + " has " + std::to_string(t.value.size()) +
                        " bytes; it holds at most " + std::to_string(most) + ": cut " +
                        std::to_string(t.value.size() - most));
  }

  void settings() {
    issueText(d_.name, "name", MaxText, true);
    issueText(d_.number, "number", MaxText, false);
    issueText(d_.date, "date", MaxText, false);
    issueText(d_.organisers, "organisers", MaxText, false);
    issueText(d_.about, "description", MaxSummary, false);
    const Text& key = d_.scrambleKey;
    if (!key.given())
      error(0, "the data file's key is missing: add scramble-key \"8CHARS!!\" at the top");
    else if (key.value.size() != 8 || !PlainAscii(key.value))
      error(key.line, "the scramble key has " + std::to_string(key.value.size()) +
                          " characters: it is exactly 8 of plain ASCII");
    const Text& sw = d_.buildSwitch;
    if (!sw.given()) {
      error(0, "the build mode's switch is missing: add build-switch \"/SWITCH\" at the top");
      return;
    }
    // A lower-case letter is reported only once the switch passes the other rules, so "/demo" gets
    // the advice on capitals while "/my demo" hears about the space first.
    bool lower = sw.value.find_first_of("abcdefghijklmnopqrstuvwxyz") != std::string::npos;
    if (sw.value.empty() || sw.value.size() > MaxText || !PlainAscii(sw.value) ||
        sw.value.find(' ') != std::string::npos || sw.value.find(';') != std::string::npos)
      error(sw.line,
            "the build switch is one word of 1 to 255 plain ASCII characters, without "
            "spaces or ';'");
    else if (lower)
      error(sw.line,
            "the build switch is compared upper-cased, so a lower-case letter never "
            "matches: write it in capitals");
  }

  const Description& d_;
  Faults& faults_;
  std::set<std::string> segments_;
  // The first entry to open each tall screen, by name. The pointers lead into d_, so the
  // description must stay unchanged while the checker runs.
  std::map<std::string, const Entry*> talls_;
};

}  // namespace

void CheckDescription(const Description& description, Faults& faults) {
  Checker(description, faults).run();
}

}  // namespace content
