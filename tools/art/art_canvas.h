#pragma once
// An 80-column canvas of text cells read from a piece of text art, and the errors of the art tools.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace art {

inline constexpr int kColumns = 80;
inline constexpr int kRowBytes = kColumns * 2;
inline constexpr int kScreenRows = 25;
inline constexpr int kPageBytes = kScreenRows * kRowBytes;  // 4000
inline constexpr int kMaxRows = 1000;
// A cell the art never touches: a space in light grey on black, as a cleared text page holds.
inline constexpr uint8_t kBlankChar = ' ';
inline constexpr uint8_t kBlankAttr = 0x07;

// A problem with a piece of art or a request; the message names the file.
class ArtError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct Canvas {
  int rows = 0;                // rows reached by the art
  std::vector<uint8_t> cells;  // kRowBytes a row, character then attribute

  // The canvas as exactly `rows` rows: blank below the art. The art must fit.
  std::vector<uint8_t> Rows(int count, const std::string& what) const;
};

// A page of `rows` blank rows.
std::vector<uint8_t> BlankRows(int rows);

}  // namespace art
