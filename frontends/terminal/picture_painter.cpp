/*
 * Picks the best picture format the terminal database grants this environment, and encodes RGB
 * frames through libchafa. PaintPicture() sizes a canvas in cells, draws the frame on it, prints
 * it to a string and replaces line ends with cursor positions. It keeps nothing between calls, so
 * each result is a whole picture.
 */
#include "frontends/terminal/picture_painter.h"

#include <chafa.h>

#include "pc/raster.h"

extern char** environ;

namespace frontends {

PictureMode DetectPictureMode() {
  ChafaTermDb* db = chafa_term_db_get_default();
  ChafaTermInfo* info = chafa_term_db_detect(db, environ);
  PictureMode mode = PictureMode::Symbols;
  // Kitty is asked for first, so a terminal with both gets it rather than sixels. `info` is ours
  // to release; the default database is not.
  if (chafa_term_info_have_seq(info, CHAFA_TERM_SEQ_BEGIN_KITTY_IMMEDIATE_IMAGE_V1))
    mode = PictureMode::Kitty;
  else if (chafa_term_info_have_seq(info, CHAFA_TERM_SEQ_BEGIN_SIXELS))
    mode = PictureMode::Sixels;
  chafa_term_info_unref(info);
  return mode;
}

std::string PaintPicture(const pc::Frame& frame, int columns, int rows, PictureMode mode,
                         ColourDepth depth) {
  ChafaSymbolMap* symbols = chafa_symbol_map_new();
  chafa_symbol_map_add_by_tags(
      symbols, static_cast<ChafaSymbolTags>(CHAFA_SYMBOL_TAG_BLOCK | CHAFA_SYMBOL_TAG_SPACE));
  ChafaCanvasConfig* config = chafa_canvas_config_new();
  chafa_canvas_config_set_symbol_map(config, symbols);
  chafa_canvas_config_set_canvas_mode(
      config, depth == ColourDepth::TrueColour  ? CHAFA_CANVAS_MODE_TRUECOLOR
              : depth == ColourDepth::Palette16 ? CHAFA_CANVAS_MODE_INDEXED_16
                                                : CHAFA_CANVAS_MODE_INDEXED_256);
  chafa_canvas_config_set_pixel_mode(config, mode == PictureMode::Kitty ? CHAFA_PIXEL_MODE_KITTY
                                             : mode == PictureMode::Sixels
                                                 ? CHAFA_PIXEL_MODE_SIXELS
                                                 : CHAFA_PIXEL_MODE_SYMBOLS);
  // A cell is about twice as tall as wide; keep the picture's 4:3.
  int w = columns, h = columns * 3 / 8;
  // 80 x 25 cells first give 80 x 30; too tall, so the height becomes 25 and the width 25 * 8 / 3
  // = 66.
  if (h > rows) {
    h = rows;
    w = rows * 8 / 3;
  }
  chafa_canvas_config_set_geometry(config, w < 1 ? 1 : w, h < 1 ? 1 : h);
  chafa_canvas_config_set_cell_geometry(config, 10, 20);
  ChafaCanvas* canvas = chafa_canvas_new(config);
  chafa_canvas_draw_all_pixels(canvas, CHAFA_PIXEL_RGB8, frame.rgb.data(), frame.width,
                               frame.height, frame.width * 3);
  GString* s = chafa_canvas_print(canvas, nullptr);
  std::string out(s->str, s->len);
  g_string_free(s, TRUE);
  chafa_canvas_unref(canvas);
  chafa_canvas_config_unref(config);
  chafa_symbol_map_unref(symbols);
  // Symbol output comes as lines: put each at the start of its own row.
  std::string placed;
  int row = 1;
  placed += "\x1b[1;1H";
  for (char c : out) {
    if (c == '\n') {
      // In a raw terminal a bare line feed would keep the column, so each row is addressed
      // outright.
      placed += "\x1b[0m\x1b[" + std::to_string(++row) + ";1H";
    } else {
      placed += c;
    }
  }
  return placed + "\x1b[0m";
}

}  // namespace frontends
