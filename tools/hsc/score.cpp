/*
 * Reads the text of a score into a Score, and note names into note bytes. The reader goes line by
 * line and lets its state decide what a line means: a row while a pattern is open, a setting while
 * an instrument is open, otherwise a statement. The helpers return false with a reason, the first
 * fault ends the reading, and the caller then gets no score but the reason with its line number.
 * Whether the patterns in the order list exist is not checked here.
 */
#include "tools/hsc/score.h"

#include <cctype>
#include <sstream>

namespace hsc {

namespace {

std::string Trim(const std::string& s) {
  size_t a = s.find_first_not_of(" \t\r");
  if (a == std::string::npos) return "";
  size_t b = s.find_last_not_of(" \t\r");
  return s.substr(a, b - a + 1);
}

std::vector<std::string> Words(const std::string& s) {
  std::istringstream in(s);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// Every bar parts two fields, even empty ones, so there is always at least one field. A row that
// closes with a bar therefore has one cell too many and is refused by readRow.
std::vector<std::string> SplitBars(const std::string& s) {
  std::vector<std::string> out;
  size_t start = 0;
  for (;;) {
    size_t bar = s.find('|', start);
    out.push_back(
        Trim(s.substr(start, bar == std::string::npos ? std::string::npos : bar - start)));
    if (bar == std::string::npos) return out;
    start = bar + 1;
  }
}

bool ParseInt(const std::string& s, int lo, int hi, int& out) {
  // At most three digits keeps v below 1000, so it can't overflow. Leading zeros count as digits:
  // "007" is 7, but "0010" fails. On failure `out` keeps its old value.
  if (s.empty() || s.size() > 3) return false;
  int v = 0;
  for (char c : s) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    v = v * 10 + (c - '0');
  }
  if (v < lo || v > hi) return false;
  out = v;
  return true;
}

// "multiple=2", "level=30", or a flag word such as "hold".
bool ParseOperatorWord(const std::string& w, Operator& op, std::string& error) {
  // The assignment is itself true, so it sets the flag and reports success at once.
  if (w == "tremolo") return op.tremolo = true;
  if (w == "vibrato") return op.vibrato = true;
  if (w == "hold") return op.hold = true;
  if (w == "keyscale") return op.keyScale = true;
  size_t eq = w.find('=');
  if (eq == std::string::npos) {
    error = "unknown operator setting \"" + w + "\"";
    return false;
  }
  std::string key = w.substr(0, eq), value = w.substr(eq + 1);
  // The targets point into `op`, so ParseInt stores straight into the operator's field.
  struct Field {
    const char* name;
    int* target;
    int hi;
  };
  const Field fields[] = {
      {"multiple", &op.multiple, 15}, {"level", &op.level, 63}, {"ksl", &op.ksl, 3},
      {"attack", &op.attack, 15},     {"decay", &op.decay, 15}, {"sustain", &op.sustain, 15},
      {"release", &op.release, 15},   {"wave", &op.wave, 3}};
  for (const Field& f : fields) {
    if (key != f.name) continue;
    if (!ParseInt(value, 0, f.hi, *f.target)) {
      error = key + " must be 0 to " + std::to_string(f.hi);
      return false;
    }
    return true;
  }
  error = "unknown operator setting \"" + key + "\"";
  return false;
}

// A cell's effect word: what the player does on that row (see docs/score.md).
bool ParseEffect(const std::string& fx, uint8_t& effect) {
  int n = 0;
  // Leaves the parsed number in n for the code below. A bare prefix without digits fails.
  auto number = [&](size_t prefix, int lo, int hi) {
    return fx.size() > prefix && ParseInt(fx.substr(prefix), lo, hi, n);
  };
  // The level divided by four fits the low nibble: c40 gives AAh and m60 gives BFh. A level such
  // as c41 matches nothing further down either and ends as an unknown effect.
  if ((fx[0] == 'c' || fx[0] == 'm' || fx[0] == 'v') && number(1, 0, 60) && n % 4 == 0) {
    // Carrier (Ax), modulator (Bx) or both operators' (Cx) output level, in steps of four.
    effect = static_cast<uint8_t>((fx[0] == 'c' ? 0xA0 : fx[0] == 'm' ? 0xB0 : 0xC0) | (n / 4));
    return true;
  }
  struct Word {
    const char* prefix;
    uint8_t high;
    int lo, hi, offset;  // the effect's low nibble is the number less `offset`
  };
  static const Word words[] = {{"up", 0x10, 1, 15, 0},
                               {"down", 0x20, 1, 15, 0},
                               {"fb", 0x60, 0, 7, 0},
                               {"jump", 0xD0, 0, 15, 0},
                               {"speed", 0xF0, 1, 16, 1}};
  // No prefix here begins another, so the order of the table doesn't matter. As an example, speed6
  // has 1 taken off and becomes F5h.
  for (const Word& w : words) {
    size_t len = std::string(w.prefix).size();
    if (fx.compare(0, len, w.prefix) == 0 && number(len, w.lo, w.hi)) {
      effect = static_cast<uint8_t>(w.high | (n - w.offset));
      return true;
    }
  }
  if (fx == "break") return (effect = 0x01), true;
  if (fx == "fadein") return (effect = 0x03), true;
  return false;
}

bool ParseCell(const std::string& text, Cell& cell, std::string& error) {
  std::vector<std::string> w = Words(text);
  if (w.empty() || w.size() > 2) {
    error = "a cell is a note and an optional effect: \"" + text + "\"";
    return false;
  }
  const std::string& note = w[0];
  // The empty and key-off spellings are taken before NoteByte is asked, so a 0 from it can only
  // mean a bad name.
  if (note == "---" || note == "...") {
    cell.note = 0;
  } else if (note == "off" || note == "===") {
    cell.note = 0x7F;
  } else if (!(cell.note = NoteByte(note))) {
    error = "not a note from C#0 to C-8: \"" + note + "\" (write C-4, C#4 or Db4, or off or ---)";
    return false;
  }
  // Without an effect the cell keeps the 0 it got when its pattern was created.
  if (w.size() < 2 || w[1] == "---" || w[1] == "...") return true;
  if (ParseEffect(w[1], cell.effect)) return true;
  error = "\"" + w[1] +
          "\" is not an effect: cNN, mNN or vNN (a level 0 to 60 in steps of 4), upN, downN, fbN, "
          "speedN, jumpN, break or fadein (docs/score.md)";
  return false;
}

std::string RowName(int row) {
  return (row < 10 ? "0" : "") + std::to_string(row);
}

// The score read line by line: the statements at the top, an instrument's settings up to its
// "end", a pattern's rows from 00 up to at most 63.
class ScoreReader {
 public:
  std::optional<Score> read(const std::string& text, std::string& error) {
    std::istringstream in(text);
    std::string raw;
    while (std::getline(in, raw)) {
      ++line_;
      // A semicolon cuts off the rest of the line, even inside a quoted title. Without one, find
      // gives npos and substr keeps the whole line.
      std::string l = Trim(raw.substr(0, raw.find(';')));
      // Stopping here leaves line_ on the faulty line, which the message then names.
      if (!l.empty() && !readLine(l)) break;
    }
    // A fault found only at the end of the text is reported with the number of the last line read.
    if (fault_.empty()) finish();
    if (!fault_.empty()) {
      error = "line " + std::to_string(line_) + ": " + fault_;
      return std::nullopt;
    }
    // The score is moved out of the member, so a reader serves for one text; ParseScore makes a
    // new one for each call.
    return std::move(score_);
  }

 private:
  bool fail(const std::string& what) {
    fault_ = what;
    return false;
  }

  bool readLine(const std::string& l) {
    if (pattern_ && std::isdigit(static_cast<unsigned char>(l[0]))) return readRow(l);
    // Any other line ends the pattern: the rows not written stay empty.
    pattern_ = nullptr;
    std::vector<std::string> w = Words(l);
    if (w.empty()) return true;  // only white space the trim does not take, such as a form feed
    // A pattern and an instrument are never open together: pattern_ has just been cleared, and
    // statements are reached only with no instrument open. Up to its "end" an instrument takes
    // every line as a setting, so a "pattern 3" before that is a fault.
    if (instrument_) return readInstrumentSetting(w);
    if (std::isdigit(static_cast<unsigned char>(l[0])))
      return fail(
          "a row outside a pattern: a pattern's rows follow its \"pattern N\" line, "
          "and any other line ends the pattern");
    return readStatement(l, w);
  }

  bool readRow(const std::string& l) {
    std::vector<std::string> cells = SplitBars(l);
    int row = 0;
    // After row 63 nextRow_ is 64. Testing this first gives a fitting message instead of asking
    // for a row 64, and keeps the index below within the pattern.
    if (nextRow_ == kRows) return fail("a pattern has the rows 00 to 63");
    // The first field must be the row number alone, so a bar has to follow it before the first
    // cell.
    if (!ParseInt(cells[0], 0, kRows - 1, row) || row != nextRow_)
      return fail("expected row " + RowName(nextRow_) +
                  ": a pattern's rows go in order from 00, and the pattern may end after any "
                  "of them (the rows not written are empty)");
    if (cells.size() != kChannels + 1) return fail("a row has nine cells, parted by |");
    std::string error;
    // Field 0 is the row number, so channel c is in field c + 1. An empty field is a fault: a cell
    // without a note is written as --- or "...".
    for (int c = 0; c < kChannels; ++c)
      if (!ParseCell(cells[c + 1], (*pattern_)[row][c], error)) return fail(error);
    ++nextRow_;
    return true;
  }

  bool readInstrumentSetting(const std::vector<std::string>& w) {
    Instrument& in = *instrument_;
    if (w[0] == "end") {
      instrument_ = nullptr;
    } else if (w[0] == "connection" && w.size() == 2 && (w[1] == "fm" || w[1] == "additive")) {
      in.additive = w[1] == "additive";
    } else if (w[0] == "feedback" && w.size() == 2) {
      if (!ParseInt(w[1], 0, 7, in.feedback)) return fail("feedback is 0 to 7");
    } else if (w[0] == "finetune" && w.size() == 2) {
      if (!ParseInt(w[1], 0, 15, in.finetune)) return fail("finetune is 0 to 15");
    } else if (w[0] == "modulator" || w[0] == "carrier") {
      Operator& op = w[0] == "modulator" ? in.modulator : in.carrier;
      std::string error;
      // Settings are laid over what the operator already holds, so they may be spread over several
      // lines, a later one replaces an earlier one, and those not named keep their defaults.
      for (size_t i = 1; i < w.size(); ++i)
        if (!ParseOperatorWord(w[i], op, error)) return fail(error);
    } else {
      return fail("unknown instrument setting \"" + w[0] +
                  "\": connection, feedback, finetune, modulator, carrier or end");
    }
    return true;
  }

  bool readStatement(const std::string& l, const std::vector<std::string>& w) {
    if (w[0] == "title") return readTitle(l);
    if (w[0] == "instrument" && w.size() >= 2) return readInstrument(w);
    if (w[0] == "order") return readOrder(w);
    if (w[0] == "pattern" && w.size() == 2) return readPattern(w);
    if (w[0] == "speed" && w.size() == 2) return readSpeed(w);
    return fail("unknown statement \"" + w[0] +
                "\": title, speed, instrument, order or pattern (docs/score.md)");
  }

  bool readTitle(const std::string& l) {
    // Works on the whole line because splitting into words would lose the spacing. Taking the
    // first and the last quote lets a title contain quotes itself.
    size_t q = l.find('"'), r = l.rfind('"');
    if (q == std::string::npos || r == q) return fail("title \"...\"");
    score_.title = l.substr(q + 1, r - q - 1);
    return true;
  }

  bool readInstrument(const std::vector<std::string>& w) {
    int n = 0;
    if (!ParseInt(w[1], 0, kInstruments - 1, n)) return fail("instrument 0 to 127");
    instrument_ = &score_.instruments[static_cast<size_t>(n)];
    if (instrument_->defined) return fail("instrument " + w[1] + " twice");
    instrument_->defined = true;
    // The name is a single word; words after it are ignored.
    instrument_->name = w.size() > 2 ? w[2] : "";
    return true;
  }

  bool readOrder(const std::vector<std::string>& w) {
    for (size_t i = 1; i < w.size(); ++i) {
      int n = 0;
      if (!ParseInt(w[i], 0, kMaxPatterns - 1, n)) return fail("order entries are patterns 0-49");
      // Entries are appended, so the order list can run over several "order" lines, and the limit
      // below is for their total.
      score_.order.push_back(n);
    }
    if (static_cast<int>(score_.order.size()) > kMaxOrders) return fail("at most 50 orders");
    return true;
  }

  bool readPattern(const std::vector<std::string>& w) {
    int n = 0;
    if (!ParseInt(w[1], 0, kMaxPatterns - 1, n)) return fail("pattern 0 to 49");
    // Patterns may come in any sequence: starting with pattern 5 makes six places, of which 0 to 4
    // stay empty until written. BuildModule refuses those that are still empty.
    if (score_.patterns.size() <= static_cast<size_t>(n)) score_.patterns.resize(n + 1);
    if (score_.patterns[n]) return fail("pattern " + w[1] + " twice");
    score_.patterns[n].emplace();
    // Growing the vector can move its patterns and leave such a pointer dangling. That can't
    // happen to this one, since readLine clears it before any statement is read.
    pattern_ = &*score_.patterns[n];
    nextRow_ = 0;
    return true;
  }

  bool readSpeed(const std::vector<std::string>& w) {
    // Lines count from 1, so 0 means that no speed has been given.
    if (speedLine_)
      return fail("speed is given twice (first on line " + std::to_string(speedLine_) + ")");
    if (!ParseInt(w[1], 1, 16, score_.speed))
      return fail("speed is the ticks a row lasts, 1 to 16 (18.2 ticks a second)");
    speedLine_ = line_;
    return true;
  }

  void finish() {
    if (instrument_) fail("instrument without end");
  }

  Score score_;
  int line_ = 0, speedLine_ = 0;
  Instrument* instrument_ = nullptr;
  Pattern* pattern_ = nullptr;
  int nextRow_ = 0;
  std::string fault_;
};

}  // namespace

uint8_t NoteByte(const std::string& name) {
  static const int kSemitone[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (name.size() != 3) return 0;
  char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
  if (letter < 'A' || letter > 'G' || !std::isdigit(static_cast<unsigned char>(name[2]))) return 0;
  // 99 marks a character that is no accidental. A flat must be a small b, while the note letter
  // may be of either case.
  int shift = name[1] == '-' ? 0 : name[1] == '#' ? 1 : name[1] == 'b' ? -1 : 99;
  if (shift == 99) return 0;
  // C-4 gives 12 * 5 + 0 = 60 and so byte 48. A flat may cross the octave: Cb4 is 59, byte 47, the
  // same as B-3. C-0 would be byte 0, which stands for no note, so it is refused like anything
  // above C-8.
  int midi = 12 * (name[2] - '0' + 1) + kSemitone[letter - 'A'] + shift;
  // The module's notes start on C#0 (byte 1) and go up by semitones to C-8 (byte 96).
  int byte = midi - 12;
  return byte >= 1 && byte <= 96 ? static_cast<uint8_t>(byte) : 0;
}

std::optional<Score> ParseScore(const std::string& text, std::string& error) {
  return ScoreReader().read(text, error);
}

}  // namespace hsc
