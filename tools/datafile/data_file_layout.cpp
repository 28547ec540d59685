/*
 * Turns articles into one run of text lines with the unpacker's bytes behind them, or stops at the
 * first fault. AssembleDataFile checks the unpacker first, then passes each article through
 * CheckName and SplitLines while collecting marker, line count and text in one list. The search
 * for false markers needs that whole list, so it comes after the loop. The output is touched only
 * when every check has passed, so a failed call leaves the caller's bytes as they were.
 */
#include "tools/datafile/data_file_layout.h"

namespace datafile {

namespace {

constexpr char CR = '\r', LF = '\n', CtrlZ = '\x1A';

// Splits an article's text into its lines; false with the fault in `error`.
bool SplitLines(const Article& a, std::vector<std::string>& lines, std::string& error) {
  const std::string& t = a.text;
  std::string line;
  for (size_t i = 0; i < t.size(); ++i) {
    // Counts from 1: the finished lines plus the one being read.
    const std::string where = a.source + ": line " + std::to_string(lines.size() + 1);
    char c = t[i];
    if (c == CtrlZ) {
      error = where + " holds a Ctrl-Z byte, which would end the magazine's text there";
      return false;
    }
    if (c == LF) {
      error = where + " has an LF without a CR before it; lines end in CR LF";
      return false;
    }
    if (c == CR) {
      if (i + 1 >= t.size() || t[i + 1] != LF) {
        error = where + " has a CR without an LF after it; lines end in CR LF";
        return false;
      }
      if (line.size() > MaxLineLength) {
        error = where + " has " + std::to_string(line.size()) + " characters; the viewer keeps " +
                std::to_string(MaxLineLength);
        return false;
      }
      lines.push_back(line);
      line.clear();
      // Steps over the LF, so that the next round does not see it as an LF without a CR.
      ++i;
      continue;
    }
    line += c;
  }
  // Text left here had no CR LF after it. An empty article passes with no lines at all.
  if (!line.empty()) {
    error = a.source + ": the last line does not end in CR LF";
    return false;
  }
  if (lines.size() > MaxLines) {
    error = a.source + ": " + std::to_string(lines.size()) + " lines; the viewer holds " +
            std::to_string(MaxLines);
    return false;
  }
  return true;
}

bool CheckName(const Article& a, std::string& error) {
  const std::string& n = a.segmentName;
  if (n.empty() || n.size() > MaxNameLength) {
    error = a.source + ": a segment name has 1 to " + std::to_string(MaxNameLength) + " characters";
    return false;
  }
  for (char c : n)
    if (c == CR || c == LF || c == CtrlZ) {
      error = a.source + ": the segment name holds a line end or Ctrl-Z";
      return false;
    }
  return true;
}

}  // namespace

bool AssembleDataFile(const std::vector<Article>& articles, const std::string& unpacker,
                      std::string& out, std::string& error) {
  if (unpacker.size() != UnpackerSize) {
    error = "the unpacker has " + std::to_string(unpacker.size()) + " bytes; the start-up " +
            "sequence takes the last " + std::to_string(UnpackerSize) + " bytes of the data file";
    return false;
  }
  // Every line of the text part in order, and which segment's marker stands where.
  std::vector<std::string> all;
  std::vector<std::pair<size_t, size_t>> markers;  // line index, article index
  for (size_t k = 0; k < articles.size(); ++k) {
    const Article& a = articles[k];
    std::vector<std::string> lines;
    if (!CheckName(a, error) || !SplitLines(a, lines, error)) return false;
    // The index is taken before the name is added, so it points at the marker itself. A first
    // article with 2 lines fills indexes 0 to 3, and the next marker stands at 4.
    markers.emplace_back(all.size(), k);
    all.push_back(a.segmentName);
    all.push_back(std::to_string(lines.size()));
    all.insert(all.end(), lines.begin(), lines.end());
  }
  // The magazine takes the first line that equals a name as its marker: nothing before a
  // segment's own marker may look like it.
  for (const auto& [at, k] : markers) {
    const std::string& name = articles[k].segmentName;
    // Counts and names are searched as well as text: a later segment called "2" clashes with the
    // count of a 2-line article, and a repeated name clashes with its own first marker.
    for (size_t i = 0; i < at; ++i)
      if (all[i].substr(0, MaxNameLength) == name) {
        error = articles[k].source + ": the segment name " + name +
                " already stands on an earlier line of the data file (line " +
                std::to_string(i + 1) + "), which the magazine would take for its marker";
        return false;
      }
  }
  out.clear();
  for (const auto& line : all) out += line + "\r\n";
  out += unpacker;
  return true;
}

}  // namespace datafile
