// The issue file's reader on any bytes: it answers content or a fault, never reads out of bounds.
#include <cstddef>
#include <cstdint>
#include <string>

#include "formats/issue_file/issue_content.h"
#include "fuzz/fuzz_target.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  formats::IssueContent content;
  std::string error;
  if (formats::ReadIssue(data, size, content, error)) {
    // What was read is written again whole.
    std::vector<uint8_t> out;
    if (!formats::WriteIssue(content, out, error)) __builtin_trap();
  }
  return 0;
}
