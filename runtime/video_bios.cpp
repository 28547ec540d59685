/*
 * Works on the video state of the machine Pc() returns: setting a mode goes through the pc layer's
 * BIOS, while the cursor calls copy plain fields both ways and check no range.
 */
#include "runtime/video_bios.h"

#include "pc/bios/video_bios.h"
#include "runtime/inside/bound_machine.h"

namespace runtime {

uint8_t* TextMemory() {
  return Pc().video.memory;
}
void SetVideoMode(int mode) {
  pc::SetVideoMode(Pc(), mode);
}
int VideoMode() {
  return Pc().video.mode;
}
CursorPosition GetCursorPosition() {
  return {Pc().video.cursorColumn, Pc().video.cursorRow};
}
void SetCursorPosition(CursorPosition position) {
  Pc().video.cursorColumn = position.column;
  Pc().video.cursorRow = position.row;
}
CursorShape GetCursorShape() {
  return {Pc().video.cursorStart, Pc().video.cursorEnd};
}
void SetCursorShape(CursorShape shape) {
  Pc().video.cursorStart = shape.start;
  Pc().video.cursorEnd = shape.end;
}

}  // namespace runtime
