/*
 * Turns the screen saver's parameters into the bytes of a program file and back, and plays the
 * animation they describe. EncodeSaverParams and DecodeSaverParams walk one layout field by field,
 * so a change to either needs the same change in the other. RunScreenSaver decodes the payload
 * once and then has DrawSaverFrame paint frame after frame until a key arrives. No drawing state
 * is kept between frames: a picture follows from the parameters and the frame number alone.
 */
#include "companions/screen_saver.h"

#include <cmath>

#include "pc/bios/keyboard_bios.h"
#include "pc/dos/command_interpreter.h"
#include "pc/machine.h"

namespace companions {

namespace {
const int8_t* SineTable() {
  // Built on the first call and kept. A full turn is 256 entries, so entry 64 holds 127 and entry
  // 192 holds -127.
  static const auto table = [] {
    struct T {
      int8_t v[256];
    } t{};
    for (int i = 0; i < 256; ++i)
      t.v[i] = static_cast<int8_t>(std::lround(127.0 * std::sin(i * 6.283185307179586 / 256.0)));
    return t;
  }();
  return table.v;
}

// A position that runs back and forth over 0..range.
int Bounce(long value, int range) {
  // A logo as wide or as high as the screen has no room to move and stays at 0; this also keeps
  // the remainder below from dividing by zero.
  if (range <= 0) return 0;
  long period = 2L * range;
  // The remainder of a negative number is negative in C++, so the period is added and the
  // remainder taken again. With range 10, value 13 gives 7 and value -3 becomes 17, which gives 3.
  long m = ((value % period) + period) % period;
  return static_cast<int>(m <= range ? m : period - m);
}

size_t LogoWidth(const SaverParams& p) {
  size_t w = 0;
  for (const std::string& line : p.logo) w = line.size() > w ? line.size() : w;
  return w;
}
}  // namespace

std::vector<uint8_t> EncodeSaverParams(const SaverParams& p) {
  std::vector<uint8_t> v;
  pc::Put16(v, p.frameMs);
  v.push_back(static_cast<uint8_t>(p.waves.size()));
  for (const SaverWave& w : p.waves) {
    v.push_back(static_cast<uint8_t>(w.stepX));
    v.push_back(static_cast<uint8_t>(w.stepY));
    v.push_back(static_cast<uint8_t>(w.speed));
    v.push_back(w.weight);
  }
  v.push_back(static_cast<uint8_t>(p.ramp.size()));
  for (const SaverCell& c : p.ramp) {
    v.push_back(c.character);
    v.push_back(c.attribute);
  }
  v.push_back(p.logoAttribute);
  v.push_back(static_cast<uint8_t>(p.driftX));
  v.push_back(static_cast<uint8_t>(p.driftY));
  v.push_back(p.driftFrames);
  v.push_back(static_cast<uint8_t>(p.logo.size()));
  for (const std::string& line : p.logo) {
    v.push_back(static_cast<uint8_t>(line.size()));
    v.insert(v.end(), line.begin(), line.end());
  }
  return v;
}

bool DecodeSaverParams(const std::vector<uint8_t>& payload, SaverParams& out) {
  size_t at = 0;
  // Hands out the next n bytes and steps past them, or returns null and stays put. The position
  // never passes the payload's size, so the subtraction cannot wrap.
  auto take = [&](size_t n) -> const uint8_t* {
    if (payload.size() - at < n) return nullptr;
    const uint8_t* p = payload.data() + at;
    at += n;
    return p;
  };
  // Filled apart from `out`, which changes only once the whole payload has been accepted.
  SaverParams p;
  const uint8_t* b = take(3);
  if (!b) return false;
  p.frameMs = pc::Get16(b);
  if (p.frameMs < 10 || p.frameMs > 1000 || b[2] < 1 || b[2] > SaverParams::kMaxWaves) return false;
  for (int i = 0; i < b[2]; ++i) {
    const uint8_t* w = take(4);
    if (!w) return false;
    p.waves.push_back(
        {static_cast<int8_t>(w[0]), static_cast<int8_t>(w[1]), static_cast<int8_t>(w[2]), w[3]});
  }
  const uint8_t* n = take(1);
  if (!n || *n < 2 || *n > SaverParams::kMaxRamp) return false;
  for (int i = 0, count = *n; i < count; ++i) {
    const uint8_t* c = take(2);
    if (!c) return false;
    p.ramp.push_back({c[0], c[1]});
  }
  const uint8_t* logo = take(5);
  if (!logo || logo[3] < 1 || logo[4] > SaverParams::kMaxLogoLines) return false;
  p.logoAttribute = logo[0];
  p.driftX = static_cast<int8_t>(logo[1]);
  p.driftY = static_cast<int8_t>(logo[2]);
  p.driftFrames = logo[3];
  for (int i = 0, lines = logo[4]; i < lines; ++i) {
    const uint8_t* len = take(1);
    if (!len || *len > SaverParams::kMaxLogoWidth) return false;
    const uint8_t* text = take(*len);
    if (!text) return false;
    p.logo.emplace_back(reinterpret_cast<const char*>(text), *len);
  }
  // Bytes left over after the last logo line make the payload invalid too.
  if (at != payload.size()) return false;
  out = std::move(p);
  return true;
}

std::vector<uint8_t> BuildScreenSaver(const SaverParams& params) {
  return pc::BuildCompanionFile(pc::kind::kScreenSaver, EncodeSaverParams(params));
}

void DrawSaverFrame(pc::TextVideo& video, const SaverParams& p, uint32_t frame) {
  if (p.ramp.empty()) return;
  const int8_t* sine = SineTable();
  long weights = 0;
  for (const SaverWave& w : p.waves) weights += w.weight;
  // Without any weight v stays 0, and the 1 makes the whole screen take a cell from the middle of
  // the ramp instead of its first.
  if (weights == 0) weights = 1;
  // The sum v runs from -127 * weights to 127 * weights, and span is the number of values in that
  // range, so the index stays below the ramp's size. With weight 1 and 4 cells, v = -127 gives 0,
  // v = 0 gives 508 / 255 = 1 and v = 127 gives 1016 / 255 = 3.
  const long span = 2 * 127 * weights + 1;
  const long ramp = static_cast<long>(p.ramp.size());
  for (int y = 0; y < pc::kRows; ++y) {
    for (int x = 0; x < pc::kColumns; ++x) {
      long v = 0;
      for (const SaverWave& w : p.waves) {
        long angle = w.stepX * x + w.stepY * y + static_cast<long>(w.speed) * frame;
        // The mask wraps the angle to one turn, negative angles included: -1 reads entry 255.
        v += w.weight * sine[angle & 0xFF];
      }
      long index = (v + 127 * weights) * ramp / span;
      const SaverCell& cell = p.ramp[static_cast<size_t>(index)];
      video.charAt(x, y) = cell.character;
      video.attrAt(x, y) = cell.attribute;
    }
  }
  if (p.logo.empty()) return;
  long step = frame / (p.driftFrames ? p.driftFrames : 1);
  int width = static_cast<int>(LogoWidth(p));
  int height = static_cast<int>(p.logo.size());
  // Step 0 puts the logo in the middle. On 80 columns a logo 20 wide starts at 30, and with driftX
  // 1 it reaches 60 after 30 steps and turns back.
  int left = Bounce(p.driftX * step + (pc::kColumns - width) / 2, pc::kColumns - width);
  int top = Bounce(p.driftY * step + (pc::kRows - height) / 2, pc::kRows - height);
  for (int r = 0; r < height; ++r) {
    const std::string& line = p.logo[static_cast<size_t>(r)];
    for (size_t c = 0; c < line.size(); ++c) {
      if (line[c] == ' ') continue;
      int x = left + static_cast<int>(c), y = top + r;
      // Bounce gives 0 for a logo larger than the screen, so the part that sticks out is cut off
      // here.
      if (x < 0 || x >= pc::kColumns || y < 0 || y >= pc::kRows) continue;
      video.charAt(x, y) = static_cast<uint8_t>(line[c]);
      video.attrAt(x, y) = p.logoAttribute;
    }
  }
}

void RunScreenSaver(pc::Machine& machine, const pc::CompanionProgram& program, const std::string&) {
  SaverParams params;
  if (!DecodeSaverParams(program.payload, params)) {
    pc::WriteStdOutLine(machine.dos, "Screen saver: no animation in this file");
    return;
  }
  // The saver has the display: no cursor, and the frame drawn before each look at the keys.
  machine.video.cursorStart = 0x20;
  for (uint32_t frame = 0;; ++frame) {
    DrawSaverFrame(machine.video, params, frame);
    if (pc::KeyStatus(machine)) {
      // The key that ends the saver is taken from the queue, so the next reader of keys does not
      // get it.
      machine.keyboard.pop();
      return;
    }
    machine.waitCompanion(params.frameMs * 1000ull);
  }
}

}  // namespace companions
