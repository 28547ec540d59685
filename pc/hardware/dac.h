#pragma once
// The VGA DAC: 256 entries of three 6-bit components behind ports 3C7h, 3C8h and 3C9h.
#include <cstdint>

namespace pc {

// The attribute controller's palette in text mode: colour c is shown through DAC entry
// kTextModeDacIndex[c] (brown through 20, the bright colours through 56..63).
inline constexpr uint8_t kTextModeDacIndex[16] = {0,  1,  2,  3,  4,  5,  20, 7,
                                                  56, 57, 58, 59, 60, 61, 62, 63};

struct Dac {
  uint8_t entries[256][3] = {};
  uint8_t writeIndex = 0;
  uint8_t readIndex = 0;
  int writeComponent = 0;
  int readComponent = 0;
  uint8_t pending[3] = {};

  void loadStandard();  // the palette a mode 3 set leaves
  void setReadIndex(uint8_t index);
  void setWriteIndex(uint8_t index);
  uint8_t readData();         // one component; the index advances after blue
  void writeData(uint8_t v);  // one component, latched until blue is written
};

}  // namespace pc
