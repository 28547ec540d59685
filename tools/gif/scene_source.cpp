/*
 * Turns lines of text into entries and answers lookups by key. Parsing itself accepts repeated and
 * unknown keys; these come to light later, when a lookup meets a second value or when the unused
 * entries are listed. Lookups of values mark their entries as used, so the list of unused ones
 * means something only after the painter has asked for all it needs.
 */
#include "tools/gif/scene_source.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace tools {

namespace {
std::string Trim(const std::string& s) {
  size_t a = s.find_first_not_of(" \t\r");
  if (a == std::string::npos) return {};
  size_t b = s.find_last_not_of(" \t\r");
  return s.substr(a, b - a + 1);
}

std::string Where(int line) {
  return "line " + std::to_string(line) + ": ";
}
}  // namespace

std::string SceneSource::text(const std::string& key, const std::string& otherwise) const {
  const SceneEntry* found = nullptr;
  for (const SceneEntry& e : entries) {
    if (e.key != key) continue;
    // The mark is mutable so that a const lookup can leave it.
    e.used = true;
    if (found)
      throw SceneError(Where(e.line) + "'" + key + "' is given twice (first on line " +
                       std::to_string(found->line) + "): keep one");
    found = &e;
  }
  return found ? found->value : otherwise;
}

double SceneSource::number(const std::string& key, double otherwise) const {
  std::string v = text(key);
  // A key standing alone on its line has an empty value and so gives the default, not a fault.
  return v.empty() ? otherwise : FieldNumber(v, key, lineOf(key));
}

std::vector<std::string> SceneSource::all(const std::string& key) const {
  std::vector<std::string> out;
  for (const SceneEntry& e : entries)
    if (e.key == key) {
      e.used = true;
      out.push_back(e.value);
    }
  return out;
}

int SceneSource::lineOf(const std::string& key, size_t index) const {
  // The index counts down on matching keys only, because && stops at a different key: with index 1
  // the first match is passed over and the second returned.
  for (const SceneEntry& e : entries)
    if (e.key == key && index-- == 0) return e.line;
  return 0;
}

std::vector<std::string> SceneSource::unused(const std::string& picture) const {
  std::vector<std::string> faults;
  for (const SceneEntry& e : entries)
    if (!e.used)
      faults.push_back(Where(e.line) + "'" + e.key + "' is not a key of the " + picture +
                       " picture: check its spelling (the project's content/pictures shows the "
                       "keys)");
  return faults;
}

SceneSource ParseSceneSource(const std::string& text) {
  SceneSource source;
  std::istringstream in(text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    line = Trim(line);
    if (line.empty() || line[0] == '#') continue;
    size_t space = line.find_first_of(" \t");
    if (space == std::string::npos)
      source.entries.push_back({line, "", number});
    else
      source.entries.push_back({line.substr(0, space), Trim(line.substr(space)), number});
  }
  return source;
}

// An empty field between bars is kept, but a bar at the very end adds none: "a||b" gives three
// fields, "a|" one, and an empty value none.
std::vector<std::string> SplitFields(const std::string& value) {
  std::vector<std::string> out;
  std::string field;
  std::istringstream in(value);
  while (std::getline(in, field, '|')) out.push_back(Trim(field));
  return out;
}

double FieldNumber(const std::string& field, const std::string& what, int line) {
  const char* start = field.c_str();
  char* end = nullptr;
  errno = 0;
  double v = std::strtod(start, &end);
  // strtod stops quietly at the first character it can't use, so "12px" is caught by the end test.
  // It also accepts "inf" and "nan", which isfinite turns away. errno is cleared beforehand
  // because a successful call leaves an old value standing.
  if (field.empty() || end == start || *end != '\0' || errno == ERANGE || !std::isfinite(v))
    throw SceneError(Where(line) + "'" + field + "' is not a number, and " + what +
                     " takes one (as in " + what + " 12 or 4.5)");
  return v;
}

}  // namespace tools
