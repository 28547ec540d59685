#include "tools/articles/article_source.h"

#include <map>

#include "pc/cp437.h"

namespace articles {

namespace {

constexpr int kDefaultColour = 3;  // cyan on black: how the viewer starts a page

const char* const kColourNames[16] = {"black", "blue", "green",  "cyan",  "red",    "magenta",
                                      "brown", "grey", "dgrey",  "lblue", "lgreen", "lcyan",
                                      "lred",  "pink", "yellow", "white"};

// Text colours in the PC's order to the ANSI colour numbers.
const int kAnsiOrder[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// One shown character (a code page 437 byte) or a change of colour.
struct Item {
  bool isColour = false;
  unsigned char ch = ' ';
  // Read only when isColour is set. Character items carry 0 here, which does not mean black.
  int colour = kDefaultColour;  // foreground + 16 * background
};

// The shortest sequence that sets the colour from any other: grey, the reset's own, needs no code.
std::string ColourSequence(int colour) {
  // Light blue on black, 9, gives ESC[0;1;34m, and grey on black, 7, gives just ESC[0m. The
  // leading 0 drops whatever was set before, so the result doesn't depend on the previous colour.
  int fg = colour & 15, bg = colour >> 4;
  std::string s = "\x1b[0";
  if (fg >= 8) s += ";1";
  if ((fg & 7) != 7) s += ";" + std::to_string(30 + kAnsiOrder[fg & 7]);
  if (bg != 0) s += ";" + std::to_string(40 + kAnsiOrder[bg & 7]);
  return s + "m";
}

// The shortest sequence that changes `from` into `to`: only what differs, unless a bright
// text colour must turn dark, which takes the reset.
std::string Transition(int from, int to) {
  if (from == to) return "";
  int fromFg = from & 15, toFg = to & 15;
  if (fromFg >= 8 && toFg < 8) return ColourSequence(to);
  // At least one code is added below: the colours differ, and the one difference that adds
  // nothing, bright to dark, has returned already. An empty list would give ESC[m, which is a
  // reset.
  std::string codes;
  auto add = [&codes](int code) { codes += (codes.empty() ? "" : ";") + std::to_string(code); };
  if (toFg >= 8 && fromFg < 8) add(1);
  if ((fromFg & 7) != (toFg & 7)) add(30 + kAnsiOrder[toFg & 7]);
  if ((from >> 4) != (to >> 4)) add(40 + kAnsiOrder[(to >> 4) & 7]);
  std::string delta = "\x1b[" + codes + "m";
  std::string whole = ColourSequence(to);
  // The difference is not always shorter. Cyan on blue to grey on black needs ESC[37;40m, 8 bytes,
  // where the full sequence is ESC[0m, 4 bytes.
  return delta.size() < whole.size() ? delta : whole;
}

int ColourByName(const std::string& name) {
  for (int i = 0; i < 16; ++i)
    if (name == kColourNames[i]) return i;
  return -1;
}

const std::map<char32_t, unsigned char>& FromUnicode() {
  static const std::map<char32_t, unsigned char> table = [] {
    std::map<char32_t, unsigned char> t;
    // Bytes below 0x20 and 0x7F get no entry, so control characters in the source, ESC among them,
    // are refused by Parse. emplace keeps the lower byte should two share a character.
    for (int b = 0x20; b < 256; ++b)
      if (b != 0x7F) t.emplace(pc::kCp437[b], static_cast<unsigned char>(b));
    return t;
  }();
  return table;
}

// Reads one UTF-8 character at `i`; returns 0xFFFFFFFF for a broken sequence.
char32_t NextCodePoint(const std::string& s, size_t& i) {
  // At least one byte is consumed whatever comes back, which is what lets the loop in Parse end on
  // broken input.
  unsigned char c = static_cast<unsigned char>(s[i++]);
  if (c < 0x80) return c;
  int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : -1;
  if (extra < 0 || i + static_cast<size_t>(extra) > s.size()) return 0xFFFFFFFF;
  // The mask keeps the lead byte's payload: 5, 4 or 3 bits for 1, 2 or 3 further bytes. For E2 96
  // A0 it leaves 2, and the loop makes that 0x96 and then 0x25A0.
  char32_t cp = c & (0x3F >> extra);
  for (int k = 0; k < extra; ++k) {
    unsigned char n = static_cast<unsigned char>(s[i++]);
    if ((n & 0xC0) != 0x80) return 0xFFFFFFFF;
    cp = (cp << 6) | (n & 0x3F);
  }
  return cp;
}

class Builder {
 public:
  Builder(const std::string& fileName, const Limits& limits) : file_(fileName), limits_(limits) {}

  void Line(const std::string& text, int lineNumber) {
    line_ = lineNumber;
    if (text.rfind("%%", 0) == 0) return;
    if (text.rfind("@body", 0) == 0) {
      FlushParagraph();
      std::string name = Trim(text.substr(5));
      int c = ParseColour(name);
      if (c >= 0) body_ = c;
      return;
    }
    if (!text.empty() && text[0] == '|') {
      FlushParagraph();
      std::vector<Item> items;
      if (Parse(text.substr(1), items)) {
        CheckRagged(items, lineNumber);
        Emit(items, body_, lineNumber);
        last_ = IsProse(items) ? Kind::DrawnProse : Kind::Other;
      }
      return;
    }
    if (!text.empty() && text[0] == '^') {
      FlushParagraph();
      std::vector<Item> items;
      if (Parse(Trim(text.substr(1)), items)) Centre(items, lineNumber);
      last_ = Kind::Other;
      return;
    }
    if (Trim(text).empty()) {
      FlushParagraph();
      Push("", lineNumber);
      last_ = Kind::Other;
      return;
    }
    // A numbered line inside running text ("... in Ochre\n21. There ...") is no item: numbers
    // start items only at a paragraph's start or after another item.
    if (StartsItem(text) &&
        (paragraph_.empty() || IsBullet(text) || StartsItem(paragraph_.front().text)))
      FlushParagraph();
    paragraph_.push_back({text, lineNumber});
  }

  Built Finish() {
    // Flushed before counting, because the last paragraph may add several lines.
    FlushParagraph();
    if (out_.lines.size() > limits_.lines)
      Error(line_, "the article has " + std::to_string(out_.lines.size()) +
                       " lines; the viewer holds " + std::to_string(limits_.lines));
    return std::move(out_);
  }

 private:
  struct SourceLine {
    std::string text;
    int number;
  };

  // What the line stored last was, for the ragged-edge check: lines of running text (wrapped,
  // or kept as written but beginning with a word) should not stop short of a word that fits.
  enum class Kind { Other, Paragraph, DrawnProse };

  // A kept line that begins with a word or a list's square at its first column is text, not art
  // or a table.
  static bool IsProse(const std::vector<Item>& items) {
    for (const auto& it : items) {
      if (it.isColour) continue;
      return (it.ch >= 'A' && it.ch <= 'Z') || (it.ch >= 'a' && it.ch <= 'z') || it.ch == 0xFE;
    }
    return false;
  }

  // The shown characters of the first word.
  static int FirstWordColumns(const std::vector<Item>& items) {
    int n = 0;
    for (const auto& it : items) {
      if (it.isColour) continue;
      if (it.ch == ' ') break;
      ++n;
    }
    return n;
  }

  // A line of running text that follows another directly, with no blank line between: when its
  // first word fits at the end of the line above, the edge is ragged where the viewer shows it.
  void CheckRagged(const std::vector<Item>& items, int lineNumber) {
    // A line that ends a sentence or introduces what follows may end where it likes.
    if (last_ == Kind::Other || !IsProse(items) || lastEnd_ == '.' || lastEnd_ == '!' ||
        lastEnd_ == '?' || lastEnd_ == ':')
      return;
    int word = FirstWordColumns(items);
    if (lastColumns_ + 1 + word <= limits_.columns)
      Error(lineNumber, "the line above stops " + std::to_string(limits_.columns - lastColumns_) +
                            " columns short, though this line's first word fits there: write "
                            "them as one paragraph (without the |) or join them by hand");
  }

  static std::string Trim(const std::string& s) {
    size_t b = s.find_first_not_of(' '), e = s.find_last_not_of(' ');
    return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
  }

  void Error(int lineNumber, const std::string& what) {
    out_.errors.push_back(file_ + ":" + std::to_string(lineNumber) + ": " + what);
  }

  // "name" or "name/background"; -1 (and an error) when unknown.
  int ParseColour(const std::string& mark) {
    // Without a slash, substr takes the whole mark and the background is black. "yellow/blue"
    // gives 14 + 16 * 1 = 30, which `& 15` and `>> 4` take apart again.
    size_t slash = mark.find('/');
    int fg = ColourByName(mark.substr(0, slash));
    int bg = slash == std::string::npos ? 0 : ColourByName(mark.substr(slash + 1));
    if (fg < 0 || bg < 0 || bg > 7) {
      Error(line_,
            "unknown colour {" + mark + "} (the sixteen names, a background of the first eight)");
      return -1;
    }
    return fg + 16 * bg;
  }

  // Goes on after a bad character or colour so that one run reports them all, but returns false so
  // that callers don't store the text. An unclosed mark ends it at once, as nothing shows where
  // the text would resume.
  bool Parse(const std::string& text, std::vector<Item>& items) {
    bool ok = true;
    size_t i = 0;
    while (i < text.size()) {
      if (text[i] == '{') {
        if (i + 1 < text.size() && text[i + 1] == '{') {
          items.push_back({false, '{', 0});
          i += 2;
          continue;
        }
        size_t close = text.find('}', i);
        if (close == std::string::npos) {
          Error(line_, "a colour mark is not closed with }");
          return false;
        }
        int c = ParseColour(text.substr(i + 1, close - i - 1));
        if (c < 0)
          ok = false;
        else
          items.push_back({true, 0, c});
        i = close + 1;
        continue;
      }
      char32_t cp = NextCodePoint(text, i);
      if (cp == '\t') {
        Error(line_, "a tab: use spaces, the viewer shows a tab as a symbol");
        ok = false;
        continue;
      }
      auto it = FromUnicode().find(cp);
      if (it == FromUnicode().end()) {
        Error(line_, cp == 0xFFFFFFFF ? "broken UTF-8" : "a character the PC's code page lacks");
        ok = false;
        continue;
      }
      items.push_back({false, it->second, 0});
    }
    return ok;
  }

  static int Columns(const std::vector<Item>& items) {
    int n = 0;
    for (const auto& it : items) n += it.isColour ? 0 : 1;
    return n;
  }

  // Stores one line: the colour in force first, then the items; checks that it fits.
  void Emit(const std::vector<Item>& items, int startColour, int lineNumber) {
    // Marks ahead of the first character replace the starting colour instead of adding sequences:
    // "{yellow}{red}Hi" opens in red and yellow costs nothing.
    int colour = startColour;
    size_t first = 0;
    while (first < items.size() && items[first].isColour) colour = items[first++].colour;
    std::string stored;
    bool shown = false;
    for (size_t k = first; k < items.size(); ++k)
      if (!items[k].isColour && items[k].ch != ' ') shown = true;
    // Spaces on black show nothing and are stored as an empty line. On a background they are
    // visible, so a starting background keeps them.
    if (shown || colour >> 4) {
      stored = ColourSequence(colour);
      int current = colour;
      for (size_t k = first; k < items.size(); ++k) {
        if (items[k].isColour) {
          stored += Transition(current, items[k].colour);
          current = items[k].colour;
        } else {
          stored += static_cast<char>(items[k].ch);
        }
      }
      // The viewer blanks the next row in the colour a line leaves: a background stops here.
      if (current >> 4) stored += "\x1b[0m";
    }
    // A line over a limit is reported and still pushed, so the line count checked in Finish
    // includes it. Width is tested first, and a line gives at most one of the two errors.
    int columns = Columns(items);
    if (columns > limits_.columns)
      Error(lineNumber, "the line is " + std::to_string(columns) +
                            " columns wide; the viewer shows " + std::to_string(limits_.columns));
    else if (stored.size() > limits_.bytes)
      Error(lineNumber, "the line takes " + std::to_string(stored.size()) +
                            " bytes with its colours; the store keeps " +
                            std::to_string(limits_.bytes) + " (fewer colour changes)");
    Push(stored, lineNumber);
  }

  void Push(const std::string& stored, int) {
    out_.lines.push_back(stored);
    lastColumns_ = VisibleColumns(stored);
    std::string shown = ShownText(stored);
    size_t end = shown.find_last_not_of(' ');
    lastEnd_ = end == std::string::npos ? ' ' : shown[end];
  }

  void Centre(const std::vector<Item>& items, int lineNumber) {
    // An odd column left over falls on the right: 9 characters in 74 columns get 32 spaces before
    // them. Text that is too wide gets no padding, and Emit reports it. The padding comes before
    // any marks in the text, so it has the body colour.
    int pad = (limits_.columns - Columns(items)) / 2;
    std::vector<Item> line;
    for (int k = 0; k < pad; ++k) line.push_back({false, ' ', 0});
    line.insert(line.end(), items.begin(), items.end());
    Emit(line, body_, lineNumber);
  }

  // A list item ("■ ...", "3. ...") begins a paragraph of its own; returns the column where its
  // text starts, 0 for other lines.
  static size_t StartsItem(const std::string& text) {
    const size_t indent = Indent(text);
    size_t i = 0;
    while (i < text.size() &&
           (text[i] == ' ' || (text[i] == '{' && text.compare(i, 2, "{{") != 0))) {
      if (text[i] == ' ') {
        ++i;
        continue;
      }
      // A mark that is not closed makes this no item; Parse reports it when the paragraph is
      // flushed.
      size_t close = text.find('}', i);
      if (close == std::string::npos) return 0;
      i = close + 1;
    }
    if (text.compare(i, 4, "\xe2\x96\xa0 ") == 0) return indent + 2;  // ■: three bytes, one column
    size_t d = i;
    while (d < text.size() && text[d] >= '0' && text[d] <= '9') ++d;
    // For "  3. Nails" the result is 2 + 1 + 2 = 5, the column of the N counted from 0.
    // FlushParagraph indents the following rows by it, so they line up under the text.
    if (d > i && d + 1 < text.size() && text[d] == '.' && text[d + 1] == ' ')
      return indent + (d - i) + 2;
    return 0;
  }

  // Leading spaces, counted through any colour marks among them.
  static bool IsBullet(const std::string& text) {
    // Steps over spaces and closed marks in turn. Line uses the answer to let a bullet break into
    // running text, where a number would not.
    size_t i = text.find_first_not_of(' ');
    while (i != std::string::npos && i < text.size() && text[i] == '{' &&
           text.compare(i, 2, "{{") != 0 && text.find('}', i) != std::string::npos)
      i = text.find_first_not_of(' ', text.find('}', i) + 1);
    return i != std::string::npos && text.compare(i, 3, "\xe2\x96\xa0") == 0;
  }

  static size_t Indent(const std::string& text) {
    // "  {red} x" gives 3. A "{{" or an unclosed brace ends the count like any other text.
    size_t n = 0, i = 0;
    while (i < text.size()) {
      if (text[i] == ' ') {
        ++n;
        ++i;
      } else if (text[i] == '{' && text.compare(i, 2, "{{") != 0 &&
                 text.find('}', i) != std::string::npos) {
        i = text.find('}', i) + 1;
      } else {
        break;
      }
    }
    return n;
  }

  // The stored size of a line made of these items, starting in `colour`.
  static size_t StoredSize(const std::vector<Item>& items, int colour) {
    // Prices marks with the same Transition that Emit writes. From cyan, "a{white}b" costs 7 for
    // the opening, 1 for a, 6 for ESC[0;1m and 1 for b: 15 bytes for two columns.
    size_t n = ColourSequence(colour).size();
    int current = colour;
    for (const auto& it : items) {
      if (it.isColour) {
        n += Transition(current, it.colour).size();
        current = it.colour;
      } else {
        ++n;
      }
    }
    return n;
  }

  void FlushParagraph() {
    if (paragraph_.empty()) return;
    std::vector<SourceLine> lines;
    lines.swap(paragraph_);
    size_t firstIndent = Indent(lines[0].text);
    size_t restIndent = StartsItem(lines[0].text);
    if (restIndent == 0 && lines.size() > 1) restIndent = Indent(lines[1].text);

    // Words: runs of shown characters with the colour marks inside or before them.
    struct Word {
      std::vector<Item> items;
      int line;
    };
    std::vector<Word> words;
    Word w{{}, lines[0].number};
    bool hasChar = false;
    for (const auto& l : lines) {
      line_ = l.number;
      std::vector<Item> items;
      if (!Parse(l.text, items)) continue;
      items.push_back({false, ' ', 0});  // the line's end parts words like a space
      for (size_t k = 0; k < items.size(); ++k) {
        const Item& it = items[k];
        bool endsWord = !it.isColour && it.ch == ' ';
        // A mark right after a word belongs with the next one.
        if (it.isColour && hasChar) {
          size_t next = k;
          while (next < items.size() && items[next].isColour) ++next;
          endsWord = next == items.size() || items[next].ch == ' ';
        }
        if (endsWord && hasChar) {
          words.push_back(w);
          w = Word{{}, l.number};
          hasChar = false;
        }
        if (!it.isColour && it.ch == ' ') continue;
        if (w.items.empty()) w.line = l.number;
        w.items.push_back(it);
        if (!it.isColour) hasChar = true;
      }
    }

    int colour = body_;
    std::vector<Item> current;
    int currentLine = lines[0].number;
    int lineStart = colour;
    bool empty = true;
    auto start = [&](size_t indent) {
      current.clear();
      for (size_t k = 0; k < indent; ++k) current.push_back({false, ' ', 0});
      lineStart = colour;
      empty = true;
    };
    start(firstIndent);
    // Joined to the line above, the first word would lose its indent.
    if (!words.empty() && !StartsItem(lines[0].text)) CheckRagged(words[0].items, words[0].line);
    for (const auto& word : words) {
      std::vector<Item> candidate = current;
      if (!empty) candidate.push_back({false, ' ', 0});
      candidate.insert(candidate.end(), word.items.begin(), word.items.end());
      bool narrow = Columns(candidate) <= limits_.columns;
      bool fits = narrow && StoredSize(candidate, lineStart) <= limits_.bytes;
      if (!fits && !empty && narrow)
        Error(word.line, "the line breaks at " + std::to_string(Columns(current)) +
                             " columns though the next word fits: its colour codes fill the " +
                             std::to_string(limits_.bytes) +
                             " bytes the store keeps of a line; change colour less often there");
      if (!fits && !empty) {
        Emit(current, lineStart, currentLine);
        start(restIndent);
        candidate = current;
        candidate.insert(candidate.end(), word.items.begin(), word.items.end());
        currentLine = word.line;
      }
      current = candidate;
      empty = false;
      for (const auto& it : word.items)
        if (it.isColour) colour = it.colour;
    }
    if (!empty || !current.empty()) Emit(current, lineStart, currentLine);
    last_ = Kind::Paragraph;
  }

  std::string file_;
  Limits limits_;
  Built out_;
  int body_ = kDefaultColour;
  int line_ = 0;
  Kind last_ = Kind::Other;
  int lastColumns_ = 0;
  char lastEnd_ = ' ';  // the last shown character of that line (a byte of its UTF-8)
  std::vector<SourceLine> paragraph_;
};

}  // namespace

// Numbers count source lines from 1, including those that store nothing, so errors point into the
// source. A final newline adds no empty line: "a\nb\n" and "a\nb" both give two. CR LF ends work
// as LF does.
Built BuildArticle(const std::string& source, const std::string& fileName, const Limits& limits) {
  Builder b(fileName, limits);
  size_t start = 0;
  int number = 0;
  while (start < source.size()) {
    size_t end = source.find('\n', start);
    if (end == std::string::npos) end = source.size();
    std::string line = source.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    b.Line(line, ++number);
    start = end + 1;
  }
  return b.Finish();
}

std::string StoredBytes(const std::vector<std::string>& lines) {
  std::string out;
  // The last line gets its CR LF too, so the size is the sum of the lines plus two bytes for each.
  for (const auto& l : lines) out += l + "\r\n";
  return out;
}

// A stored character is one byte and one column, so everything outside an escape sequence counts.
// Sequences are taken to end at the next m, as the colour sequences built above do; one without an
// m ends the count.
int VisibleColumns(const std::string& storedLine) {
  int n = 0;
  for (size_t i = 0; i < storedLine.size(); ++i) {
    if (storedLine[i] == '\x1b') {
      size_t m = storedLine.find('m', i);
      if (m == std::string::npos) break;
      i = m;
      continue;
    }
    ++n;
  }
  return n;
}

// Walks the line as VisibleColumns does, but the result is UTF-8, where one column may take
// several bytes. Its size is therefore no measure of width.
std::string ShownText(const std::string& storedLine) {
  std::string out;
  for (size_t i = 0; i < storedLine.size(); ++i) {
    if (storedLine[i] == '\x1b') {
      size_t m = storedLine.find('m', i);
      if (m == std::string::npos) break;
      i = m;
      continue;
    }
    out += pc::Cp437ToUtf8(static_cast<unsigned char>(storedLine[i]));
  }
  return out;
}

}  // namespace articles
