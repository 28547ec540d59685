#include "tools/gif/scene_source.h"

#include <sstream>

namespace tools {

namespace {
std::string Trim(const std::string& s) {
  size_t a = s.find_first_not_of(" \t\r");
  if (a == std::string::npos) return {};
  size_t b = s.find_last_not_of(" \t\r");
  return s.substr(a, b - a + 1);
}
}  // namespace

std::string SceneSource::text(const std::string& key, const std::string& otherwise) const {
  for (const auto& [k, v] : entries)
    if (k == key) return v;
  return otherwise;
}

double SceneSource::number(const std::string& key, double otherwise) const {
  std::string v = text(key);
  return v.empty() ? otherwise : std::stod(v);
}

std::vector<std::string> SceneSource::all(const std::string& key) const {
  std::vector<std::string> out;
  for (const auto& [k, v] : entries)
    if (k == key) out.push_back(v);
  return out;
}

SceneSource ParseSceneSource(const std::string& text) {
  SceneSource source;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    size_t hash = line.find('#');
    if (hash != std::string::npos) line.erase(hash);
    line = Trim(line);
    if (line.empty()) continue;
    size_t space = line.find_first_of(" \t");
    if (space == std::string::npos)
      source.entries.emplace_back(line, "");
    else
      source.entries.emplace_back(line.substr(0, space), Trim(line.substr(space)));
  }
  return source;
}

std::vector<std::string> SplitFields(const std::string& value) {
  std::vector<std::string> out;
  std::string field;
  std::istringstream in(value);
  while (std::getline(in, field, '|')) out.push_back(Trim(field));
  return out;
}

}  // namespace tools
