/*
 * Parses the fact sheet and finds statements in the articles, the members picture and the
 * greetings that disagree with it. ParseFacts comes first, and its result is what the other checks
 * compare with. The articles go through a Checker, which first compares each writer with the
 * sheet, then cuts each piece into sentences and runs them through the checks on persons, counts,
 * shared members and dates. The piece and sentence at hand are kept in members, from which Fail
 * works out the line. Only the wordings that the patterns spell out are compared.
 */
#include "tools/articles/issue_facts.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <regex>
#include <set>

namespace articles {

namespace {

// Compared with case, both in the sheet and in the articles.
const char* const kMonths[12] = {"January",   "February", "March",    "April",
                                 "May",       "June",     "July",     "August",
                                 "September", "October",  "November", "December"};

// The index is the value, which NumberValue relies on. A word added here must be added to
// kNumberPattern as well, or no sentence will match it.
const char* const kNumberWords[21] = {
    "zero",     "one",     "two",     "three",     "four",     "five",     "six",
    "seven",    "eight",   "nine",    "ten",       "eleven",   "twelve",   "thirteen",
    "fourteen", "fifteen", "sixteen", "seventeen", "eighteen", "nineteen", "twenty"};

// Holds exactly one capture group, which the patterns below count on when they pick a submatch by
// its number. "six" is tried before "sixteen", so each pattern must follow it with something that
// cannot continue the word, such as a space or \b; the match then backs up and takes the longer
// word.
const char* const kNumberPattern =
    "(\\d+|zero|one|two|three|four|five|six|seven|eight|nine|ten|eleven|twelve|thirteen|fourteen|"
    "fifteen|sixteen|seventeen|eighteen|nineteen|twenty)";

std::string Trim(const std::string& s) {
  // A lone CR, left by an empty CR LF line, gives b = 0 and e = npos; e - b + 1 then wraps to 0
  // and the result is empty.
  size_t b = s.find_first_not_of(" \t"), e = s.find_last_not_of(" \t\r");
  return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

// Gives at least one part, an empty one for an empty string, so the first part can be read without
// a check. Empty parts are kept: "a||b" gives "a", "" and "b", which holds fields in their places
// and lets ParseFacts number lines by index.
std::vector<std::string> Split(const std::string& s, char by) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (true) {
    size_t at = s.find(by, start);
    parts.push_back(
        Trim(s.substr(start, at == std::string::npos ? std::string::npos : at - start)));
    if (at == std::string::npos) return parts;
    start = at + 1;
  }
}

std::string Lower(std::string s) {
  for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Takes zero to twenty as words in any case, or a row of digits; anything else, the empty string
// too, gives -1. Digits are cut to six so that std::stoi cannot overflow: "1234567" gives 123456.
int NumberValue(const std::string& word) {
  std::string w = Lower(word);
  for (int i = 0; i <= 20; ++i)
    if (w == kNumberWords[i]) return i;
  if (!w.empty() && std::all_of(w.begin(), w.end(),
                                [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
    return std::stoi(w.substr(0, 6));
  return -1;
}

// A name as a regular expression that matches it as whole words.
std::string Word(const std::string& name) {
  // A backslash goes before each special character, so a dot in a name matches just a dot. Escaped
  // brackets also mean that a name adds no capture group, and the submatch numbers of the patterns
  // around it hold.
  static const std::regex special("[.^$|()\\[\\]{}*+?\\\\]");
  return "\\b" + std::regex_replace(name, special, "\\$&") + "\\b";
}

bool IsWordCharacter(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// Where a word begins or ends, as \b has it: a word character on one side only.
bool WordBoundary(const std::string& text, size_t at) {
  bool before = at > 0 && IsWordCharacter(text[at - 1]);
  bool after = at < text.size() && IsWordCharacter(text[at]);
  return before != after;
}

// The name as whole words: what a search for Word(name) finds, without building a regex for
// each sentence (the checks ask this of every sentence for every name).
bool Mentions(const std::string& text, const std::string& name) {
  // A release line that ends in a bar gives an empty alias. find would match it at every place, so
  // the first word boundary would count as a mention.
  if (name.empty()) return false;
  // A hit inside a longer word does not end the search: in "Pallids Pallid" the hit at 0 fails, as
  // no word ends at 6, and the one at 8 counts.
  for (size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + 1))
    if (WordBoundary(text, at) && WordBoundary(text, at + name.size())) return true;
  return false;
}

// Compares whole strings with case, so roles and groups must be spelled alike wherever they are
// written.
bool Has(const std::vector<std::string>& list, const std::string& item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

// Sentences of a text, each with where it starts: split after . ! ? followed by a space.
struct Sentence {
  std::string text;
  size_t at;
};
// "Out now. Read it!" gives "Out now." at 0 and "Read it!" at 9. The offset is that of the trimmed
// text, so a position within a sentence plus its offset is a position in the piece. A dot with no
// space after it, as in "3.5", does not split, and the last call picks up a text that ends without
// a stop.
std::vector<Sentence> Sentences(const std::string& text) {
  std::vector<Sentence> out;
  size_t start = 0;
  auto add = [&](size_t end) {
    std::string s = Trim(text.substr(start, end - start));
    if (!s.empty()) out.push_back({s, text.find_first_not_of(" \t", start)});
    start = end;
  };
  for (size_t i = 0; i < text.size(); ++i)
    if ((text[i] == '.' || text[i] == '!' || text[i] == '?') &&
        (i + 1 == text.size() || text[i + 1] == ' '))
      add(i + 1);
  add(text.size());
  return out;
}

// "A.INT" gives "interviews"; a name without a dot or with another ending gives "articles". The
// results are compared with the roles of the sheet and with the kinds named in sentences, so these
// wordings must change together.
std::string Kind(const std::string& segment) {
  size_t dot = segment.rfind('.');
  std::string ext = dot == std::string::npos ? "" : segment.substr(dot + 1);
  if (ext == "INT") return "interviews";
  if (ext == "REV") return "pack reviews";
  return "articles";
}

// The statements about one person that the checks look for, compiled once.
struct PersonPatterns {
  std::regex membership, wrote, by, roleAfter, roleBefore, sent, secretAge, wasOnce, named;
};

class Checker {
 public:
  // Keeps references, so facts and pieces must outlive the Checker. groups_ has to be joined
  // before shared_ is built from it. patterns_ starts with one empty slot per person, at the same
  // index as in facts.people.
  Checker(const Facts& facts, const std::vector<Piece>& pieces)
      : facts_(facts), pieces_(pieces), patterns_(facts.people.size()) {
    for (const auto& g : facts.groups) groups_ += (groups_.empty() ? "" : "|") + Word(g);
    shared_ = std::regex(std::string("\\b") + kNumberPattern + " of (" + groups_ +
                             ") (are|were|came|come) (also |originally )?from (" + groups_ + ")",
                         std::regex::icase);
  }

  // Meant for one call per Checker, since the errors are moved out at the end. The writers are
  // checked first, so their faults come before those of the sentences.
  std::vector<Contradiction> Run() {
    CheckCatalogue();
    for (const auto& piece : pieces_) {
      piece_ = &piece;
      std::vector<Sentence> sentences = Sentences(piece.text);
      for (size_t i = 0; i < sentences.size(); ++i) {
        const std::string& s = sentences[i].text;
        // For the first sentence this is a temporary empty string, which the const reference keeps
        // alive for this turn of the loop.
        const std::string& previous = i > 0 ? sentences[i - 1].text : std::string();
        at_ = sentences[i].at;
        for (size_t k = 0; k < facts_.people.size(); ++k) {
          const std::string& h = facts_.people[k].handle;
          // A plain substring test, since regex searches are slow. It lets "Nitrates" through for
          // Nitrate, but the patterns then ask for the whole word.
          bool here = s.find(h) != std::string::npos;
          if (here) {
            Memberships(s, k);
            SongCredit(s, k);
            Roles(s, k);
          }
          if (here || previous.find(h) != std::string::npos) Ages(s, previous, k);
        }
        Counts(s);
        SharedMembers(s);
        Dates(s);
      }
    }
    return std::move(errors_);
  }

 private:
  // `pos`: where in the sentence the statement stands, for its line.
  void Fail(const std::string& what, long pos = 0) {
    int line = 0;
    const std::vector<size_t>& starts = piece_->lineStarts;
    if (at_ != std::string::npos && !starts.empty())
      line = static_cast<int>(
          std::upper_bound(starts.begin(), starts.end(), at_ + static_cast<size_t>(pos)) -
          starts.begin());
    errors_.push_back({piece_->segment, line, what});
  }

  void CheckCatalogue() {
    for (const auto& piece : pieces_) {
      piece_ = &piece;
      at_ = std::string::npos;
      const Person* p = FindPerson(facts_, piece.author);
      if (!p)
        Fail("its writer " + piece.author + " is not in the fact sheet");
      else if (!Has(p->roles, Kind(piece.segment)))
        Fail(piece.author + " writes " + Kind(piece.segment) +
             " here, but the fact sheet does not say so");
    }
  }

  // Compiles a person's patterns on first use. The initialisers must follow the field order of
  // PersonPatterns: all fields are std::regex, so the compiler would accept a swap. The returned
  // reference stays good because patterns_ is never resized.
  const PersonPatterns& Patterns(size_t k) {
    if (!patterns_[k]) {
      const std::string roles = "(editor|coder|musician|sysop|reviewer)";
      const std::string h = Word(facts_.people[k].handle);
      patterns_[k].reset(new PersonPatterns{
          std::regex(h + " (of|from) (" + groups_ + ")"),
          std::regex(h + "(\\s+\\S+){0,4}\\s+(wrote|composed|made|did)\\s+(our|the|velk's|this)\\s+"
                         "(tune|song|music)"),
          std::regex("\\b(tune|song|music)\\s+(is\\s+|was\\s+)?(written\\s+|composed\\s+|done\\s+|"
                     "made\\s+)?"
                     "by\\s+" +
                     h),
          std::regex(h + ",? (is )?(our|the|velk's|Velk's) " + roles + "\\b"),
          std::regex("\\b(our|velk's|Velk's) " + roles + ",? " + h),
          std::regex(h + " (sent|wrote|did|has) " + kNumberPattern +
                     " (pack reviews|reviews|interviews|articles)\\b"),
          std::regex(h + "[^.]*(will not|won't) (tell|say)[^.]*old"),
          std::regex(h + "[^.]*\\bwas once\\b"), std::regex(h)});
    }
    return *patterns_[k];
  }

  // "HANDLE of GROUP": the sheet must have HANDLE in GROUP.
  void Memberships(const std::string& s, size_t k) {
    const Person& p = facts_.people[k];
    // Goes through every match, as one sentence may place a handle in two groups. Submatch 1 is
    // "of" or "from", 2 the group.
    for (std::sregex_iterator it(s.begin(), s.end(), Patterns(k).membership), end; it != end; ++it)
      if (!Has(p.groups, (*it)[2].str()))
        Fail("\"" + p.handle + " of " + (*it)[2].str() + "\": the sheet has no such member",
             it->position());
  }

  void SongCredit(const std::string& s, size_t k) {
    const Person& p = facts_.people[k];
    // The second search runs only if the first finds nothing, and m then holds its result, so the
    // position is that of the wording found.
    std::smatch m;
    if ((std::regex_search(s, m, Patterns(k).wrote) || std::regex_search(s, m, Patterns(k).by)) &&
        p.handle != facts_.composer)
      Fail("credits the song to " + p.handle + "; the sheet says " + facts_.composer,
           m.position(0));
  }

  void Roles(const std::string& s, size_t k) {
    const Person& p = facts_.people[k];
    std::smatch m;
    if (std::regex_search(s, m, Patterns(k).roleAfter) ||
        std::regex_search(s, m, Patterns(k).roleBefore)) {
      // The role is the last submatch in both patterns, though its number differs: 3 in roleAfter,
      // which has an optional "is", and 2 in roleBefore.
      std::string role = m[m.size() - 1].str();
      if (!Has(p.roles, role))
        Fail("calls " + p.handle + " the " + role + "; the sheet does not", m.position(0));
    }
  }

  // An age stated in a sentence that names the person, or in the next one about "he" or "she".
  void Ages(const std::string& s, const std::string& previous, size_t k) {
    static const std::regex age(std::string("\\b(is|aged|turned) ") + kNumberPattern +
                                "\\b(,|\\.|;| and| years)|\\b" + kNumberPattern +
                                "[ -]years?[ -]old");
    static const std::regex pronoun("^(He|She) ");
    const Person& p = facts_.people[k];
    // An age of 0 means that there is nothing to compare with.
    if (p.age == 0) return;
    bool named = std::regex_search(s, Patterns(k).named);
    bool about =
        named || (std::regex_search(previous, Patterns(k).named) && std::regex_search(s, pronoun));
    if (!about) return;
    // "was once" after the handle speaks of the past, so the ages in such a sentence are not
    // compared with the present one.
    if (!(named && std::regex_search(s, Patterns(k).wasOnce)))
      for (std::sregex_iterator it(s.begin(), s.end(), age), end; it != end; ++it) {
        // The number is in submatch 2 for "is 19," and in 4 for "a 19-year-old", depending on
        // which half of the pattern matched.
        std::string n = (*it)[2].matched ? (*it)[2].str() : (*it)[4].str();
        if (NumberValue(n) != p.age)
          Fail("gives " + p.handle + "'s age as " + n + "; the sheet says " + std::to_string(p.age),
               it->position());
      }
    if (named && std::regex_search(s, Patterns(k).secretAge))
      Fail("says " + p.handle + "'s age is a secret; the sheet gives it");
  }

  // An empty author counts the pieces of all writers. The segment name decides, so a piece whose
  // text is empty still counts.
  int PiecesOf(const std::string& kind, const std::string& author = "") const {
    int n = 0;
    for (const auto& piece : pieces_)
      if (Kind(piece.segment) == kind && (author.empty() || piece.author == author)) ++n;
    return n;
  }

  // The groups the interviewed artists are in.
  int InterviewedGroups() const {
    // A set, so that a group shared by two interviewed artists counts once.
    std::set<std::string> groups;
    for (const auto& p : facts_.people)
      if (Has(p.roles, "interviewed"))
        for (const auto& g : p.groups) groups.insert(g);
    return static_cast<int>(groups.size());
  }

  bool AboutAnotherIssue(const std::string& s) const {
    // The words are looked for first: a search with std::regex is slow, and most sentences have
    // none of them.
    const std::string lower = Lower(s);
    static const std::regex earlier("\\b(issue one|last time|last issue)\\b", std::regex::icase);
    if ((lower.find("issue one") != std::string::npos ||
         lower.find("last time") != std::string::npos ||
         lower.find("last issue") != std::string::npos) &&
        std::regex_search(s, earlier))
      return true;
    // Numbers beside another magazine's name may be that magazine's, so the sentence is treated
    // like one about an earlier issue.
    for (const auto& m : facts_.magazines)
      if (Mentions(s, m)) return true;
    return false;
  }

  void Counts(const std::string& s) {
    // "Nitrate sent three reviews": what that writer has in the issue.
    for (size_t k = 0; k < facts_.people.size(); ++k) {
      const Person& p = facts_.people[k];
      if (s.find(p.handle) == std::string::npos) continue;
      std::smatch m;
      if (!std::regex_search(s, m, Patterns(k).sent)) continue;
      // Kind says "pack reviews", so the short form is brought in line; otherwise PiecesOf would
      // find none.
      std::string kind = m[3].str() == "reviews" ? "pack reviews" : m[3].str();
      int n = PiecesOf(kind, p.handle);
      if (NumberValue(m[2]) != n)
        Fail("says " + p.handle + " " + m[1].str() + " " + m[2].str() + " " + m[3].str() +
                 "; the issue holds " + std::to_string(n),
             m.position(0));
    }
    // What follows counts the whole issue, so sentences about another one stop here. The
    // statements about single writers above have been checked by then.
    if (AboutAnotherIssue(s)) return;
    std::smatch m;
    std::string text = s;
    static const std::regex count(
        std::string("\\b") + kNumberPattern + " (pack reviews|interviews)\\b", std::regex::icase);
    const std::string lower = Lower(s);
    const bool counted = lower.find("pack reviews") != std::string::npos ||
                         lower.find("interviews") != std::string::npos;
    // A default iterator equals end, so a sentence with neither word skips the loop and its regex
    // search. "Five pack reviews and two interviews" gives two matches, each counted by itself.
    for (std::sregex_iterator it = counted ? std::sregex_iterator(s.begin(), s.end(), count)
                                           : std::sregex_iterator(),
                              end;
         it != end; ++it) {
      int n = PiecesOf(Lower((*it)[2].str()));
      if (NumberValue((*it)[1]) != n)
        Fail("counts " + (*it)[0].str() + "; the issue holds " + std::to_string(n), it->position());
    }
    static const std::regex groups(std::string("\\binterview[^.]*\\bfrom ") + kNumberPattern +
                                   " groups|\\b" + kNumberPattern + ",? from " + kNumberPattern +
                                   " groups");
    if (s.find(" groups") != std::string::npos && std::regex_search(s, m, groups)) {
      // Submatch 1 is the number in "interviews with artists from five groups"; in "eight, from
      // five groups" 2 is the eight and 3 the five, and only the groups are compared.
      std::string n = m[1].matched ? m[1].str() : m[3].str();
      if (NumberValue(n) != InterviewedGroups())
        Fail("says the interviews come from " + n + " groups; the sheet has " +
                 std::to_string(InterviewedGroups()),
             m.position(0));
    }
  }

  // The sheet's name of a group written in any case.
  std::string GroupNamed(const std::string& written) const {
    // shared_ matches in any case but Has compares with case, so the sheet's spelling is needed to
    // look up members.
    for (const auto& g : facts_.groups)
      if (Lower(g) == Lower(written)) return g;
    return written;
  }

  // "two of Pallid are from Mordant": as many people as the sheet has in both groups.
  void SharedMembers(const std::string& s) {
    // Without groups in the sheet shared_ has empty alternatives and must not be used. The test
    // for " from " spares most sentences the regex.
    if (Lower(s).find(" from ") == std::string::npos || groups_.empty()) return;
    // In "Two of Pallid are from Mordant" submatch 1 is "Two", 2 "Pallid" and 5 "Mordant"; with
    // one person in both groups, 2 against 1 is a contradiction.
    for (std::sregex_iterator it(s.begin(), s.end(), shared_), end; it != end; ++it) {
      const std::string one = GroupNamed((*it)[2].str()), other = GroupNamed((*it)[5].str());
      int both = 0;
      for (const auto& p : facts_.people) both += Has(p.groups, one) && Has(p.groups, other);
      if (NumberValue((*it)[1]) != both)
        Fail("says " + (*it)[1].str() + " of " + one + " are from " + other + "; the sheet has " +
                 std::to_string(both) + " in both",
             it->position());
    }
  }

  void Dates(const std::string& s) {
    for (const auto& r : facts_.releases) {
      // A copy, so that the release's own name can join its aliases; either is enough to name it.
      std::vector<std::string> names = r.aliases;
      names.push_back(r.name);
      bool named = false;
      for (const auto& n : names) named = named || Mentions(s, n);
      if (!named) continue;
      int others = 0;
      for (const auto& o : facts_.releases)
        if (&o != &r && Mentions(s, o.name)) ++others;
      if (others > 0) continue;  // two releases in one sentence: no telling which date is whose
      for (const char* month : kMonths) {
        // A release without a month in the sheet gives nothing to compare with.
        if (!Mentions(s, month) || r.month.empty()) continue;
        if (r.month != month)
          Fail("dates " + r.name + " to " + month + "; the sheet says " + r.month,
               static_cast<long>(s.find(month)));
      }
      std::smatch m;
      static const std::regex year("\\b(199\\d)\\b");
      static const std::regex released("\\b(came out|released|out in|out on)\\b");
      // A year is compared only beside a wording of release, since a sentence can name a year for
      // other reasons. A release with year 0 is left out.
      for (std::sregex_iterator it(s.begin(), s.end(), year), end; it != end; ++it)
        if (r.year && std::stoi((*it)[1]) != r.year && std::regex_search(s, released))
          Fail("dates " + r.name + " to " + (*it)[1].str() + "; the sheet says " +
                   std::to_string(r.year),
               it->position());
    }
  }

  const Facts& facts_;
  const std::vector<Piece>& pieces_;
  // Must be set before Fail is called, which takes the segment and the line starts from it.
  const Piece* piece_ = nullptr;
  size_t at_ = std::string::npos;  // where the sentence being checked starts in its piece
  std::vector<Contradiction> errors_;
  std::string groups_;
  std::regex shared_;
  // Compiled when a sentence first names the person: most of the sheet's people stand in few
  // pieces, and compiling is most of the check's time.
  std::vector<std::unique_ptr<PersonPatterns>> patterns_;
};

}  // namespace

// Reads on after a faulty line, so one run reports all the faults of the sheet. The result can
// therefore be incomplete, and callers must look at errors before they rely on it.
Facts ParseFacts(const std::string& text, const std::string& fileName) {
  Facts f;
  std::vector<std::string> lines = Split(text, '\n');
  for (size_t i = 0; i < lines.size(); ++i) {
    std::string line = lines[i];
    if (line.empty() || line[0] == '#') continue;
    size_t space = line.find(' ');
    std::string kind = line.substr(0, space);
    std::vector<std::string> fields =
        Split(space == std::string::npos ? "" : line.substr(space + 1), '|');
    auto fail = [&](const std::string& what) {
      f.errors.push_back(fileName + ":" + std::to_string(i + 1) + ": " + what);
    };
    if (fields.empty() || fields[0].empty()) {
      fail("a " + kind + " needs a name");
      continue;
    }
    if (kind == "person") {
      Person p;
      p.handle = fields[0];
      if (fields.size() > 1 && !fields[1].empty()) p.groups = Split(fields[1], ',');
      if (fields.size() > 2 && !fields[2].empty()) p.roles = Split(fields[2], ',');
      // A field that is there but blank is no number either: it gives -1 and is reported.
      if (fields.size() > 3) p.age = NumberValue(fields[3]);
      if (p.age < 0) fail("an age is a number");
      f.people.push_back(p);
    } else if (kind == "group") {
      f.groups.push_back(fields[0]);
    } else if (kind == "magazine") {
      f.magazines.push_back(fields[0]);
    } else if (kind == "release") {
      Release r;
      r.name = fields[0];
      if (fields.size() > 1) {
        for (const auto& w : Split(fields[1], ' ')) {
          // The limit keeps a day from being taken for the year: in "12 March 1995" the 12 is
          // passed over, March sets the month and 1995 the year.
          if (NumberValue(w) > 1900) r.year = NumberValue(w);
          for (const char* m : kMonths)
            if (w == m) r.month = m;
        }
      }
      if (fields.size() > 2) r.aliases = Split(fields[2], ',');
      f.releases.push_back(r);
    } else if (kind == "song") {
      f.song = fields[0];
      if (fields.size() > 1) f.composer = fields[1];
    } else {
      fail("unknown kind \"" + kind + "\" (person, group, magazine, release, song)");
    }
  }
  // Done after the loop, so a person may stand above the group it belongs to. A magazine will do
  // as a group here.
  for (const auto& p : f.people)
    for (const auto& g : p.groups)
      if (!Has(f.groups, g) && !Has(f.magazines, g))
        f.errors.push_back(fileName + ": " + p.handle + " is in " + g +
                           ", which is no group of the sheet");
  if (!f.composer.empty() && !FindPerson(f, f.composer))
    f.errors.push_back(fileName + ": the song's composer " + f.composer +
                       " is not a person of the sheet");
  return f;
}

// Compares with case and gives the first match, or null. The pointer goes into facts.people and is
// good only while that list is neither changed nor destroyed.
const Person* FindPerson(const Facts& facts, const std::string& handle) {
  for (const auto& p : facts.people)
    if (p.handle == handle) return &p;
  return nullptr;
}

std::vector<Contradiction> FindContradictions(const Facts& facts,
                                              const std::vector<Piece>& pieces) {
  return Checker(facts, pieces).Run();
}

std::vector<std::string> CheckPieces(const Facts& facts, const std::vector<Piece>& pieces) {
  std::vector<std::string> out;
  // Gives "A.INT:12: what", or "A.INT: what" when the line is 0.
  for (const auto& c : FindContradictions(facts, pieces))
    out.push_back(c.segment + (c.line ? ":" + std::to_string(c.line) : "") + ": " + c.what);
  return out;
}

std::vector<std::string> CheckMembersPicture(const Facts& facts, const std::string& source) {
  std::vector<std::string> errors;
  for (const auto& line : Split(source, '\n')) {
    if (line.rfind("member", 0) != 0) continue;
    // "member Nitrate | coder, musician" gives "Nitrate" and "coder, musician"; the 6 is the
    // length of "member", and Split trims the space after it.
    std::vector<std::string> fields = Split(line.substr(6), '|');
    const Person* p = FindPerson(facts, fields[0]);
    if (!p) {
      errors.push_back("members picture: " + fields[0] + " is not in the fact sheet");
      continue;
    }
    // A member without a second field claims no work, so being in the sheet is enough.
    if (fields.size() < 2) continue;
    for (const auto& did : Split(fields[1], ','))
      if (!Has(p->roles, did))
        errors.push_back("members picture: " + p->handle + " did \"" + did +
                         "\", the sheet does not say so");
  }
  return errors;
}

std::vector<std::string> CheckGreetings(const Facts& facts, const std::string& shownText) {
  std::vector<std::string> errors;
  // Screens may write handles in any case, so both sides are lowered before the search for whole
  // words.
  std::string text = Lower(shownText);
  for (const auto& p : facts.people) {
    // The crew, the artists shown or asked, and every writer of the issue, a guest too.
    bool greeted = Has(p.groups, "Velk") || Has(p.roles, "top art") ||
                   Has(p.roles, "interviewed") || Has(p.roles, "greeted") ||
                   Has(p.roles, "articles") || Has(p.roles, "interviews") ||
                   Has(p.roles, "pack reviews");
    if (greeted && !Mentions(text, Lower(p.handle)))
      errors.push_back("greetings: " + p.handle + " is not greeted");
  }
  return errors;
}

}  // namespace articles
