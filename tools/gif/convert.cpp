/*
 * Turns a GIF or PNG picture into an indexed picture of exactly 640x480 with at most 256 colours.
 * ConvertPictureFile loads the bytes and ConvertPictureBytes picks the reader by the leading
 * bytes: ReadAnyGif decodes a GIF straight to indexes, while a PNG comes as RGBA and gets its
 * colour table from FromRgba. Both paths end in Fit, which scales, centres and adds the bars. A
 * failure is an empty result with its reason in `error`; changes made to a picture that is still
 * usable are told in `notes`, in the order they happen.
 */
#include "tools/gif/convert.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <unordered_map>

#include "tools/gif/picture_files.h"

namespace tools {

namespace {

constexpr int kMaxWidth = 640;
constexpr int kMaxHeight = 480;

// A forward reader over the file's bytes. It keeps a reference, so the vector must outlive it, and
// pos_ does not pass the end because each advance is checked with has() first.
class Bytes {
 public:
  explicit Bytes(const std::vector<uint8_t>& b) : b_(b) {}
  bool has(size_t n) const { return pos_ + n <= b_.size(); }
  // The end of the data is -1, which no real byte can be, so callers can read several values and
  // test afterwards.
  int byte() { return has(1) ? b_[pos_++] : -1; }
  // Low byte first: 0x80 0x02 gives 640. The two reads are separate declarators because their
  // order inside one expression would not be fixed.
  int word() {
    int lo = byte(), hi = byte();
    return lo < 0 || hi < 0 ? -1 : lo | hi << 8;
  }
  // All or nothing: when fewer than n bytes are left, neither `out` nor the position changes.
  bool read(uint8_t* out, size_t n) {
    if (!has(n)) return false;
    std::memcpy(out, b_.data() + pos_, n);
    pos_ += n;
    return true;
  }
  // The data of a run of sub-blocks up to its terminator.
  bool subBlocks(std::vector<uint8_t>* data) {
    // Each sub-block is a length byte and that many bytes; length 0 ends the run. On a cut file
    // the result is false, but `data` keeps the whole sub-blocks read so far, which ReadAnyGif
    // still decodes. A null `data` only skips the run.
    for (;;) {
      int n = byte();
      if (n < 0) return false;
      if (n == 0) return true;
      if (!has(static_cast<size_t>(n))) return false;
      if (data)
        data->insert(data->end(), b_.begin() + static_cast<long>(pos_),
                     b_.begin() + static_cast<long>(pos_) + n);
      pos_ += static_cast<size_t>(n);
    }
  }

 private:
  const std::vector<uint8_t>& b_;
  size_t pos_ = 0;
};

bool ReadTable(Bytes& in, int packed, std::vector<Rgb>& table) {
  // The low three bits give the table's size as a power of two: 0 means 2 colours, 7 means 256.
  int count = 2 << (packed & 7);
  table.resize(static_cast<size_t>(count));
  for (Rgb& c : table)
    if (!in.read(c.data(), 3)) return false;
  return true;
}

// A plain LZW decoder for the converter: any stream, bounds kept; missing pixels stay 0.
void DecodeLzw(const std::vector<uint8_t>& data, int minCodeSize, std::vector<uint8_t>& out) {
  // The caller admits code sizes 1 to 11 only, so the codes for clear and end, and the first free
  // one after them, stay inside the 4096 entries.
  const int clear = 1 << minCodeSize, end = clear + 1;
  std::vector<uint16_t> prefix(4096);
  std::vector<uint8_t> suffix(4096), first(4096), stack;
  for (int i = 0; i < clear; ++i) suffix[i] = first[i] = static_cast<uint8_t>(i);
  // `next` is the first free code, and `old` is the code before the current one, with -1 meaning
  // that none has been read since the last clear.
  int size = minCodeSize + 1, next = end + 1, old = -1;
  size_t bitPos = 0, at = 0;
  for (;;) {
    if (bitPos + static_cast<size_t>(size) > data.size() * 8) return;
    int code = 0;
    // Codes are packed from the lowest bit up and may run across byte borders, so they are
    // gathered bit by bit.
    for (int i = 0; i < size; ++i, ++bitPos) code |= (data[bitPos / 8] >> (bitPos % 8) & 1) << i;
    if (code == clear) {
      size = minCodeSize + 1;
      next = end + 1;
      old = -1;
      continue;
    }
    if (code == end) return;
    int c = code;
    stack.clear();
    // The first code after a clear has no earlier string to build on, so it must be a plain
    // colour; anything else is taken as colour 0.
    if (old < 0) {
      if (c >= clear) c = 0;
    } else if (c >= next) {
      // A code not yet in the table stands for the previous string plus that string's own first
      // colour. With minCodeSize 2, the codes 4, 1, 6 clear the table, write 1, then meet 6 while
      // it is still the next free code: the output is 1 1. The extra colour is pushed first
      // because the stack is written out backwards.
      stack.push_back(first[old]);
      c = old;
    }
    // The chain of prefixes runs from the last colour to the first, so after the loop c is the
    // string's first colour, which the new entry below needs.
    while (c >= clear && stack.size() < 4096) {
      stack.push_back(suffix[c]);
      c = prefix[c];
    }
    stack.push_back(static_cast<uint8_t>(c));
    // Each code after the first adds an entry: the previous string followed by the first colour of
    // the current one. Once 4096 entries are reached the table stays as it is until a clear.
    if (old >= 0 && next < 4096) {
      prefix[next] = static_cast<uint16_t>(old);
      suffix[next] = static_cast<uint8_t>(c);
      first[next] = first[old];
      ++next;
      // Codes widen when the next entry no longer fits: with minCodeSize 8, adding entry 511 makes
      // `next` 512 and the size goes from 9 to 10 bits. It stops at 12.
      if (next == (1 << size) && size < 12) ++size;
    }
    // A code still beyond the table can come only from a damaged stream; 0 keeps `old` a valid
    // index for the next round.
    old = code < next ? code : 0;
    for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
      // Surplus data is dropped as soon as the picture is full.
      if (at == out.size()) return;
      out[at++] = *it;
    }
  }
}

// The index of black for the bars: black itself when the table has it, else added to it. A full
// table without black makes room: a colour no pixel uses gives way, else the two colours closest
// to each other become one (the one fewer pixels use takes the other's place).
uint8_t BlackIndex(IndexedPicture& pic, std::vector<std::string>& notes) {
  for (size_t i = 0; i < pic.colours.size(); ++i)
    if (pic.colours[i] == Rgb{0, 0, 0}) return static_cast<uint8_t>(i);
  if (pic.colours.size() < 256) {
    pic.colours.push_back({0, 0, 0});
    return static_cast<uint8_t>(pic.colours.size() - 1);
  }
  // Counting relies on every pixel lying inside the colour table; both readers see to that before
  // Fit is called.
  std::vector<uint32_t> uses(pic.colours.size());
  for (uint8_t p : pic.pixels) ++uses[p];
  for (size_t i = 0; i < uses.size(); ++i)
    if (uses[i] == 0) {
      pic.colours[i] = {0, 0, 0};
      return static_cast<uint8_t>(i);
    }
  size_t keep = 0, drop = 1;
  // Larger than any squared distance, which is at most 3 * 255 * 255 = 195075, so the first pair
  // is taken in any case.
  int closest = 1 << 30;
  for (size_t i = 0; i < pic.colours.size(); ++i)
    for (size_t j = i + 1; j < pic.colours.size(); ++j) {
      int d = 0;
      for (size_t k = 0; k < 3; ++k) {
        int e = pic.colours[i][k] - pic.colours[j][k];
        d += e * e;
      }
      if (d < closest) {
        closest = d;
        keep = uses[i] >= uses[j] ? i : j;
        drop = uses[i] >= uses[j] ? j : i;
      }
    }
  // The pixels move to the kept colour before the freed entry is made black; otherwise they would
  // turn black with it.
  for (uint8_t& p : pic.pixels)
    if (p == drop) p = static_cast<uint8_t>(keep);
  auto rgb = [](const Rgb& c) {
    return std::to_string(c[0]) + "," + std::to_string(c[1]) + "," + std::to_string(c[2]);
  };
  // The note has to be made before the next statement overwrites the dropped colour.
  notes.push_back("the colour table was full without black: " + rgb(pic.colours[drop]) +
                  " became the nearest colour, " + rgb(pic.colours[keep]) +
                  ", to make room for the black of the bars");
  pic.colours[drop] = {0, 0, 0};
  return static_cast<uint8_t>(drop);
}

// The picture fitted to the whole 640x480 screen the magazine shows: scaled by the largest whole
// factor that fits when it is smaller (sharp pixels), scaled down to fit when it is larger (each
// pixel of the result takes the source pixel under its centre), and centred on black bars for the
// rest, since the magazine draws a smaller picture in the top-left corner.
std::optional<IndexedPicture> Fit(IndexedPicture pic, std::vector<std::string>& notes) {
  if (pic.width == kMaxWidth && pic.height == kMaxHeight) return pic;
  const std::string from = std::to_string(pic.width) + "x" + std::to_string(pic.height);
  // The smaller of the two ratios makes both sides fit. A 200x150 picture gives 3.2, floored to 3,
  // so it becomes 600x450 with bars of 20 columns and 15 rows. A 1000x500 picture gives 0.64 and
  // becomes 640x320.
  double scale = std::min(static_cast<double>(kMaxWidth) / pic.width,
                          static_cast<double>(kMaxHeight) / pic.height);
  if (scale >= 1) scale = std::floor(scale);
  // The lower bound matters for very thin pictures: 6400x2 scales by 0.1, and its height would
  // round to 0.
  int w = std::clamp(static_cast<int>(std::lround(pic.width * scale)), 1, kMaxWidth);
  int h = std::clamp(static_cast<int>(std::lround(pic.height * scale)), 1, kMaxHeight);
  if (scale != 1)
    notes.push_back(
        "scaled " +
        (scale > 1 ? std::to_string(static_cast<int>(scale)) + " times" : std::string("down")) +
        " from " + from + " to " + std::to_string(w) + "x" + std::to_string(h));
  const int left = (kMaxWidth - w) / 2, top = (kMaxHeight - h) / 2;
  uint8_t black = 0;
  if (w != kMaxWidth || h != kMaxHeight) {
    // This has to come before the copy below, since it may change both the colour table and the
    // picture's pixels.
    black = BlackIndex(pic, notes);
    std::string bars;
    if (left) bars = std::to_string(left) + " columns left and right";
    if (top) bars += (bars.empty() ? "" : ", ") + std::to_string(top) + " rows above and below";
    notes.push_back("letterboxed to 640x480 with black bars (" + bars +
                    "), so that it is centred: the magazine would show a smaller picture in "
                    "the top-left corner of the screen");
  }
  std::vector<uint8_t> px(static_cast<size_t>(kMaxWidth) * kMaxHeight, black);
  for (int y = 0; y < h; ++y) {
    // Adding 0.5 samples at the centre of the result's pixel: halving 960 rows to 480 takes source
    // row 1 for row 0. When tripling, rows 0 to 2 all take source row 0.
    int sy = std::min(pic.height - 1, static_cast<int>((y + 0.5) * pic.height / h));
    for (int x = 0; x < w; ++x) {
      int sx = std::min(pic.width - 1, static_cast<int>((x + 0.5) * pic.width / w));
      px[static_cast<size_t>(y + top) * kMaxWidth + static_cast<size_t>(x + left)] =
          pic.pixels[static_cast<size_t>(sy) * pic.width + static_cast<size_t>(sx)];
    }
  }
  // The size is replaced only now because the loops above still need the source's width and
  // height.
  pic.width = kMaxWidth;
  pic.height = kMaxHeight;
  pic.pixels = std::move(px);
  return pic;
}

// Median cut over the picture's colours, weighted by how often each occurs.
std::vector<Rgb> MedianCut(const std::vector<std::pair<uint32_t, uint32_t>>& counts, size_t want) {
  // A half-open range of `c`. The boxes do not overlap, together they cover all colours, and each
  // split leaves both halves with at least one.
  struct Box {
    size_t begin, end;
  };
  std::vector<std::pair<uint32_t, uint32_t>> c = counts;
  // Channel 0 is red, 1 green and 2 blue, from a colour packed as 0xRRGGBB.
  auto channel = [](uint32_t rgb, int k) { return static_cast<int>(rgb >> (16 - 8 * k) & 255); };
  std::vector<Box> boxes = {{0, c.size()}};
  while (boxes.size() < want) {
    // The box to split is the one with the widest spread in any single channel, and it is cut
    // along that channel. Ties go to the one found first.
    int best = -1, bestAxis = 0, bestRange = 0;
    for (size_t i = 0; i < boxes.size(); ++i) {
      if (boxes[i].end - boxes[i].begin < 2) continue;
      for (int k = 0; k < 3; ++k) {
        int lo = 255, hi = 0;
        for (size_t j = boxes[i].begin; j < boxes[i].end; ++j) {
          lo = std::min(lo, channel(c[j].first, k));
          hi = std::max(hi, channel(c[j].first, k));
        }
        if (hi - lo > bestRange) {
          bestRange = hi - lo;
          best = static_cast<int>(i);
          bestAxis = k;
        }
      }
    }
    // No box has two differing colours left, so the palette ends up shorter than asked.
    if (best < 0) break;
    Box b = boxes[static_cast<size_t>(best)];
    // Only this box's own range is sorted, so the ranges of the other boxes stay valid.
    std::sort(
        c.begin() + static_cast<long>(b.begin), c.begin() + static_cast<long>(b.end),
        [&](auto& x, auto& y) { return channel(x.first, bestAxis) < channel(y.first, bestAxis); });
    uint64_t total = 0, half = 0;
    for (size_t j = b.begin; j < b.end; ++j) total += c[j].second;
    // The cut falls where half of the pixels, not half of the colours, are passed. With counts 10,
    // 1, 1 the first colour stands alone; with 1, 1, 10 the walk reaches the last colour and the
    // clamp cuts before it, so neither side is empty.
    size_t mid = b.begin;
    while (mid < b.end - 1 && (half += c[mid].second) * 2 < total) ++mid;
    mid = std::clamp(mid + 1, b.begin + 1, b.end - 1);
    boxes[static_cast<size_t>(best)] = {b.begin, mid};
    boxes.push_back({mid, b.end});
  }
  std::vector<Rgb> palette;
  for (const Box& b : boxes) {
    // Each box gives the average of its colours weighted by their pixels, rounded down; 64 bits
    // hold the sums for large pictures.
    uint64_t sum[3] = {}, n = 0;
    for (size_t j = b.begin; j < b.end; ++j) {
      for (int k = 0; k < 3; ++k)
        sum[k] += static_cast<uint64_t>(channel(c[j].first, k)) * c[j].second;
      n += c[j].second;
    }
    palette.push_back({static_cast<uint8_t>(sum[0] / n), static_cast<uint8_t>(sum[1] / n),
                       static_cast<uint8_t>(sum[2] / n)});
  }
  return palette;
}

std::optional<IndexedPicture> FromRgba(const RgbaImage& img, std::vector<std::string>& notes) {
  IndexedPicture pic;
  pic.width = img.width;
  pic.height = img.height;
  std::vector<uint32_t> rgb(static_cast<size_t>(img.width) * img.height);
  bool alpha = false;
  for (size_t i = 0; i < rgb.size(); ++i) {
    const uint8_t* p = &img.rgba[i * 4];
    if (p[3] != 255) alpha = true;
    // Scaling by alpha is the same as laying the colour over black: 200 at alpha 128 becomes 100.
    // Fully transparent pixels all become plain black and so count as one colour.
    uint32_t r = p[0] * p[3] / 255u, g = p[1] * p[3] / 255u, b = p[2] * p[3] / 255u;
    rgb[i] = r << 16 | g << 8 | b;
  }
  if (alpha) notes.push_back("transparency laid over black");
  std::unordered_map<uint32_t, uint32_t> histogram;
  for (uint32_t c : rgb) ++histogram[c];
  std::vector<std::pair<uint32_t, uint32_t>> counts(histogram.begin(), histogram.end());
  // The hash map's order is not specified; sorting makes the colour table, and the ties in the
  // median cut, independent of it.
  std::sort(counts.begin(), counts.end());
  std::unordered_map<uint32_t, uint8_t> index;
  if (counts.size() <= 256) {
    for (auto& [c, n] : counts) {
      // The index is taken before the push, so it is the place the colour is about to get.
      index[c] = static_cast<uint8_t>(pic.colours.size());
      pic.colours.push_back(
          {static_cast<uint8_t>(c >> 16), static_cast<uint8_t>(c >> 8), static_cast<uint8_t>(c)});
    }
  } else {
    notes.push_back(std::to_string(counts.size()) +
                    " colours reduced to 256 (median cut, no dithering)");
    pic.colours = MedianCut(counts, 256);
    // The nearest palette entry is searched once per distinct colour rather than per pixel. It
    // need not be the average of the box the colour was in.
    for (auto& [c, n] : counts) {
      int best = 0, bestDistance = 1 << 30;
      for (size_t i = 0; i < pic.colours.size(); ++i) {
        int d = 0;
        for (int k = 0; k < 3; ++k) {
          int e =
              static_cast<int>(c >> (16 - 8 * k) & 255) - pic.colours[i][static_cast<size_t>(k)];
          d += e * e;
        }
        if (d < bestDistance) {
          bestDistance = d;
          best = static_cast<int>(i);
        }
      }
      index[c] = static_cast<uint8_t>(best);
    }
  }
  pic.pixels.resize(rgb.size());
  // Every colour of the picture was given an index above, so this lookup does not add entries.
  for (size_t i = 0; i < rgb.size(); ++i) pic.pixels[i] = index[rgb[i]];
  return pic;
}

}  // namespace

std::optional<IndexedPicture> ReadAnyGif(const std::vector<uint8_t>& bytes,
                                         std::vector<std::string>& notes, std::string& error) {
  Bytes in(bytes);
  uint8_t sig[6];
  // Only the first three letters are compared, so the version that follows them is not checked.
  if (!in.read(sig, 6) || std::memcmp(sig, "GIF", 3) != 0) {
    error = "not a GIF file";
    return std::nullopt;
  }
  int width = in.word();
  in.word();  // the screen height says nothing the picture does not
  int packed = in.byte();
  in.byte();
  in.byte();
  // The width serves only to notice a cut header; the size used later is the picture's own.
  if (width < 0 || packed < 0) {
    error = "the GIF file ends in its header";
    return std::nullopt;
  }
  std::vector<Rgb> global;
  if ((packed & 0x80) && !ReadTable(in, packed, global)) {
    error = "the GIF file ends in its colour table";
    return std::nullopt;
  }
  int extensions = 0;
  int transparent = -1;  // the index the last graphic control extension made transparent
  // Walks over the extension blocks before the first picture and leaves the loop at its 0x2C mark.
  // The end mark 0x3B, any other byte or the end of the data is an error here, because there is no
  // picture to keep yet.
  for (;;) {
    int kind = in.byte();
    if (kind == 0x21) {
      int label = in.byte();
      std::vector<uint8_t> data;
      if (!in.subBlocks(&data)) {
        error = "the GIF file ends in an extension block";
        return std::nullopt;
      }
      // In a graphic control extension bit 0 of the first byte says whether a transparent index is
      // given, and the fourth byte is that index. A later block without the bit cancels an earlier
      // one.
      if (label == 0xF9 && data.size() >= 4) transparent = data[0] & 1 ? data[3] : -1;
      ++extensions;
      continue;
    }
    if (kind != 0x2C) {
      error = kind == 0x3B ? "the GIF file holds no picture" : "the GIF file is damaged";
      return std::nullopt;
    }
    break;
  }
  if (extensions) notes.push_back(std::to_string(extensions) + " extension block(s) left out");
  // The declarators are read from left to right, in the file's order. If the data ends in any of
  // them, the last read fails too, so testing ipacked covers them all.
  int left = in.word(), top = in.word(), w = in.word(), h = in.word(), ipacked = in.byte();
  if (ipacked < 0 || w <= 0 || h <= 0) {
    error = "the GIF picture has no size";
    return std::nullopt;
  }
  // Tested before any pixel memory is taken, and in 64 bits: two 16-bit sides can multiply to more
  // than an int holds.
  if (static_cast<uint64_t>(w) * static_cast<uint64_t>(h) > kMaxPicturePixels) {
    error = "the GIF picture claims " + std::to_string(w) + "x" + std::to_string(h) +
            " pixels, more than the tool takes (" + std::to_string(kMaxPicturePixels) +
            ", 8192x8192's worth)";
    return std::nullopt;
  }
  if (left || top)
    notes.push_back("position " + std::to_string(left) + "," + std::to_string(top) +
                    " dropped: drawn from the top-left corner");
  IndexedPicture pic;
  pic.width = w;
  pic.height = h;
  // The picture's own table wins over the global one.
  if (ipacked & 0x80) {
    if (!ReadTable(in, ipacked, pic.colours)) {
      error = "the GIF file ends in its local colour table";
      return std::nullopt;
    }
    notes.push_back("local colour table made the global one");
  } else if (!global.empty()) {
    pic.colours = global;
  } else {
    pic.colours = {{0, 0, 0}, {255, 255, 255}};
    notes.push_back("no colour table: black and white given");
  }
  int minCodeSize = in.byte();
  std::vector<uint8_t> data;
  // Damage here is a note, not an error: whatever whole sub-blocks arrived are still decoded. With
  // an impossible code size nothing is read or decoded and the picture stays colour 0.
  if (minCodeSize < 1 || minCodeSize > 11 || !in.subBlocks(&data))
    notes.push_back("the picture data is damaged or cut short; what is missing is colour 0");
  pic.pixels.assign(static_cast<size_t>(w) * h, 0);
  if (minCodeSize >= 1 && minCodeSize <= 11) DecodeLzw(data, minCodeSize, pic.pixels);
  if (ipacked & 0x40) {
    notes.push_back("interlace removed");
    std::vector<uint8_t> rows(pic.pixels.size());
    // Interlaced rows are stored in four passes. For 10 rows the file holds 0, 8, then 4, then 2,
    // 6, then 1, 3, 5, 7, 9, so its third row belongs at row 4. `from` counts the stored rows
    // through all passes.
    const int start[4] = {0, 4, 2, 1}, step[4] = {8, 8, 4, 2};
    size_t from = 0;
    for (int p = 0; p < 4; ++p)
      for (int y = start[p]; y < h; y += step[p], ++from)
        std::memcpy(&rows[static_cast<size_t>(y) * w], &pic.pixels[from * w],
                    static_cast<size_t>(w));
    pic.pixels = std::move(rows);
  }
  // Colour indexes beyond the table would show whatever the palette held.
  for (uint8_t& p : pic.pixels)
    if (p >= pic.colours.size()) p = 0;
  // What is transparent shows black, as a PNG's transparency does.
  if (transparent >= 0 && static_cast<size_t>(transparent) < pic.colours.size() &&
      std::find(pic.pixels.begin(), pic.pixels.end(), transparent) != pic.pixels.end()) {
    // Changing the table entry turns all pixels with that index black at once, with no need to
    // touch them.
    pic.colours[static_cast<size_t>(transparent)] = {0, 0, 0};
    notes.push_back("transparency laid over black");
  }
  // Looks past the picture just to tell of a second one. Anything odd here merely ends the search,
  // since the first picture is already complete.
  while (in.has(1)) {
    int kind = in.byte();
    if (kind == 0x2C) {
      notes.push_back("only the first picture of the file kept");
      break;
    }
    if (kind != 0x21) break;
    in.byte();
    if (!in.subBlocks(nullptr)) break;
  }
  return pic;
}

std::optional<IndexedPicture> ConvertPictureBytes(const std::vector<uint8_t>& bytes,
                                                  std::vector<std::string>& notes,
                                                  std::string& error) {
  // The kind is judged by content, so a PNG named .gif is still read as a PNG.
  if (bytes.size() >= 3 && std::memcmp(bytes.data(), "GIF", 3) == 0) {
    auto pic = ReadAnyGif(bytes, notes, error);
    if (!pic) return std::nullopt;
    return Fit(std::move(*pic), notes);
  }
  // Empty input is sent this way because the text test below is true for an empty range and would
  // report that it holds text.
  if (bytes.empty() || (bytes.size() >= 4 && std::memcmp(bytes.data(), "\x89PNG", 4) == 0)) {
    auto img = ReadPngBytes(bytes, error);
    if (!img) return std::nullopt;
    auto pic = FromRgba(*img, notes);
    if (!pic) return std::nullopt;
    return Fit(std::move(*pic), notes);
  }
  // A guess from the first 512 bytes: no control characters but line ends and tabs. Bytes from
  // 0x80 up pass, so accented text counts as text too.
  bool text = std::all_of(
      bytes.begin(), bytes.begin() + static_cast<long>(std::min<size_t>(bytes.size(), 512)),
      [](uint8_t c) { return c >= 0x20 || c == '\n' || c == '\r' || c == '\t'; });
  error = std::string("neither a GIF nor a PNG file, whatever its name says") +
          (text ? ": it holds text" : "") + "; give a GIF or PNG picture";
  return std::nullopt;
}

std::optional<IndexedPicture> ConvertPictureFile(const std::string& path,
                                                 std::vector<std::string>& notes,
                                                 std::string& error) {
  std::vector<uint8_t> bytes;
  if (!ReadFileBytes(path, bytes)) {
    error = path + ": cannot be read";
    return std::nullopt;
  }
  auto pic = ConvertPictureBytes(bytes, notes, error);
  // The inner messages do not know the file, so its path is put in front here.
  if (!pic) error = path + ": " + error;
  return pic;
}

}  // namespace tools
