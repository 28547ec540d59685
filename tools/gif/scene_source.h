#pragma once
// A described picture's source: lines of a key and its value; a line whose first character (after
// spaces) is '#' is a comment, and a '#' anywhere else is part of the value. Reading is strict:
// a value that is not a number where one is wanted, a key given twice that is taken once, and a
// key that the painter never asks for (a misspelling) are faults, each with its line.
#include <stdexcept>
#include <string>
#include <vector>

namespace tools {

// A fault of a source: "line N: what to do".
class SceneError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct SceneEntry {
  std::string key, value;
  int line = 0;
  mutable bool used = false;
};

struct SceneSource {
  std::vector<SceneEntry> entries;

  // The value of a key given at most once.
  std::string text(const std::string& key, const std::string& otherwise = {}) const;
  double number(const std::string& key, double otherwise) const;
  // Every value of a key that may be given many times.
  std::vector<std::string> all(const std::string& key) const;
  // The line a value of `key` stands on (its `index`-th one), 0 when not given.
  int lineOf(const std::string& key, size_t index = 0) const;
  // Faults for the entries nobody asked for, once the painter is done.
  std::vector<std::string> unused(const std::string& picture) const;
};

SceneSource ParseSceneSource(const std::string& text);
// Splits "a | b | c" into its trimmed fields.
std::vector<std::string> SplitFields(const std::string& value);
// A number from a field; throws a SceneError naming `what` and `line` when it is none.
double FieldNumber(const std::string& field, const std::string& what, int line);

}  // namespace tools
