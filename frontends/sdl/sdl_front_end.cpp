#include "frontends/sdl/sdl_front_end.h"

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "frontends/common/bios_keys.h"
#include "frontends/common/screenshot.h"
#include "frontends/common/signals.h"
#include "frontends/sdl/x11_lights.h"
#include "pc/machine.h"

namespace frontends {

namespace {
std::optional<uint16_t> NamedKey(SDL_Keycode k) {
  switch (k) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return BiosKeyForName("enter");
    case SDLK_ESCAPE:
      return BiosKeyForName("esc");
    case SDLK_TAB:
      return BiosKeyForName("tab");
    case SDLK_BACKSPACE:
      return BiosKeyForName("backspace");
    case SDLK_UP:
      return BiosKeyForName("up");
    case SDLK_DOWN:
      return BiosKeyForName("down");
    case SDLK_LEFT:
      return BiosKeyForName("left");
    case SDLK_RIGHT:
      return BiosKeyForName("right");
    case SDLK_PAGEUP:
      return BiosKeyForName("pgup");
    case SDLK_PAGEDOWN:
      return BiosKeyForName("pgdn");
    case SDLK_HOME:
      return BiosKeyForName("home");
    case SDLK_END:
      return BiosKeyForName("end");
    case SDLK_INSERT:
      return BiosKeyForName("ins");
    case SDLK_DELETE:
      return BiosKeyForName("del");
    default:
      break;
  }
  if (k >= SDLK_F1 && k <= SDLK_F12) return BiosKeyForName("f" + std::to_string(k - SDLK_F1 + 1));
  return std::nullopt;
}

// The renderer is OpenGL, and that OpenGL has no graphics card behind it (Mesa's llvmpipe and the
// like, as under Xvfb or in a virtual machine).
bool SoftwareOpenGl(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0)
    return false;
  using GetString = const unsigned char* (*)(unsigned);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  if (!getString) return false;
  const char* name = reinterpret_cast<const char*>(getString(0x1F01));  // GL_RENDERER
  return name && (std::strstr(name, "llvmpipe") || std::strstr(name, "softpipe") ||
                  std::strstr(name, "Software") || std::strstr(name, "swrast"));
}
}  // namespace

bool SdlFrontEnd::displayAvailable() {
  // The variables alone are not enough: the display they name must answer.
  const char* x = std::getenv("DISPLAY");
  if (x && *x) {
    if (X11DisplayAnswers()) return true;
  }
  const char* w = std::getenv("WAYLAND_DISPLAY");
  if (w && *w) {
    std::string socket = w;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (socket[0] != '/') socket = std::string(runtime ? runtime : "") + "/" + socket;
    struct stat st {};
    if (::stat(socket.c_str(), &st) == 0 && S_ISSOCK(st.st_mode)) return true;
  }
  return false;
}

SdlFrontEnd::SdlFrontEnd(SdlOptions options) : options_(options) {}

SdlFrontEnd::~SdlFrontEnd() {
  close();
}

bool SdlFrontEnd::open(std::string& error, AudioSource audio) {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return false;
  }
  // Without a display SDL falls back to drivers that show nothing; a window nobody sees is no
  // window. Asked for by name (SDL_VIDEODRIVER) they are taken as meant.
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  if (driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0) &&
      !(asked && std::strcmp(asked, driver) == 0)) {
    const char* x = std::getenv("DISPLAY");
    error = std::string("cannot open a window: no display answers") +
            (x && *x ? std::string(" at DISPLAY=") + x : std::string(" (DISPLAY is not set)")) +
            "; try --frontend=terminal";
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  int w = 720, h = options_.aspect ? 540 : 400;
  int scale = options_.scale;
  if (scale <= 0) {
    SDL_Rect usable{0, 0, 1440, 1080};
    SDL_GetDisplayUsableBounds(0, &usable);
    scale = std::max(1, std::min(usable.w / w, (usable.h - 40) / h));
  }
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow("Velk", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w * scale,
                             h * scale, flags);
  if (window_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_PRESENTVSYNC);
  if (renderer_ && SoftwareOpenGl(renderer_)) {
    // OpenGL drawn by the processor costs far more than SDL's own software renderer.
    SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  }
  if (window_ && !renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!window_ || !renderer_) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    close();
    return false;
  }
  SDL_SetWindowMinimumSize(window_, 320, 200);
  SDL_StartTextInput();
  lights_ = std::make_unique<X11Lights>(window_);
  if (!options_.mute) audio_.open(std::move(audio));  // no device: the magazine plays silently
  return true;
}

void SdlFrontEnd::close() {
  audio_.close();
  lights_.reset();  // gives the lights back
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  texture_ = nullptr;
  renderer_ = nullptr;
  window_ = nullptr;
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_AUDIO);
}

void SdlFrontEnd::keyDown(pc::Machine& m, const SDL_KeyboardEvent& k) {
  SDL_Keycode sym = k.keysym.sym;
  Uint16 mod = k.keysym.mod;
  bool alt = mod & KMOD_ALT, ctrl = mod & KMOD_CTRL;
  if (alt && (sym == SDLK_RETURN || sym == SDLK_KP_ENTER)) {
    bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    swallowText_ = true;
    return;
  }
  if (ctrl && sym == SDLK_F5) {
    std::string error;
    pc::Frame shown;
    pc::Colour(indexed_, m, shown);
    std::string path = SaveScreenshot(shown, error);
    if (path.empty()) std::fprintf(stderr, "velk: screenshot: %s\n", error.c_str());
    return;
  }
  if (auto key = NamedKey(sym)) {
    m.keyboard.pushWord(*key);
    return;
  }
  if (sym >= SDLK_a && sym <= SDLK_z && (alt || ctrl)) {
    char letter = static_cast<char>(sym);
    uint16_t scan = static_cast<uint16_t>(*BiosKeyForChar(letter) & 0xFF00);
    m.keyboard.pushWord(alt ? scan : static_cast<uint16_t>(scan | (letter - 'a' + 1)));
    swallowText_ = true;
  }
}

void SdlFrontEnd::handleEvent(pc::Machine& m, const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      m.requestClose();
      break;
    case SDL_KEYDOWN:
      keyDown(m, e.key);
      break;
    case SDL_TEXTINPUT:
      if (swallowText_) {
        swallowText_ = false;
        break;
      }
      for (const char* p = e.text.text; *p; ++p)
        if (auto key = BiosKeyForChar(*p)) m.keyboard.pushWord(*key);
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_RESIZED ||
          e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
        pacer_.forceRedraw();
      break;
    default:
      break;
  }
}

void SdlFrontEnd::layout(int fw, int fh, SDL_Rect& dest) {
  int W = 0, H = 0;
  SDL_GetRendererOutputSize(renderer_, &W, &H);
  int shownH = options_.aspect && fw == 720 && fh == 400 ? 540 : fh;
  int k = std::min(W / fw, H / shownH);
  int dw, dh;
  if (k >= 1) {
    dw = fw * k;
    dh = shownH * k;
  } else {
    // Smaller than the display: fit, keeping the shape.
    double s = std::min(static_cast<double>(W) / fw, static_cast<double>(H) / shownH);
    dw = std::max(1, static_cast<int>(fw * s));
    dh = std::max(1, static_cast<int>(shownH * s));
  }
  dest = {(W - dw) / 2, (H - dh) / 2, dw, dh};
}

void SdlFrontEnd::present(pc::Machine& m) {
  if (!renderer_) return;
  if (lights_) lights_->show(m.keyboard.leds);
  uint64_t frame = pacer_.frame();
  FramePacer::Change change = pacer_.change(m, frame);
  if (change == FramePacer::Change::None) return;
  if (change == FramePacer::Change::Pixels) pc::RasterizeIndexed(m, frame, indexed_);
  if (!texture_ || textureW_ != indexed_.width || textureH_ != indexed_.height) {
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                 indexed_.width, indexed_.height);
    textureW_ = indexed_.width;
    textureH_ = indexed_.height;
  }
  void* pixels = nullptr;
  int pitch = 0;
  if (!texture_ || SDL_LockTexture(texture_, nullptr, &pixels, &pitch) != 0) return;
  pc::Colour32(indexed_, m, static_cast<uint32_t*>(pixels), pitch / 4);
  SDL_UnlockTexture(texture_);
  SDL_Rect dest;
  layout(indexed_.width, indexed_.height, dest);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, texture_, nullptr, &dest);
  SDL_RenderPresent(renderer_);
  ++m.framesPresented;
}

void SdlFrontEnd::pump(pc::Machine& m, pc::WaitKind why, uint64_t deadlineUs) {
  SDL_Event e;
  while (SDL_PollEvent(&e)) handleEvent(m, e);
  PollSignals(m);
  if (m.closing() || (why == pc::WaitKind::Key && !m.keyboard.empty())) return;
  uint64_t nextFrame = pacer_.nextFrameUs(m);
  uint64_t until = why == pc::WaitKind::Key ? nextFrame : std::min(deadlineUs, nextFrame);
  if (m.clock.kind() == pc::ClockKind::Real) {
    uint64_t now = m.nowUs();
    if (until > now) {
      // Sleep until the frame or the wait's end, waking at once for input.
      int ms = static_cast<int>((until - now + 999) / 1000);
      if (SDL_WaitEventTimeout(nullptr, ms) == 1) {
        while (SDL_PollEvent(&e)) handleEvent(m, e);
        if (m.nowUs() < until) return;
      }
      m.clock.sleepUntil(until);
    }
  } else if (why == pc::WaitKind::Key) {
    // The virtual clock stands still while the program waits for the reader.
    pacer_.frameDue(m);
    present(m);
    if (SDL_WaitEventTimeout(&e, 100) == 1) handleEvent(m, e);
    return;
  } else {
    // The virtual clock runs ahead of the wall: show at most one frame per real retrace.
    m.clock.sleepUntil(until);
    auto now = std::chrono::steady_clock::now();
    if (!pacer_.frameDue(m) || now - lastWallPresent_ < std::chrono::microseconds(14286)) return;
    lastWallPresent_ = now;
    present(m);
    return;
  }
  if (pacer_.frameDue(m)) present(m);
}

}  // namespace frontends
