/*
 * Keeps variables as NAME=value strings searched from the front; get and set both upper-case the
 * name they are given before comparing, while stored names are matched as they stand.
 */
#include "pc/dos/environment.h"

#include <cctype>

namespace pc {

namespace {
std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}
// The length test keeps the index in range, and demanding '=' right after the name stops PATH from
// matching PATHX=1.
bool Names(const std::string& entry, const std::string& upperName) {
  return entry.size() > upperName.size() && entry[upperName.size()] == '=' &&
         entry.compare(0, upperName.size(), upperName) == 0;
}
}  // namespace

std::string Environment::get(const std::string& name) const {
  std::string key = Upper(name);
  for (const std::string& e : strings_)
    if (Names(e, key)) return e.substr(key.size() + 1);
  return {};
}

void Environment::set(const std::string& name, const std::string& value) {
  std::string key = Upper(name);
  for (auto it = strings_.begin(); it != strings_.end(); ++it) {
    if (!Names(*it, key)) continue;
    if (value.empty())
      strings_.erase(it);
    else
      *it = key + "=" + value;
    return;
  }
  if (!value.empty()) strings_.push_back(key + "=" + value);
}

}  // namespace pc
