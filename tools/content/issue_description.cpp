#include "tools/content/issue_description.h"

#include <fstream>
#include <iterator>
#include <set>
#include <sstream>

namespace content {

namespace {

struct Token {
  std::string text;
  bool quoted = false;
};

// Where the program draws the texts: tags at column 56 over the list's 15 columns; the title line
// centred on row 25, where a character in column 80 would scroll the screen; the header fields
// from columns 51, 52 and 54 of rows 4 to 6.
constexpr size_t TagColumns = 15;
constexpr size_t TitleColumns = 71;
constexpr size_t HeadingColumns = 30, AuthorColumns = 29, LocationColumns = 27;
constexpr size_t MaxText = 255;
constexpr int ScreenRows = 25, MaxTallRows = 400;

const char* const Keywords[] = {"scramble-key", "build-switch", "section", "entry",  "tag",
                                "title",        "opens",        "heading", "author", "location"};

class Reader {
 public:
  Reader(const std::string& file, Faults& faults) : file_(file), faults_(faults) {}

  void fault(int line, const std::string& what) { faults_.push_back({file_, line, what, false}); }

  // Splits a line into words and quoted texts; '#' outside quotes ends it.
  bool tokens(const std::string& line, int number, std::vector<Token>& out) {
    for (size_t i = 0; i < line.size();) {
      char c = line[i];
      if (c == ' ' || c == '\t' || c == '\r') {
        ++i;
      } else if (c == '#') {
        break;
      } else if (c == '"') {
        Token t{"", true};
        size_t j = i + 1;
        for (; j < line.size() && line[j] != '"'; ++j) {
          if (line[j] == '\\' && j + 1 < line.size() && (line[j + 1] == '"' || line[j + 1] == '\\'))
            ++j;
          t.text += line[j];
        }
        if (j >= line.size()) {
          fault(number, "a text opened with \" is not closed on its line: end it with \"");
          return false;
        }
        out.push_back(t);
        i = j + 1;
      } else {
        Token t;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' &&
               line[i] != '#')
          t.text += line[i++];
        out.push_back(t);
      }
    }
    return true;
  }

 private:
  std::string file_;
  Faults& faults_;
};

bool IsKeyword(const std::string& word) {
  for (const char* k : Keywords)
    if (word == k) return true;
  return false;
}

bool PlainAscii(const std::string& s) {
  for (unsigned char c : s)
    if (c < 0x20 || c > 0x7E) return false;
  return true;
}

bool Number(const std::string& s, int low, int high, int& value) {
  if (s.empty() || s.size() > 5 || s.find_first_not_of("0123456789") != std::string::npos)
    return false;
  value = std::stoi(s);
  return value >= low && value <= high;
}

// Sets a text once, from the single quoted value of the line.
void TakeText(Reader& r, const std::vector<Token>& t, int line, Text& into) {
  if (into.given()) {
    r.fault(line, "'" + t[0].text + "' is given twice here (first on line " +
                      std::to_string(into.line) + "): keep one");
    return;
  }
  if (t.size() != 2 || !t[1].quoted) {
    r.fault(line,
            "'" + t[0].text + "' takes one text in double quotes, as in " + t[0].text + " \"...\"");
    return;
  }
  into = {t[1].text, line};
}

void TakeOpens(Reader& r, const std::vector<Token>& t, int line, Entry& e) {
  if (e.opens.given()) {
    r.fault(line, "'opens' is given twice in this entry (first on line " +
                      std::to_string(e.opens.line) + "): keep one");
    return;
  }
  if (t.size() < 2 || t[1].quoted) {
    r.fault(line, "'opens' takes what the entry opens, a name without quotes");
    return;
  }
  e.opens = {t[1].text, line};
  for (size_t i = 2; i < t.size(); i += 2) {
    const std::string& key = t[i].text;
    int* into = key == "rows" ? &e.rows : key == "shown" ? &e.shown : nullptr;
    if (!into || t[i].quoted) {
      r.fault(line, "'" + key + "' is not a setting of 'opens': it takes 'rows N' and 'shown N'");
      return;
    }
    if (i + 1 >= t.size() || !Number(t[i + 1].text, ScreenRows + 1, MaxTallRows, *into)) {
      r.fault(line, "'" + key + "' takes a number of rows from " + std::to_string(ScreenRows + 1) +
                        " to " + std::to_string(MaxTallRows));
      *into = 0;
      return;
    }
  }
}

}  // namespace

const std::vector<SectionShape>& SectionShapes() {
  static const std::vector<SectionShape> shapes = {
      {"introduction", false, {"notes", "members", "contact", "greetings"}, 4},
      {"interviews", true, {}, 5},
      {"pack-reviews", true, {}, 7},
      {"articles", true, {}, 8},
      {"top-art", false, {"tall1", "tall2", "tall3", "request", "tall4"}, 5},
  };
  return shapes;
}

Description ParseDescription(const std::string& text, const std::string& file, Faults& faults) {
  Description d;
  d.file = file;
  Reader r(file, faults);
  std::istringstream in(text);
  std::string line;
  int number = 0;
  Section* section = nullptr;
  Entry* entry = nullptr;
  while (std::getline(in, line)) {
    ++number;
    std::vector<Token> t;
    if (!r.tokens(line, number, t) || t.empty()) continue;
    const std::string& key = t[0].text;
    if (t[0].quoted || !IsKeyword(key)) {
      r.fault(number, "'" + key +
                          "' is not a word of the description: a line begins with scramble-key, "
                          "build-switch, section, entry, tag, title, opens, heading, author or "
                          "location");
      continue;
    }
    if (key == "scramble-key" || key == "build-switch") {
      if (section) {
        r.fault(number, "'" + key + "' belongs before the first section: move it to the top");
        continue;
      }
      TakeText(r, t, number, key == "scramble-key" ? d.scrambleKey : d.buildSwitch);
    } else if (key == "section") {
      if (t.size() != 2 || t[1].quoted) {
        r.fault(number,
                "'section' takes the section's name: introduction, interviews, "
                "pack-reviews, articles or top-art");
        continue;
      }
      d.sections.push_back({number, t[1].text, {}, {}, {}});
      section = &d.sections.back();
      entry = nullptr;
    } else if (!section) {
      r.fault(number, "'" + key + "' stands before any section: begin with 'section NAME'");
    } else if (key == "entry") {
      if (t.size() != 1) r.fault(number, "'entry' stands alone on its line");
      section->entries.push_back({});
      entry = &section->entries.back();
      entry->line = number;
    } else if (key == "tag" || key == "title") {
      Text& into = entry ? (key == "tag" ? entry->tag : entry->title)
                         : (key == "tag" ? section->tag : section->title);
      TakeText(r, t, number, into);
    } else if (!entry) {
      r.fault(number, "'" + key + "' belongs to an entry: put it after an 'entry' line");
    } else if (key == "opens") {
      TakeOpens(r, t, number, *entry);
    } else {
      TakeText(r, t, number,
               key == "heading"  ? entry->heading
               : key == "author" ? entry->author
                                 : entry->location);
    }
  }
  CheckDescription(d, faults);
  return d;
}

bool ReadDescription(const std::string& path, Description& description, Faults& faults) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    faults.push_back({path, 0,
                      "cannot be read: every content folder holds issue.txt, the description of "
                      "its menus (see content/issue.txt)",
                      false});
    return false;
  }
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  description = ParseDescription(text, path, faults);
  return true;
}

namespace {

class Checker {
 public:
  Checker(const Description& d, Faults& faults) : d_(d), faults_(faults) {}

  void error(int line, const std::string& what) { faults_.push_back({d_.file, line, what, false}); }
  void warning(int line, const std::string& what) {
    faults_.push_back({d_.file, line, what, true});
  }

  // A text that must be there, plain, and within `columns`.
  void text(const Text& t, const char* name, int owner, size_t columns, const char* frame) {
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
    if (tag.given() && tag.value.rfind("-> ", 0) != 0)
      error(tag.line, "a tag begins with \"-> \": write \"-> " + tag.value + "\"");
    text(title, "title", owner, TitleColumns, "row 25, between the \".: \" and \":.\" frame,");
    if (title.given() && (title.value.empty() || title.value.back() != ' '))
      error(title.line,
            "a title ends with a space, which keeps it off the closing \":.\": write \"" +
                title.value + " \"");
  }

  void headerField(const Text& t, const char* name, int owner, size_t columns, int column,
                   int row) {
    if (!t.given()) {
      error(owner, std::string("an article entry needs its ") + name + " (" + name + " \"...\")");
      return;
    }
    text(t, name, owner, MaxText, "");
    if (t.value.size() > columns && PlainAscii(t.value))
      warning(t.line, std::string("the ") + name + " has " + std::to_string(t.value.size()) +
                          " characters: from column " + std::to_string(column) + " it runs past " +
                          "column 80 and goes on at the start of row " + std::to_string(row + 1) +
                          " of the header; cut it to " + std::to_string(columns) +
                          " to keep it on its row");
  }

  void segment(const Entry& e, std::set<std::string>& names) {
    const std::string& s = e.opens.value;
    if (s.empty() || s.size() > MaxText || s[0] == '.' ||
        s.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789._-") !=
            std::string::npos) {
      error(e.opens.line, "'" + s +
                              "' cannot name a data segment: use letters, digits, '.', '_' and "
                              "'-' (the article's file in articles/ has this name)");
      return;
    }
    if (!names.insert(s).second)
      error(e.opens.line, "the segment " + s +
                              " is opened by another entry too: each article has a segment of its "
                              "own");
  }

  void entry(const SectionShape& shape, const Entry& e, size_t index,
             std::set<std::string>& segments) {
    menuTexts(e.tag, e.title, e.line);
    if (!e.opens.given()) {
      error(e.line, shape.articles
                        ? "this entry needs 'opens SEGMENT', the article it opens"
                        : std::string("this entry needs 'opens ") + shape.opens[index] + "'");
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
    const std::string wanted = shape.opens[index];
    if (e.opens.value != wanted) {
      error(e.opens.line, "entry " + std::to_string(index + 1) + " of the " + shape.name +
                              " opens " + e.opens.value + " here, but the program shows " + wanted +
                              " from row " + std::to_string(13 + index) + ": write 'opens " +
                              wanted + "'");
      return;
    }
    bool tall = wanted.rfind("tall", 0) == 0;
    if (tall && e.rows == 0)
      error(e.opens.line, "a tall screen says its rows: 'opens " + wanted +
                              " rows N' (the rows of " + wanted + ".ans, more than 25)");
    if (!tall && (e.rows || e.shown))
      error(e.opens.line, wanted + " is one 80x25 screen: drop 'rows' and 'shown'");
    if (tall && e.shown && e.rows && e.shown > e.rows)
      error(e.opens.line, "'shown' is at most the screen's " + std::to_string(e.rows) + " rows");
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
    if (count != static_cast<size_t>(shape.entryCount))
      error(s->line, std::string("the ") + shape.name + " has " + std::to_string(shape.entryCount) +
                         " entries in this program; this file "
                         "gives " +
                         std::to_string(count) + ": " +
                         (count < static_cast<size_t>(shape.entryCount) ? "add " : "drop ") +
                         std::to_string(count < static_cast<size_t>(shape.entryCount)
                                            ? shape.entryCount - count
                                            : count - shape.entryCount));
    for (size_t i = 0; i < count && i < static_cast<size_t>(shape.entryCount); ++i)
      entry(shape, s->entries[i], i, segments_);
  }

  void run() {
    settings();
    const auto& shapes = SectionShapes();
    std::set<std::string> seen;
    size_t next = 0;
    for (const Section& s : d_.sections) {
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
    for (const SectionShape& shape : shapes) {
      const Section* found = nullptr;
      for (const Section& s : d_.sections)
        if (s.name == shape.name && !found) found = &s;
      section(shape, found);
    }
  }

 private:
  void settings() {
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
};

// A text as a C++ string literal.
std::string Literal(const std::string& s) {
  std::string out = "\"";
  for (char c : s) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

const Section* Find(const Description& d, const char* name) {
  for (const Section& s : d.sections)
    if (s.name == name) return &s;
  return nullptr;
}

void MenuArray(std::ostringstream& o, const char* name, const std::vector<const Text*>& texts) {
  o << "const MenuText " << name << "[" << texts.size() / 2 << "] = {\n";
  for (size_t i = 0; i + 1 < texts.size(); i += 2)
    o << "    {" << Literal(texts[i]->value) << ", " << Literal(texts[i + 1]->value) << "},\n";
  o << "};\n";
}

}  // namespace

void CheckDescription(const Description& description, Faults& faults) {
  Checker(description, faults).run();
}

std::vector<std::string> SegmentNames(const Description& description) {
  std::vector<std::string> names;
  for (const SectionShape& shape : SectionShapes()) {
    const Section* s = Find(description, shape.name);
    if (shape.articles && s)
      for (const Entry& e : s->entries) names.push_back(e.opens.value);
  }
  return names;
}

std::string CatalogueSource(const Description& d) {
  std::ostringstream o;
  o << "// Generated from " << d.file << " by velk-catalogue. Edit the description, not this.\n"
    << "#include <cstdint>\n\n#include \"magazine/issue/catalogue.h\"\n"
    << "#include \"magazine/issue/issue_settings.h\"\n#include \"magazine/issue/screens.h\"\n\n";
  static const char* const MenuNames[] = {"IntroductionMenuTexts", "InterviewMenuTexts",
                                          "PackReviewMenuTexts", "ArticlesMenuTexts",
                                          "TopArtMenuTexts"};
  static const char* const ArticleNames[] = {nullptr, "InterviewArticles", "PackReviewArticles",
                                             "ArticlesArticles", nullptr};
  std::vector<const Text*> main;
  const auto& shapes = SectionShapes();
  for (size_t i = 0; i < shapes.size(); ++i) {
    const Section& s = *Find(d, shapes[i].name);
    main.push_back(&s.tag);
    main.push_back(&s.title);
    std::vector<const Text*> texts;
    for (const Entry& e : s.entries) {
      texts.push_back(&e.tag);
      texts.push_back(&e.title);
    }
    MenuArray(o, MenuNames[i], texts);
    if (!ArticleNames[i]) continue;
    o << "const ArticleEntry " << ArticleNames[i] << "[" << s.entries.size() << "] = {\n";
    for (const Entry& e : s.entries)
      o << "    {" << Literal(e.opens.value) << ", " << Literal(e.heading.value) << ", "
        << Literal(e.author.value) << ", " << Literal(e.location.value) << "},\n";
    o << "};\n";
  }
  MenuArray(o, "MainMenuTexts", main);

  const Section& top = *Find(d, "top-art");
  std::vector<const Entry*> tall;
  for (const Entry& e : top.entries)
    if (e.rows) tall.push_back(&e);
  o << "\nconst int TallScreenRows[" << tall.size() << "] = {";
  for (const Entry* e : tall) o << e->rows << (e == tall.back() ? "" : ", ");
  o << "};\nconst int16_t TallScreenLastPositions[" << tall.size() << "] = {";
  for (const Entry* e : tall)
    o << (e->shown ? e->shown : e->rows) - ScreenRows << (e == tall.back() ? "" : ", ");
  o << "};\n\n";

  o << "std::string_view ScrambleKey() {\n  return " << Literal(d.scrambleKey.value) << ";\n}\n"
    << "std::string_view BuildSwitch() {\n  return " << Literal(d.buildSwitch.value) << ";\n}\n";
  return o.str();
}

}  // namespace content
