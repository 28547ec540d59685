#include "frontends/web/web_front_end.h"

#include <emscripten/html5.h>

#include <algorithm>
#include <string>

#include "frontends/common/wait_policy.h"
#include "frontends/headless/headless_front_end.h"
#include "frontends/web/page_bridge.h"
#include "frontends/web/web_keys.h"
#include "pc/machine.h"

namespace frontends {

namespace {
// The front end the page's callbacks reach (one program runs in a page at a time).
WebFrontEnd* Active = nullptr;

// Test mode hands the thread back to the browser this often, so the page stays alive.
constexpr double kScriptSliceMs = 12;
// A key wait with nothing to wait for still looks up now and then (a close, the lights).
constexpr int kIdleWaitMs = 250;

EM_BOOL OnKeyDown(int, const EmscriptenKeyboardEvent* e, void*) {
  return Active && Active->keyDown(*e);
}
}  // namespace

WebFrontEnd::WebFrontEnd(pc::Machine& machine) : m_(machine) {
  listen();
}

WebFrontEnd::WebFrontEnd(pc::Machine& machine, std::vector<ScriptWord> script) : m_(machine) {
  script_ = std::make_unique<HeadlessFrontEnd>(
      std::move(script),
      [this](pc::Machine&, const std::string& name, std::string&) { return snap(name.c_str()); });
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
  PageKey k{e.code, e.key, e.altKey != 0, e.ctrlKey != 0, e.metaKey != 0};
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
  page::Wake();
  return true;
}

void WebFrontEnd::pump(pc::Machine& m, pc::WaitKind why, uint64_t deadlineUs) {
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
  // The program has run since the last wait: what it shows may have changed. The frame is drawn
  // at the browser's next refresh, so a page that shows nothing new costs nothing to show.
  if (m.framesPresented == 0)
    refresh();  // the first frame at once, the reader has just clicked
  else
    page::RequestFrame();
  uint64_t now = m.nowUs();
  uint64_t until = why == pc::WaitKind::Key ? now + kIdleWaitMs * 1000ull : deadlineUs;
  // Blink and cursor change every 8 frames: look again then.
  uint64_t hz = static_cast<uint64_t>(m.refreshHz());
  uint64_t phase = (now * hz / 1000000 / 8 + 1) * 8;
  until = std::min(until, (phase * 1000000 + hz - 1) / hz);
  if (until <= now) return;
  page::Wait(static_cast<int>((until - now + 999) / 1000));
}

bool WebFrontEnd::paint(bool force) {
  if (force) pacer_.forceRedraw();
  uint64_t frame = pc::FrameAt(m_, m_.nowUs());
  FramePacer::Change change = pacer_.change(m_, frame);
  if (change == FramePacer::Change::None) return false;
  if (change == FramePacer::Change::Pixels) pc::RasterizeIndexed(m_, frame, indexed_);
  // The DAC's colours as the canvas's RGBA bytes.
  uint32_t colour[256];
  for (int i = 0; i < 256; ++i) {
    const uint8_t* e = m_.dac.entries[i];
    colour[i] = 0xFF000000u | uint32_t{pc::Dac8(e[2])} << 16 | uint32_t{pc::Dac8(e[1])} << 8 |
                pc::Dac8(e[0]);
  }
  pixels_.resize(indexed_.index.size());
  std::transform(indexed_.index.begin(), indexed_.index.end(), pixels_.begin(),
                 [&colour](uint8_t i) { return colour[i]; });
  page::Paint(pixels_.data(), indexed_.width, indexed_.height);
  ++m_.framesPresented;
  return true;
}

void WebFrontEnd::refresh() {
  if (m_.keyboard.leds != lights_) {
    lights_ = m_.keyboard.leds;
    page::ShowLights(lights_);
  }
  paint(false);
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

void WebFrontEnd::finish() {
  if (script_) script_->finish(m_);
  refresh();
  paint(true);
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
}
