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

bool ParseCell(const std::string& text, Cell& cell, std::string& error) {
  std::vector<std::string> w = Words(text);
  if (w.empty() || w.size() > 2) {
    error = "a cell is a note and an optional effect: \"" + text + "\"";
    return false;
  }
  const std::string& note = w[0];
  if (note == "---" || note == "...") {
    cell.note = 0;
  } else if (note == "off" || note == "===") {
    cell.note = 0x7F;
  } else if (!(cell.note = NoteByte(note))) {
    error = "not a note from C#0 to C-8: \"" + note + "\"";
    return false;
  }
  if (w.size() < 2 || w[1] == "---" || w[1] == "...") return true;
  const std::string& fx = w[1];
  int level = 0;
  if ((fx[0] == 'c' || fx[0] == 'm') && ParseInt(fx.substr(1), 0, 63, level) && level % 4 == 0) {
    // Carrier (Ax) or modulator (Bx) total level, in steps of four.
    cell.effect = static_cast<uint8_t>((fx[0] == 'c' ? 0xA0 : 0xB0) | (level / 4));
    return true;
  }
  error = "an effect is cNN or mNN, a level 0 to 60 in steps of 4: \"" + fx + "\"";
  return false;
}

}  // namespace

uint8_t NoteByte(const std::string& name) {
  static const int kSemitone[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (name.size() != 3) return 0;
  char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
  if (letter < 'A' || letter > 'G' || !std::isdigit(static_cast<unsigned char>(name[2]))) return 0;
  int shift = name[1] == '-' ? 0 : name[1] == '#' ? 1 : name[1] == 'b' ? -1 : 99;
  if (shift == 99) return 0;
  int midi = 12 * (name[2] - '0' + 1) + kSemitone[letter - 'A'] + shift;
  // The module's notes start on C#0 (byte 1) and go up by semitones to C-8 (byte 96).
  int byte = midi - 12;
  return byte >= 1 && byte <= 96 ? static_cast<uint8_t>(byte) : 0;
}

std::optional<Score> ParseScore(const std::string& text, std::string& error) {
  Score score;
  std::istringstream in(text);
  std::string raw;
  int lineNo = 0;
  Instrument* instrument = nullptr;
  Pattern* pattern = nullptr;
  int nextRow = 0;
  auto fail = [&](const std::string& what) {
    error = "line " + std::to_string(lineNo) + ": " + what;
    return std::nullopt;
  };
  auto patternDone = [&]() { return !pattern || nextRow == kRows; };
  while (std::getline(in, raw)) {
    ++lineNo;
    std::string line = Trim(raw.substr(0, raw.find(';')));
    if (line.empty()) continue;
    std::vector<std::string> w = Words(line);
    if (pattern && std::isdigit(static_cast<unsigned char>(line[0]))) {
      std::vector<std::string> cells = SplitBars(line);
      int row = 0;
      if (nextRow == kRows) return fail("a pattern has the rows 00 to 63");
      if (!ParseInt(cells[0], 0, kRows - 1, row) || row != nextRow)
        return fail("expected row " + std::to_string(nextRow));
      if (cells.size() != kChannels + 1) return fail("a row has nine cells");
      for (int c = 0; c < kChannels; ++c)
        if (!ParseCell(cells[c + 1], (*pattern)[row][c], error)) return fail(error);
      ++nextRow;
      continue;
    }
    if (!patternDone()) return fail("pattern ends before row 63");
    pattern = nullptr;
    if (instrument) {
      if (w[0] == "end") {
        instrument = nullptr;
      } else if (w[0] == "connection" && w.size() == 2 && (w[1] == "fm" || w[1] == "additive")) {
        instrument->additive = w[1] == "additive";
      } else if (w[0] == "feedback" && w.size() == 2) {
        if (!ParseInt(w[1], 0, 7, instrument->feedback)) return fail("feedback is 0 to 7");
      } else if (w[0] == "finetune" && w.size() == 2) {
        if (!ParseInt(w[1], 0, 15, instrument->finetune)) return fail("finetune is 0 to 15");
      } else if (w[0] == "modulator" || w[0] == "carrier") {
        Operator& op = w[0] == "modulator" ? instrument->modulator : instrument->carrier;
        for (size_t i = 1; i < w.size(); ++i)
          if (!ParseOperatorWord(w[i], op, error)) return fail(error);
      } else {
        return fail("unknown instrument setting \"" + w[0] + "\"");
      }
      continue;
    }
    if (w[0] == "title") {
      size_t q = line.find('"'), r = line.rfind('"');
      if (q == std::string::npos || r == q) return fail("title \"...\"");
      score.title = line.substr(q + 1, r - q - 1);
    } else if (w[0] == "instrument" && w.size() >= 2) {
      int n = 0;
      if (!ParseInt(w[1], 0, kInstruments - 1, n)) return fail("instrument 0 to 127");
      instrument = &score.instruments[static_cast<size_t>(n)];
      if (instrument->defined) return fail("instrument " + w[1] + " twice");
      instrument->defined = true;
      instrument->name = w.size() > 2 ? w[2] : "";
    } else if (w[0] == "order") {
      for (size_t i = 1; i < w.size(); ++i) {
        int n = 0;
        if (!ParseInt(w[i], 0, kMaxPatterns - 1, n)) return fail("order entries are patterns 0-49");
        score.order.push_back(n);
      }
      if (static_cast<int>(score.order.size()) > kMaxOrders) return fail("at most 50 orders");
    } else if (w[0] == "pattern" && w.size() == 2) {
      int n = 0;
      if (!ParseInt(w[1], 0, kMaxPatterns - 1, n)) return fail("pattern 0 to 49");
      if (score.patterns.size() <= static_cast<size_t>(n)) score.patterns.resize(n + 1);
      if (score.patterns[n]) return fail("pattern " + w[1] + " twice");
      score.patterns[n].emplace();
      pattern = &*score.patterns[n];
      nextRow = 0;
    } else {
      return fail("unknown statement \"" + w[0] + "\"");
    }
  }
  if (!patternDone()) return fail("pattern ends before row 63");
  if (instrument) return fail("instrument without end");
  return score;
}

}  // namespace hsc
