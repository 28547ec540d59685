/*
 * Turns the text of an issue's description into a Description and collects faults on the way
 * instead of stopping at the first. ReadDescription loads the file and hands it to
 * ParseDescription, which splits each line into tokens, takes the first as the keyword and stores
 * the rest in the settings, the current section or the current entry. When all lines are read,
 * CheckDescription judges the result as a whole. The tables of sections and screens further down
 * are shared with the checks and fix the menus' order.
 */
#include "tools/content/issue_description.h"

#include <fstream>
#include <iterator>
#include <set>
#include <sstream>

#include "tools/content/text_rules.h"

namespace content {

namespace {

struct Token {
  std::string text;
  // Keeps "entry" in quotes from passing for the keyword, and lets each keyword insist on a quoted
  // text or a bare name.
  bool quoted = false;
};

// Each word here needs its own branch in ParseDescription: a word added only to this list would be
// stored as the entry's location, which is the last case there.
const char* const Keywords[] = {"scramble-key", "build-switch", "name",    "number", "date",
                                "organisers",   "description",  "section", "entry",  "tag",
                                "title",        "opens",        "heading", "author", "location"};

// The settings and the issue's own texts, which stand before the first section.
Text* TopText(Description& d, const std::string& key) {
  if (key == "scramble-key") return &d.scrambleKey;
  if (key == "build-switch") return &d.buildSwitch;
  if (key == "name") return &d.name;
  if (key == "number") return &d.number;
  if (key == "date") return &d.date;
  if (key == "organisers") return &d.organisers;
  if (key == "description") return &d.about;
  return nullptr;
}

class Reader {
 public:
  Reader(const std::string& file, Faults& faults) : file_(file), faults_(faults) {}

  void fault(int line, const std::string& what) { faults_.push_back({file_, line, what, false}); }

  // Splits a line into words and quoted texts; '#' outside quotes ends it.
  bool tokens(const std::string& line, int number, std::vector<Token>& out) {
    for (size_t i = 0; i < line.size();) {
      char c = line[i];
      // The file is read in binary, so lines with Windows endings still carry a '\r', which counts
      // as a blank.
      if (c == ' ' || c == '\t' || c == '\r') {
        ++i;
      } else if (c == '#') {
        break;
      } else if (c == '"') {
        Token t{"", true};
        size_t j = i + 1;
        for (; j < line.size() && line[j] != '"'; ++j) {
          // A backslash is dropped only before a quote or another backslash; before any other
          // character it stays in the text. So "a \"b\"" gives a "b", and "a\b" is kept as
          // written.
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
        // A '#' ends a word even without a blank before it: 'notes#x' gives notes, and the outer
        // loop then drops the rest. A quote inside a word is an ordinary character.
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

bool Number(const std::string& s, int low, int high, int& value) {
  // Five digits at most keep std::stoi from overflowing, and the digit test refuses signs as well
  // as letters, so it cannot throw.
  if (s.empty() || s.size() > 5 || s.find_first_not_of("0123456789") != std::string::npos)
    return false;
  value = std::stoi(s);
  return value >= low && value <= high;
}

// Sets a text once, from the single quoted value of the line.
void TakeText(Reader& r, const std::vector<Token>& t, int line, Text& into) {
  // The first value stays in place when a text is given again.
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
  // Stored before the settings are read, so a bad 'rows' does not also bring the fault that the
  // entry opens nothing.
  e.opens = {t[1].text, line};
  // Settings come in pairs after the name: in 'opens tall1 rows 60 shown 50', tokens 2 and 4 are
  // the keys, 3 and 5 their numbers.
  for (size_t i = 2; i < t.size(); i += 2) {
    const std::string& key = t[i].text;
    int* into = key == "rows" ? &e.rows : key == "shown" ? &e.shown : nullptr;
    if (!into || t[i].quoted) {
      r.fault(line, "'" + key + "' is not a setting of 'opens': it takes 'rows N' and 'shown N'");
      return;
    }
    // Number() stores the value before it tests the range, so on a fault the field goes back to 0,
    // which stands for not given.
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
  // The order is that of the main menu, and Checker::run compares positions in it. The flag tells
  // whether the section's entries open articles.
  static const std::vector<SectionShape> shapes = {
      {"introduction", false}, {"interviews", true}, {"pack-reviews", true},
      {"articles", true},      {"top-art", false},
  };
  return shapes;
}

const std::vector<const char*>& ScreenActions() {
  // "members" has no place among the stored screens below, though an entry may open it.
  static const std::vector<const char*> actions = {"notes", "members", "contact", "greetings",
                                                   "request"};
  return actions;
}

const std::vector<const char*>& StoredScreens() {
  static const std::vector<const char*> screens = {"intro",     "closing",        "status",
                                                   "help",      "notes",          "contact",
                                                   "greetings", "article_header", "request"};
  return screens;
}

// Gives each tall screen once, by its first entry in menu order, which need not be the file's
// order. The pointers lead into `description` and last only as long as it stays in place
// unchanged.
std::vector<const Entry*> TallScreenEntries(const Description& description) {
  std::vector<const Entry*> tall;
  std::set<std::string> seen;
  for (const SectionShape& shape : SectionShapes()) {
    const Section* s = FindSection(description, shape.name);
    if (shape.articles || !s) continue;
    for (const Entry& e : s->entries)
      if (OpensTallScreen(e) && seen.insert(e.opens.value).second) tall.push_back(&e);
  }
  return tall;
}

Description ParseDescription(const std::string& text, const std::string& file, Faults& faults) {
  Description d;
  d.file = file;
  Reader r(file, faults);
  std::istringstream in(text);
  std::string line;
  int number = 0;
  // Both point into vectors that move their elements when they grow. They are therefore set anew
  // after each push_back, and a new section clears `entry`, so a tag right after it goes to the
  // section.
  Section* section = nullptr;
  Entry* entry = nullptr;
  while (std::getline(in, line)) {
    ++number;
    std::vector<Token> t;
    // A line that failed to split has its fault already; blank lines and pure comments give no
    // tokens.
    if (!r.tokens(line, number, t) || t.empty()) continue;
    const std::string& key = t[0].text;
    if (t[0].quoted || !IsKeyword(key)) {
      r.fault(number, "'" + key +
                          "' is not a word of the description: a line begins with name, number, "
                          "date, organisers, description, scramble-key, build-switch, section, "
                          "entry, tag, title, opens, heading, author or location");
      continue;
    }
    if (Text* top = TopText(d, key)) {
      if (section) {
        r.fault(number, "'" + key + "' belongs before the first section: move it to the top");
        continue;
      }
      TakeText(r, t, number, *top);
    } else if (key == "section") {
      if (t.size() != 2 || t[1].quoted) {
        r.fault(number,
                "'section' takes the section's name: introduction, interviews, "
                "pack-reviews, articles or top-art");
        continue;
      }
      // Any name is accepted here; unknown, repeated and misplaced sections are left to
      // CheckDescription.
      d.sections.push_back({number, t[1].text, {}, {}, {}});
      section = &d.sections.back();
      entry = nullptr;
    } else if (!section) {
      r.fault(number, "'" + key + "' stands before any section: begin with 'section NAME'");
    } else if (key == "entry") {
      // The entry begins in spite of this fault, so the lines after it do not land in the entry
      // before.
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
  // Runs even after faults in the parsing, so the organisers see both kinds in one go.
  CheckDescription(d, faults);
  return d;
}

// True means only that the file was opened and parsed; whether the description is sound is told by
// `faults`.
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

const Section* FindSection(const Description& d, const char* name) {
  for (const Section& s : d.sections)
    if (s.name == name) return &s;
  return nullptr;
}

// Follows the menus' order and takes the names as they stand, without looking for empty or
// repeated ones, so the description should have passed CheckDescription first.
std::vector<std::string> SegmentNames(const Description& description) {
  std::vector<std::string> names;
  for (const SectionShape& shape : SectionShapes()) {
    const Section* s = FindSection(description, shape.name);
    if (shape.articles && s)
      for (const Entry& e : s->entries) names.push_back(e.opens.value);
  }
  return names;
}

}  // namespace content
