#pragma once
// A picture's source: lines of a key and its value, '#' to the end of a line a comment.
#include <string>
#include <utility>
#include <vector>

namespace tools {

struct SceneSource {
  std::vector<std::pair<std::string, std::string>> entries;

  std::string text(const std::string& key, const std::string& otherwise = {}) const;
  double number(const std::string& key, double otherwise) const;
  std::vector<std::string> all(const std::string& key) const;
};

SceneSource ParseSceneSource(const std::string& text);
// Splits "a | b | c" into its trimmed fields.
std::vector<std::string> SplitFields(const std::string& value);

}  // namespace tools
