// Any bytes as crunched code, over a page that already holds something.
#include <cstdint>
#include <cstring>
#include <vector>

#include "formats/crunched/crunched_screen.h"
#include "fuzz/fuzz_target.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Exactly the page: a cell written past it is caught by the sanitizers.
  std::vector<uint8_t> page(4000, size > 0 ? data[0] : 0);
  uint16_t length = static_cast<uint16_t>(size > 0xFFFF ? 0xFFFF : size);
  DecodeCrunchedScreen(data, length, page.data());
  return 0;
}
