#include "frontends/web/web_front_end.h"

#include <emscripten/html5.h>

#include <algorithm>
#include <string>

#include "frontends/common/final_screen.h"
#include "frontends/common/screenshot.h"
#include "frontends/headless/headless_front_end.h"
#include "frontends/web/page_bridge.h"
#include "frontends/web/web_keys.h"
#include "pc/hardware/board.h"

namespace frontends {

namespace {
// The front end the page's callbacks reach (one program runs in a page at a time).
WebFrontEnd* Active = nullptr;

// Test mode hands the thread back to the browser this often, so the page stays alive.
constexpr double kScriptSliceMs = 12;
// The final screen as shown, kept for a screenshot after the program has ended.
pc::Frame FinalShown;
// The last screenshot for the page: its width and height, then its pixels as the canvas's RGBA.
std::vector<uint32_t> Screenshot;
// The view's whole multiple of the display (the page says), across and down.
int ViewScaleX = 1;
int ViewScaleY = 1;

EM_BOOL OnKeyDown(int, const EmscriptenKeyboardEvent* e, void*) {
  return Active && Active->keyDown(*e);
}
}  // namespace

WebFrontEnd::WebFrontEnd(pc::Board& machine) : m_(machine) {
  listen();
}

WebFrontEnd::WebFrontEnd(pc::Board& machine, std::vector<ScriptWord> script) : m_(machine) {
  script_ = std::make_unique<HeadlessFrontEnd>(
      std::move(script),
      [this](pc::Board&, const std::string& name, std::string&) { return snap(name.c_str()); });
  Active = this;
}

WebFrontEnd::~WebFrontEnd() {
  if (!script_)
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, true, nullptr);
  if (Active == this) Active = nullptr;
}

void WebFrontEnd::listen() {
  Active = this;
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, true, OnKeyDown);
}

bool WebFrontEnd::keyDown(const EmscriptenKeyboardEvent& e) {
  return pageKey({e.code, e.key, e.altKey != 0, e.ctrlKey != 0, e.metaKey != 0});
}

void WebFrontEnd::touchKey(int index) {
  if (auto k = TouchBarKey(index)) pageKey(*k);
}

void WebFrontEnd::close() {
  m_.requestClose();
  woken_ = true;
  page::Wake();
}

bool WebFrontEnd::pageKey(const PageKey& k) {
  if (k.ctrl && k.code == "F5") {
    page::SaveScreenshot();
    return true;
  }
  if (k.alt && (k.code == "Enter" || k.code == "NumpadEnter")) {
    page::ToggleFullScreen();
    return true;
  }
  auto key = BiosKeyForPageKey(k);
  if (!key) return k.alt;  // the browser's menu key does nothing while the magazine runs
  m_.keyboard.pushWord(*key);
  woken_ = true;
  page::Wake();
  return true;
}

void WebFrontEnd::pump(pc::Board& m, pc::WaitKind why, uint64_t deadlineUs) {
  if (script_) {
    // The virtual clock runs as fast as it can, with a turn for the browser now and then.
    script_->pump(m, why, deadlineUs);
    double now = page::NowMs();
    if (now - lastYieldMs_ >= kScriptSliceMs) {
      page::Wait(0);
      lastYieldMs_ = page::NowMs();
    }
    return;
  }
  if (WaitPolicy::waitOver(m, why)) return;
  if (m.framesPresented == 0) paint(false);  // the first frame at once, the reader has just clicked
  // The same wake-ups as the window's: the next frame, or the wait's end when sooner. The thread
  // goes back to the browser meanwhile, and a key ends that early.
  uint64_t until = policy_.wakeUs(m, why, deadlineUs, 0);
  uint64_t now = m.nowUs();
  if (why == pc::WaitKind::Key) {
    // While the program waits for a key only the blink and cursor phases can change what is
    // shown, every 8 frames: the frames between are slept through, as a wake costs the browser
    // a task of its own (at every frame, 1.5 % of the main thread).
    uint64_t hz = static_cast<uint64_t>(m.refreshHz());
    uint64_t phase = (now * hz / 1000000 / 8 + 1) * 8;
    until = std::max(until, (phase * 1000000 + hz - 1) / hz);
  }
  if (until > now) {
    woken_ = false;
    page::Wait(static_cast<int>((until - now + 999) / 1000));
    if (woken_ && m.nowUs() < until) return;
  }
  if (policy_.presentDue(m)) present(m);
}

void WebFrontEnd::present(pc::Board& m) {
  // A frame asked of the browser costs it a whole rendering pass: only when something changed
  // (the lights too, which the article viewer chases at every frame).
  FramePacer::Change change = policy_.pacer().change(m, policy_.pacer().frame());
  if (change != FramePacer::Change::None && pending_ != FramePacer::Change::Pixels)
    pending_ = change;
  if (change != FramePacer::Change::None || m.keyboard.leds != lights_) page::RequestFrame();
  // The cursor moves unseen (the menus hide it), so the mirror looks at every frame due.
  if (mirror_.update(m.video, mirrorText_)) page::ShowMirror(mirrorText_.c_str());
}

bool WebFrontEnd::paint(bool force) {
  FramePacer& pacer = policy_.pacer();
  if (force) pacer.forceRedraw();
  FramePacer::Change change = pacer.change(m_, pc::FrameAt(m_, m_.nowUs()));
  if (change == FramePacer::Change::None) return false;
  draw(change == FramePacer::Change::Pixels || pending_ == FramePacer::Change::Pixels);
  return true;
}

void WebFrontEnd::draw(bool pixels) {
  pending_ = FramePacer::Change::None;
  if (pixels || indexed_.index.empty())
    pc::RasterizeIndexed(m_, pc::FrameAt(m_, m_.nowUs()), indexed_);
  // The DAC's colours as the canvas's RGBA bytes.
  uint32_t colour[256];
  for (int i = 0; i < 256; ++i) {
    const uint8_t* e = m_.dac.entries[i];
    colour[i] = 0xFF000000u | uint32_t{pc::Dac8(e[2])} << 16 | uint32_t{pc::Dac8(e[1])} << 8 |
                pc::Dac8(e[0]);
  }
  // Only the parts whose pixels or colours changed (the glow changes a few colours) are
  // recoloured and handed to the canvas.
  pixels_.resize(indexed_.index.size());
  PaintTarget target{pixels_.data(), indexed_.width, indexed_.width, indexed_.height};
  const auto& painted = painter_.paint(indexed_, colour, target,
                                       {0, 0, indexed_.width, indexed_.height}, false, pixels);
  if (painted.empty()) return;
  rects_.clear();
  for (const PaintRect& r : painted) rects_.insert(rects_.end(), {r.x, r.y, r.w, r.h});
  bool scaled = scale(painted);
  page::Paint(pixels_.data(), indexed_.width, indexed_.height, rects_.data(),
              static_cast<int>(painted.size()), scaled ? scaled_.data() : nullptr, ViewScaleX,
              ViewScaleY);
  ++m_.framesPresented;
  if (mirror_.update(m_.video, mirrorText_)) page::ShowMirror(mirrorText_.c_str());
}

void WebFrontEnd::SetViewScale(int a, int b) {
  ViewScaleX = std::clamp(a, 1, 16);
  ViewScaleY = std::clamp(b, 1, 16);
}

bool WebFrontEnd::scale(const std::vector<PaintRect>& painted) {
  const int a = ViewScaleX;
  const int b = ViewScaleY;
  const int w = indexed_.width;
  const int h = indexed_.height;
  size_t area = 0;
  for (const PaintRect& r : painted) area += static_cast<size_t>(r.w) * r.h;
  // A view of the display's own size takes its pixels as they are; a large change is drawn from
  // the page's copy of the display in one piece.
  if ((a == 1 && b == 1) || area * 4 > static_cast<size_t>(w) * h) return false;
  const size_t pitch = static_cast<size_t>(w) * a;
  scaled_.resize(pitch * h * b);
  for (const PaintRect& r : painted) {
    for (int y = r.y; y < r.y + r.h; ++y) {
      const uint32_t* from = &pixels_[static_cast<size_t>(y) * w + r.x];
      uint32_t* to = &scaled_[static_cast<size_t>(y) * b * pitch + static_cast<size_t>(r.x) * a];
      if (a == 1) {
        std::copy_n(from, r.w, to);
      } else {
        for (int x = 0; x < r.w; ++x) std::fill_n(to + static_cast<size_t>(x) * a, a, from[x]);
      }
      for (int k = 1; k < b; ++k) std::copy_n(to, static_cast<size_t>(r.w) * a, to + k * pitch);
    }
  }
  return true;
}

void WebFrontEnd::refresh() {
  if (m_.keyboard.leds != lights_) {
    lights_ = m_.keyboard.leds;
    page::ShowLights(lights_);
  }
  if (pending_ != FramePacer::Change::None) draw(pending_ == FramePacer::Change::Pixels);
}

bool WebFrontEnd::snap(const char* name) {
  paint(true);
  page::KeepSnapshot(name);
  return true;
}

const int16_t* WebFrontEnd::render(int count) {
  sound_.resize(static_cast<size_t>(std::max(count, 0)));
  m_.sound.render(sound_.data(), sound_.size());
  return sound_.data();
}

void WebFrontEnd::shown(pc::Frame& out) const {
  pc::Frame raw;
  pc::Colour(indexed_, m_, raw);
  AspectCorrect(raw, out);
}

void WebFrontEnd::finish() {
  if (script_) script_->finish(m_);
  refresh();
  paint(true);
  // The page's copy of the display lags the view's scaled parts until read: all of it once
  // more, while its pixels are still here.
  if (!pixels_.empty()) {
    const int whole[4] = {0, 0, indexed_.width, indexed_.height};
    page::Paint(pixels_.data(), indexed_.width, indexed_.height, whole, 1, nullptr, ViewScaleX,
                ViewScaleY);
  }
  shown(FinalShown);
}

}  // namespace frontends

// The page's JavaScript calls these while the program is parked in a wait.
extern "C" {
EMSCRIPTEN_KEEPALIVE void velk_refresh() {
  if (frontends::Active) frontends::Active->refresh();
}
EMSCRIPTEN_KEEPALIVE const int16_t* velk_render(int count) {
  return frontends::Active ? frontends::Active->render(count) : nullptr;
}
EMSCRIPTEN_KEEPALIVE void velk_view_scale(int a, int b) {
  frontends::WebFrontEnd::SetViewScale(a, b);
}
EMSCRIPTEN_KEEPALIVE void velk_touch_key(int index) {
  if (frontends::Active) frontends::Active->touchKey(index);
}
EMSCRIPTEN_KEEPALIVE void velk_close() {
  if (frontends::Active) frontends::Active->close();
}
// The text the display holds, empty while it shows a picture (for the benchmark, to find its way
// through the issue on the real clock).
EMSCRIPTEN_KEEPALIVE const char* velk_screen() {
  static std::string text;
  text.clear();
  if (frontends::Active && frontends::Active->machine().video.mode == pc::kModeText)
    text = frontends::FinalScreenText(frontends::Active->machine(), false);
  return text.c_str();
}
// The screenshot the window saves (the display at 4:3), for the page to encode and hand to the
// reader as a download; the final screen once the program has ended. Null when nothing is shown
// yet.
EMSCRIPTEN_KEEPALIVE const uint32_t* velk_screenshot() {
  pc::Frame shown;
  if (frontends::Active)
    frontends::Active->shown(shown);
  else
    shown = frontends::FinalShown;
  if (shown.width == 0) return nullptr;
  auto& out = frontends::Screenshot;
  out.assign(2 + static_cast<size_t>(shown.width) * shown.height, 0);
  out[0] = static_cast<uint32_t>(shown.width);
  out[1] = static_cast<uint32_t>(shown.height);
  for (size_t i = 2; i < out.size(); ++i) {
    const uint8_t* p = &shown.rgb[(i - 2) * 3];
    out[i] = 0xFF000000u | uint32_t{p[2]} << 16 | uint32_t{p[1]} << 8 | p[0];
  }
  return out.data();
}
}
