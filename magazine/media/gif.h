#pragma once
// The GIF decoder: one picture at a time, in fixed tables, handed to the picture display row by
// row (interlaced pictures in their four passes).
#include <cstdint>
#include <string>

#include "magazine/media/picture_colours.h"

inline constexpr int kRowBufferBytes = 802;
inline constexpr int kCodeTableSize = 4096;

extern uint8_t PictureError;  // the last error number, 0 for none
extern bool Interlaced;
extern uint8_t Pass;
extern uint16_t ImageWidth;
extern uint16_t ImageHeight;
extern uint8_t MinCodeSize;
extern uint8_t CodeSize;
extern uint16_t ClearCode;
extern uint16_t EndCode;
extern uint16_t NextFree;
extern uint16_t SizeLimit;
extern uint16_t OldCode;
extern uint16_t PrefixTable[kCodeTableSize];
extern uint8_t SuffixTable[kCodeTableSize];
extern uint8_t CodeStack[kCodeTableSize];
extern uint16_t StackCount;
extern uint8_t RowBuffer[kRowBufferBytes];  // one row of colour indexes
extern uint16_t RowFill;                    // pixels of the row gathered so far
extern int16_t Row;                         // the screen row the next completed row goes to
extern uint16_t PictureFile;                // DOS handle of the open picture; the caller closes it

// Opens the picture (".gif" added to a name without a point) and reads up to the image
// descriptor and its colours; writes the "nb coul: " line. A file that cannot be opened ends the
// program with exit code 1.
void ReadPictureHeader(const std::string& name);
// Switches the picture mode on and draws the picture; with `click`, a speaker click at the end
// (high when something was wrong).
void DecodePicture(bool click);
uint16_t NextCode();
// Pushes the string of `code` on the code stack, last pixel first; returns its first pixel.
uint8_t PushString(uint16_t code);
void EmitLine();
void ResetGifState();
