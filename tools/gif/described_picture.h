#pragma once
// A described picture (intro.txt, members.txt) painted from its text: once for each text in a
// process, as velk-issue build checks the folder and then makes the data file from it.
#include <optional>
#include <string>
#include <vector>

#include "tools/gif/indexed_picture.h"

namespace tools {

struct DescribedPicture {
  std::optional<IndexedPicture> picture;  // nothing when the text has faults
  std::vector<std::string> errors;        // "line N: what", or a whole text's fault
};

// `name` is intro or members, the picture the text describes.
const DescribedPicture& PaintDescribedPicture(const std::string& name, const std::string& text);

}  // namespace tools
