#pragma once
// The DOS environment: NAME=value strings that every program gets a copy of.
#include <string>
#include <vector>

namespace pc {

class Environment {
 public:
  Environment() = default;
  explicit Environment(std::vector<std::string> strings) : strings_(std::move(strings)) {}
  // The value of a variable (names are upper case, as SET makes them), or empty when unset.
  std::string get(const std::string& name) const;
  // An empty value removes the variable, as "SET NAME=" does.
  void set(const std::string& name, const std::string& value);
  const std::vector<std::string>& strings() const { return strings_; }

 private:
  std::vector<std::string> strings_;
};

}  // namespace pc
