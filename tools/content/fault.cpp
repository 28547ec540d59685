/*
 * Turns a fault into its printed line and tells whether a list holds any errors, warnings not
 * counting.
 */
#include "tools/content/fault.h"

namespace content {

std::string FaultLine(const Fault& fault) {
  std::string place = fault.file;
  if (fault.line > 0) place += ":" + std::to_string(fault.line);
  return place + ": " + (fault.warning ? "warning: " : "") + fault.what;
}

bool HasErrors(const Faults& faults) {
  for (const Fault& f : faults)
    if (!f.warning) return true;
  return false;
}

}  // namespace content
