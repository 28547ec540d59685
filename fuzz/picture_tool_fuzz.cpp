// Any bytes as a picture for the organisers' picture tool: read as a GIF or a PNG (told by their
// first bytes), fitted to the screen and its colour table. Whatever the bytes, the tool stays in
// bounds, allocates no more than its limit allows and answers a picture or a reason.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/fuzz_target.h"
#include "tools/gif/convert.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<uint8_t> bytes(data, data + size);
  std::vector<std::string> notes;
  std::string error;
  auto pic = tools::ConvertPictureBytes(bytes, notes, error);
  if (pic && (pic->width != 640 || pic->height != 480 || pic->colours.size() > 256 ||
              pic->pixels.size() != size_t{640} * 480))
    __builtin_trap();
  if (!pic && error.empty()) __builtin_trap();
  return 0;
}
