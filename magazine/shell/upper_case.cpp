/*
 * Upper-cases a copy of the text, cut to its first 255 characters.
 */
#include "magazine/shell/upper_case.h"

std::string UpperCase(const std::string& text) {
  std::string out = text.substr(0, 255);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}
