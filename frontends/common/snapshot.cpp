/*
 * Saves the machine's display as a pair of files with one base name: a PNG of the rasterized frame
 * and a JSON description of the state behind it. WriteSnapshot writes the picture first, then the
 * JSON, and removes the picture again if the JSON fails, so success means that both were written.
 * SnapshotJson only builds the string and touches no file.
 */
#include "frontends/common/snapshot.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "formats/png/png_writer.h"
#include "formats/png/unwritten_file.h"
#include "pc/cp437.h"
#include "pc/hardware/board.h"
#include "pc/raster.h"

namespace frontends {

bool WritePng(const std::string& path, const pc::Frame& frame, std::string& error) {
  return png_file::WriteRgb(path, frame.width, frame.height, frame.rgb.data(), error);
}

namespace {
void appendJsonString(std::string& out, const std::string& utf8) {
  out += '"';
  for (char c : utf8) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else {
      out += c;
    }
  }
  out += '"';
}
}  // namespace

std::string SnapshotJson(const pc::Board& m, uint64_t timeUs) {
  std::string out = "{\"mode\": " + std::to_string(m.video.mode) +
                    ", \"time_ms\": " + std::to_string(timeUs / 1000);
  if (m.video.mode != pc::kModeVesa101) {
    // Column and row are written counting from 1, while the machine counts from 0.
    out += ", \"cursor\": {\"column\": " + std::to_string(m.video.cursorColumn + 1) +
           ", \"row\": " + std::to_string(m.video.cursorRow + 1) +
           ", \"visible\": " + (m.video.cursorVisible() ? "true" : "false") + "}";
    out += ", \"text\": [";
    for (int row = 0; row < pc::kRows; ++row) {
      std::string line;
      for (int col = 0; col < pc::kColumns; ++col)
        line += pc::Cp437ToUtf8(m.video.charAt(col, row));
      if (row) out += ", ";
      appendJsonString(out, line);
    }
    out += "], \"attr\": [";
    static const char hex[] = "0123456789abcdef";
    for (int row = 0; row < pc::kRows; ++row) {
      out += row ? ", \"" : "\"";
      for (int col = 0; col < pc::kColumns; ++col) {
        uint8_t a = m.video.attrAt(col, row);
        // Two hex digits a cell, background half first: attribute 0x1E becomes "1e", so column c
        // starts at character 2 * c of its row.
        out += hex[a >> 4];
        out += hex[a & 15];
      }
      out += '"';
    }
    out += "]";
  }
  out += ", \"palette\": [";
  // A flat list of 256 entries of three components, as the DAC holds them: i = 5 is entry 1,
  // component 2.
  for (int i = 0; i < 768; ++i) {
    if (i) out += ", ";
    out += std::to_string(m.dac.entries[i / 3][i % 3]);
  }
  out += "], \"leds\": " + std::to_string(m.keyboard.leds) + "}\n";
  return out;
}

bool WriteSnapshot(const pc::Board& m, const std::string& dir, const std::string& name,
                   std::string& error) {
  pc::Frame frame;
  // Read once, so that the picture's blink phase and the JSON's time belong to the same moment.
  uint64_t now = m.nowUs();
  pc::Rasterize(m, pc::FrameAt(m, now), frame);
  std::string base = dir + "/" + name;
  if (!WritePng(base + ".png", frame, error)) return false;
  std::string json = SnapshotJson(m, now);
  FILE* f = std::fopen((base + ".json").c_str(), "wb");
  if (!f) {
    error = base + ".json: cannot be written: " + std::strerror(errno);
    // The JSON file was never opened here, so only the picture is taken back.
    png_file::RemoveBegun(base + ".png");
    return false;
  }
  bool written = std::fwrite(json.data(), 1, json.size(), f) == json.size() && std::fflush(f) == 0;
  // Saved at once because fclose may overwrite errno. An error from fclose itself counts only when
  // the writing had succeeded, so the first cause is the one reported.
  int why = errno;
  if (std::fclose(f) != 0 && written) {
    written = false;
    why = errno;
  }
  if (!written) {
    error = png_file::Unwritten(base + ".json", why);
    png_file::RemoveBegun(base + ".png");  // half a snapshot is none: the picture goes too
    return false;
  }
  return true;
}

}  // namespace frontends
