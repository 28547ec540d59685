#include "pc/hardware/board.h"

namespace pc {

void Board::out(uint16_t port, uint8_t value) {
  switch (port) {
    case 0x3C7:
      dac.setReadIndex(value);
      break;
    case 0x3C8:
      dac.setWriteIndex(value);
      break;
    case 0x3C9:
      dac.writeData(value);
      break;
    case 0x60:
      keyboard.portWrite(value);
      break;
    default:
      break;
  }
}

uint8_t Board::in(uint16_t port) {
  switch (port) {
    case 0x3C9:
      return dac.readData();
    case 0x3DA: {
      // Bit 3: vertical retrace. The retrace lasts about the last 5 % of a frame.
      uint64_t hz = static_cast<uint64_t>(refreshHz());
      uint64_t phase = nowUs() * hz % 1000000;
      return phase >= 950000 ? 0x09 : 0x00;
    }
    default:
      return 0xFF;
  }
}

}  // namespace pc
