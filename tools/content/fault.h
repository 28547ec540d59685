#pragma once
// What a check of the content found: a file, a line (0 when the fault is the whole file's) and
// what is wrong with what to do about it.
#include <string>
#include <vector>

namespace content {

struct Fault {
  std::string file;
  int line = 0;
  std::string what;
  bool warning = false;  // shown, but the issue still builds
};

using Faults = std::vector<Fault>;

// "FILE:LINE: what" (or "FILE: what"), with "warning: " before a warning's text.
std::string FaultLine(const Fault& fault);
bool HasErrors(const Faults& faults);

}  // namespace content
