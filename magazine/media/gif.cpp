#include "magazine/media/gif.h"

#include <cstdint>
#include <cstring>

#include "magazine/media/picture_display.h"
#include "magazine/screen/console.h"
#include "magazine/screen/delays.h"
#include "magazine/screen/tones.h"
#include "runtime/dos_file_calls.h"
#include "runtime/run_error.h"
#include "runtime/untyped_file.h"

uint8_t PictureError = 0;
uint16_t ColourCount = 0;
uint8_t GlobalColours[768];
uint8_t LocalColours[768];
bool HasLocalColours = false;
uint16_t PictureFile = 0;

namespace {
constexpr int kRowBufferBytes = 802;
constexpr int kCodeTableSize = 4096;

// The decoder's state: the image, the code table and its stack, the row being gathered.
bool Interlaced = false;
uint8_t Pass = 0;
uint16_t ImageWidth = 0;
uint16_t ImageHeight = 0;
uint8_t MinCodeSize = 0;
uint8_t CodeSize = 0;
uint16_t ClearCode = 0;
uint16_t EndCode = 0;
uint16_t NextFree = 0;
uint16_t SizeLimit = 0;
uint16_t OldCode = 0;
uint16_t PrefixTable[kCodeTableSize];
uint8_t SuffixTable[kCodeTableSize];
uint8_t CodeStack[kCodeTableSize];
uint16_t StackCount = 0;
uint8_t RowBuffer[kRowBufferBytes];  // one row of colour indexes
uint16_t RowFill = 0;                // pixels of the row gathered so far
int16_t Row = 0;                     // the screen row the next completed row goes to

uint16_t NextCode();
// Pushes the string of `code` on the code stack, last pixel first; returns its first pixel.
uint8_t PushString(uint16_t code);
void EmitLine();

constexpr int kMaxCodeBits = 12;
// With more than 11 bits for the pixels alone no table entry would fit in 12-bit codes.
constexpr uint8_t kMaxMinCodeSize = 11;

// The file is read ahead in pieces of this size; the sub-blocks are taken from there.
constexpr uint16_t kReadAhead = 4096;
uint8_t FileBuffer[kReadAhead];
uint16_t FilePos = 0;
uint16_t FileFill = 0;

// Block buffer: the data bytes of the current sub-block.
uint8_t BlockBuffer[256];
uint16_t BlockPos = 0;
uint16_t BlockLeft = 0;
// Bit reader: bits fetched and not yet used, lowest first.
uint32_t BitBuffer = 0;
uint8_t BitCount = 0;
bool DataEnded = false;  // a zero-length sub-block or the end of the file came where codes were due
uint8_t OldFirst = 0;    // the first pixel of OldCode's string

// Reads up to `count` bytes of the picture file; fewer at its end. A DOS error is a run-time
// error.
uint16_t ReadBytes(void* into, uint16_t count) {
  uint8_t* out = static_cast<uint8_t*>(into);
  uint16_t done = 0;
  while (done < count) {
    if (FilePos == FileFill) {
      uint16_t got = BlockRead(PictureFile, FileBuffer, kReadAhead);
      FilePos = 0;
      FileFill = got;
      if (got == 0) break;
    }
    uint16_t n = static_cast<uint16_t>(count - done);
    if (n > FileFill - FilePos) n = static_cast<uint16_t>(FileFill - FilePos);
    std::memcpy(out + done, FileBuffer + FilePos, n);
    FilePos = static_cast<uint16_t>(FilePos + n);
    done = static_cast<uint16_t>(done + n);
  }
  return done;
}

uint16_t Word(const uint8_t* p) {
  return static_cast<uint16_t>(p[0] | p[1] << 8);
}

void ReadColourTable(uint8_t packed, uint8_t* table) {
  ColourCount = static_cast<uint16_t>(2u << (packed & 7));
  ReadBytes(table, static_cast<uint16_t>(ColourCount * 3));
}

// Reads the next sub-block; false when the data has ended.
bool ReadSubBlock() {
  uint8_t length = 0;
  if (ReadBytes(&length, 1) == 1 && length != 0) {
    BlockLeft = ReadBytes(BlockBuffer, length);
    BlockPos = 0;
    if (BlockLeft != 0) return true;
  }
  PictureError = 5;
  DataEnded = true;
  return false;
}

// Pops the code stack into the row; each completed row goes to the screen.
void DrainStack() {
  if (ImageWidth == 0) {
    StackCount = 0;
    return;
  }
  while (StackCount) {
    uint16_t n = static_cast<uint16_t>(ImageWidth - RowFill);
    if (n > StackCount) n = StackCount;
    // Pixels past the row buffer are counted but not kept.
    uint16_t keep =
        RowFill >= kRowBufferBytes ? 0 : static_cast<uint16_t>(kRowBufferBytes - RowFill);
    if (keep > n) keep = n;
    // By index: a pointer to the row's place would point past the buffer on a wide row.
    const uint8_t* from = CodeStack + StackCount;
    for (uint16_t i = 0; i < keep; ++i) RowBuffer[RowFill + i] = *--from;
    StackCount = static_cast<uint16_t>(StackCount - n);
    RowFill = static_cast<uint16_t>(RowFill + n);
    if (RowFill == ImageWidth) {
      EmitLine();
      RowFill = 0;
    }
  }
}

void PushPixel(uint16_t code) {
  CodeStack[StackCount++] = static_cast<uint8_t>(code);
  OldFirst = static_cast<uint8_t>(code);
}

void StartTable() {
  CodeSize = static_cast<uint8_t>(MinCodeSize + 1);
  NextFree = static_cast<uint16_t>(EndCode + 1);
  SizeLimit = static_cast<uint16_t>(1u << CodeSize);
}

void GrowCodes() {
  if (NextFree < SizeLimit) return;
  if (CodeSize < kMaxCodeBits) {
    SizeLimit = static_cast<uint16_t>(SizeLimit * 2);
    ++CodeSize;
  } else {
    PictureError = 9;
  }
}

void DecodeCodes() {
  // A stream that does not open with a clear code is read as if it did.
  StartTable();
  bool first = true;
  for (;;) {
    uint16_t code = NextCode();
    if (code == EndCode) return;
    if (code == ClearCode) {
      StartTable();
      do code = NextCode();
      while (code == ClearCode);
      if (code == EndCode) {
        PictureError = 8;
        return;
      }
      first = true;
    }
    if (first) {
      if (code >= NextFree) code = 0;
      OldCode = code;
      PushPixel(code);
      DrainStack();
      first = false;
      continue;
    }
    if (code > NextFree) {
      // Nothing in the table yet: shown as colour 0, and the table goes on from there.
      PictureError = 8;
      code = 0;
    }
    if (code < NextFree) {
      uint8_t firstPixel = PushString(code);
      if (NextFree < kCodeTableSize) {
        SuffixTable[NextFree] = firstPixel;
        PrefixTable[NextFree] = OldCode;
        ++NextFree;
      }
    } else if (NextFree < kCodeTableSize) {
      // The string that repeats its own first pixel: OldCode's string and that pixel.
      SuffixTable[NextFree] = OldFirst;
      PrefixTable[NextFree] = OldCode;
      ++NextFree;
      PushString(code);
    }
    OldCode = code;
    GrowCodes();
    DrainStack();
  }
}
}  // namespace

void ReadPictureHeader(const std::string& name) {
  std::string file = name.find('.') == std::string::npos ? name + ".gif" : name;
  // A picture that cannot be opened is a failed file operation like any other: a run-time error.
  if (uint16_t result = runtime::OpenFile(file, runtime::Access::ReadWrite, PictureFile)) {
    PictureError = kPictureNotOpened;
    RaiseRunError(result, VELK_HERE);
  }
  FilePos = FileFill = 0;
  uint8_t signature[6] = {};
  ReadBytes(signature, sizeof signature);
  if (std::memcmp(signature, "GIF", 3) != 0) PictureError = 2;
  uint8_t screen[7] = {};
  ReadBytes(screen, sizeof screen);
  if (screen[4] & 0x80)
    ReadColourTable(screen[4], GlobalColours);
  else
    PictureError = 3;
  uint8_t image[10] = {};
  ReadBytes(image, sizeof image);
  if (image[0] != 0x2C) PictureError = 4;
  ImageWidth = Word(image + 5);
  ImageHeight = Word(image + 7);
  HasLocalColours = (image[9] & 0x80) != 0;
  if (HasLocalColours) ReadColourTable(image[9], LocalColours);
  Interlaced = (image[9] & 0x40) != 0;
  Pass = 0;
  PictureError = 0;
  WriteLine("nb coul: " + std::to_string(ColourCount));
}

void DecodePicture(bool click) {
  StartPictureMode();
  MinCodeSize = 0;
  ReadBytes(&MinCodeSize, 1);
  if (MinCodeSize < 2 || MinCodeSize > 9) PictureError = 7;
  BitBuffer = 0;
  BitCount = 0;
  BlockPos = BlockLeft = 0;
  DataEnded = false;
  Row = 0;
  OldCode = 0;
  OldFirst = 0;
  StackCount = 0;
  RowFill = 0;
  if (MinCodeSize <= kMaxMinCodeSize) {
    ClearCode = static_cast<uint16_t>(1u << MinCodeSize);
    EndCode = static_cast<uint16_t>(ClearCode + 1);
    DecodeCodes();
  }
  if (click) {
    SpeakerTone(PictureError == 0 ? 200 : 1100);
    DelayMs(0);
    SpeakerOff();
  }
}

namespace {
uint16_t NextCode() {
  while (BitCount < CodeSize) {
    if (BlockPos == BlockLeft && (DataEnded || !ReadSubBlock())) return EndCode;
    BitBuffer |= static_cast<uint32_t>(BlockBuffer[BlockPos++]) << BitCount;
    BitCount = static_cast<uint8_t>(BitCount + 8);
  }
  uint16_t code = static_cast<uint16_t>(BitBuffer & ((1u << CodeSize) - 1));
  BitBuffer >>= CodeSize;
  BitCount = static_cast<uint8_t>(BitCount - CodeSize);
  return code;
}

uint8_t PushString(uint16_t code) {
  // Every entry's prefix lies below it, so the walk ends; the bound on the stack holds it in
  // place whatever the table says.
  while (code >= ClearCode && StackCount < kCodeTableSize - 1) {
    CodeStack[StackCount++] = SuffixTable[code];
    code = PrefixTable[code];
  }
  uint8_t first = static_cast<uint8_t>(code);
  CodeStack[StackCount++] = first;
  OldFirst = first;
  return first;
}

void EmitLine() {
  int width = ImageWidth;
  if (width > kRowBufferBytes) width = kRowBufferBytes;
  if (width > ScreenWidth) width = ScreenWidth;
  if (Row >= 0 && Row < ImageHeight && Row < ScreenHeight && width > 0) {
    if (!PutLine(0, Row, width - 1, RowBuffer))
      for (int x = 0; x < width; ++x) PutPixel(x, Row, RowBuffer[x]);
  }
  if (!Interlaced) {
    if (Row < ImageHeight && Row < INT16_MAX) ++Row;
    return;
  }
  // The interlace passes: rows 0, 8, 16 ...; 4, 12 ...; 2, 6 ...; 1, 3 ...
  static const uint8_t kStep[4] = {8, 8, 4, 2};
  static const uint8_t kStart[4] = {0, 4, 2, 1};
  int32_t next = Pass < 4 ? Row + kStep[Pass] : ImageHeight;
  while (next >= ImageHeight && Pass < 4) {
    ++Pass;
    next = Pass < 4 ? kStart[Pass] : ImageHeight;
  }
  Row = static_cast<int16_t>(next > INT16_MAX ? INT16_MAX : next);
}

}  // namespace

void ResetGifState() {
  PictureError = 0;
  ColourCount = 0;
  std::memset(GlobalColours, 0, sizeof GlobalColours);
  std::memset(LocalColours, 0, sizeof LocalColours);
  HasLocalColours = Interlaced = false;
  Pass = 0;
  ImageWidth = ImageHeight = 0;
  MinCodeSize = CodeSize = 0;
  ClearCode = EndCode = NextFree = SizeLimit = OldCode = 0;
  std::memset(PrefixTable, 0, sizeof PrefixTable);
  std::memset(SuffixTable, 0, sizeof SuffixTable);
  std::memset(CodeStack, 0, sizeof CodeStack);
  StackCount = 0;
  std::memset(RowBuffer, 0, sizeof RowBuffer);
  RowFill = 0;
  Row = 0;
  PictureFile = 0;
  FilePos = FileFill = 0;
  BlockPos = BlockLeft = 0;
  BitBuffer = 0;
  BitCount = 0;
  DataEnded = false;
  OldFirst = 0;
}
