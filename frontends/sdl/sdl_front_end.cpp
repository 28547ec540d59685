#include "frontends/sdl/sdl_front_end.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "frontends/common/screenshot.h"
#include "frontends/common/signals.h"
#include "frontends/sdl/graphics_card.h"
#include "frontends/sdl/x11_connection.h"
#include "frontends/sdl/x11_display.h"
#include "frontends/sdl/x11_lights.h"
#include "frontends/sdl/x11_pixels.h"
#include "pc/hardware/board.h"
#include "pc/hardware/scan_codes.h"

namespace frontends {

namespace {
// The BIOS word of a key that types no text; 0 for the others.
uint16_t NamedKey(SDL_Keycode k) {
  switch (k) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return pc::key::kEnter;
    case SDLK_ESCAPE:
      return pc::key::kEsc;
    case SDLK_TAB:
      return pc::key::kTab;
    case SDLK_BACKSPACE:
      return pc::key::kBackspace;
    case SDLK_UP:
      return pc::key::kUp;
    case SDLK_DOWN:
      return pc::key::kDown;
    case SDLK_LEFT:
      return pc::key::kLeft;
    case SDLK_RIGHT:
      return pc::key::kRight;
    case SDLK_PAGEUP:
      return pc::key::kPgUp;
    case SDLK_PAGEDOWN:
      return pc::key::kPgDn;
    case SDLK_HOME:
      return pc::key::kHome;
    case SDLK_END:
      return pc::key::kEnd;
    case SDLK_INSERT:
      return pc::key::kIns;
    case SDLK_DELETE:
      return pc::key::kDel;
    default:
      break;
  }
  if (k >= SDLK_F1 && k <= SDLK_F12) return pc::FunctionKey(static_cast<int>(k - SDLK_F1) + 1);
  return 0;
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

namespace {
bool NoDisplay(std::string& error) {
  const char* x = std::getenv("DISPLAY");
  error = std::string("cannot open a window: no display answers") +
          (x && *x ? std::string(" at DISPLAY=") + x : std::string(" (DISPLAY is not set)")) +
          "; try --frontend=terminal";
  return false;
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

bool SdlFrontEnd::useGpu() const {
  if (options_.renderer != Renderer::Auto) return options_.renderer == Renderer::Gpu;
  // SDL's own choice of renderer, where the reader made one, says which path.
  const char* driver = std::getenv("SDL_RENDER_DRIVER");
  if (driver && *driver) return std::strcmp(driver, "software") != 0;
  return GraphicsCardPresent();
}

bool SdlFrontEnd::open(std::string& error, AudioSource audio) {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  bool gpu = useGpu();
  // The window's own surface, shown by the X server or the compositor: no OpenGL behind it
  // (unless the reader's SDL_FRAMEBUFFER_ACCELERATION asks for it, which SDL honours).
  if (!gpu) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  bool chosen = asked && *asked;
  // With no display to ask, SDL's probing only prints its own complaints before failing.
  if (!chosen && !displayAvailable()) return NoDisplay(error);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return false;
  }
  // Without a display SDL falls back to drivers that show nothing; a window nobody sees is no
  // window. Asked for by name (SDL_VIDEODRIVER) they are taken as meant.
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0) &&
      !(chosen && std::strcmp(asked, driver) == 0)) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return NoDisplay(error);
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
  window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             w * scale, h * scale, flags);
  if (window_ && gpu) {
    renderer_ =
        SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (renderer_ && options_.renderer == Renderer::Auto && SoftwareOpenGl(renderer_)) {
      // A card was found, but its OpenGL is drawn by the processor after all.
      SDL_DestroyRenderer(renderer_);
      renderer_ = nullptr;
    }
    if (!renderer_) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  }
  // On X11 the processor's pixels go to the window as rectangles of their own; elsewhere, or
  // where the reader set how SDL shows its window surface, through that surface.
  const char* surfaceWay = std::getenv("SDL_FRAMEBUFFER_ACCELERATION");
  if (window_ && !renderer_ && !(surfaceWay && *surfaceWay)) x11_ = X11Pixels::For(window_);
  if (window_ && !renderer_ && !x11_ && !SDL_GetWindowSurface(window_)) {
    error = std::string("cannot draw into the window: ") + SDL_GetError();
    close();
    return false;
  }
  if (!window_) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    close();
    return false;
  }
  SDL_DisplayMode mode;
  if (SDL_GetCurrentDisplayMode(std::max(0, SDL_GetWindowDisplayIndex(window_)), &mode) == 0)
    policy_.setDisplayHz(mode.refresh_rate);
  SDL_SetWindowMinimumSize(window_, 320, 200);
  SDL_StartTextInput();
  WatchX11Connection(window_);
  // The sound device and the keyboard lights (a question to the X server) are taken after the
  // first frame is shown: the window should not wait for them.
  if (!options_.mute) audioSource_ = std::move(audio);
  return true;
}

void SdlFrontEnd::close() {
  audio_.close();
  if (X11ConnectionLost()) {
    // Nothing of the window can be given back to a server that is gone, and every call that
    // tried would touch the dead connection: what is left goes with the process.
    (void)lights_.release();
    (void)x11_.release();
    texture_ = nullptr;
    renderer_ = nullptr;
    shadow_ = nullptr;
    surface_ = nullptr;
    window_ = nullptr;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  lights_.reset();  // gives the lights back
  x11_.reset();
  if (texture_) SDL_DestroyTexture(texture_);
  if (shadow_) SDL_FreeSurface(shadow_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  shadow_ = nullptr;
  surface_ = nullptr;
  if (window_) SDL_DestroyWindow(window_);
  texture_ = nullptr;
  renderer_ = nullptr;
  window_ = nullptr;
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_AUDIO);
}

void SdlFrontEnd::keyDown(pc::Board& m, const SDL_KeyboardEvent& k) {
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
    // Said where the reader looks: the window's title, until the next screenshot.
    SDL_SetWindowTitle(window_, (options_.title + " - " + ScreenshotMessage(path, error)).c_str());
    return;
  }
  if (uint16_t key = NamedKey(sym)) {
    m.keyboard.pushWord(key);
    return;
  }
  if (sym >= SDLK_a && sym <= SDLK_z && (alt || ctrl)) {
    char letter = static_cast<char>(sym);
    m.keyboard.pushWord(alt ? pc::AltKey(letter) : pc::CtrlKey(letter));
    swallowText_ = true;
  }
}

void SdlFrontEnd::handleEvent(pc::Board& m, const SDL_Event& e) {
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
        if (uint16_t key = pc::CharKey(*p)) m.keyboard.pushWord(key);
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_RESIZED ||
          e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
        repaint();
      break;
    default:
      break;
  }
}

SDL_Rect SdlFrontEnd::layout(int W, int H, int fw, int fh) const {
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
  return {(W - dw) / 2, (H - dh) / 2, dw, dh};
}

void SdlFrontEnd::presentOnSurface(pc::Board& m, bool pixelsChanged) {
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (!surface || surface->w <= 0 || surface->h <= 0) return;
  bool full = repaintAll_ || surface != surface_;
  surface_ = surface;
  repaintAll_ = false;
  uint32_t palette[256];
  for (int i = 0; i < 256; ++i) {
    const uint8_t* e = m.dac.entries[i];
    palette[i] = SDL_MapRGB(surface->format, pc::Dac8(e[0]), pc::Dac8(e[1]), pc::Dac8(e[2]));
  }
  SDL_Rect d = layout(surface->w, surface->h, indexed_.width, indexed_.height);
  // A window surface not of 32-bit pixels is painted through one that is.
  SDL_Surface* target = surface;
  if (surface->format->BytesPerPixel != 4) {
    if (!shadow_ || shadow_->w != surface->w || shadow_->h != surface->h) {
      if (shadow_) SDL_FreeSurface(shadow_);
      shadow_ =
          SDL_CreateRGBSurfaceWithFormat(0, surface->w, surface->h, 32, SDL_PIXELFORMAT_RGB888);
      full = true;
    }
    if (!shadow_) return;
    for (int i = 0; i < 256; ++i) {
      const uint8_t* e = m.dac.entries[i];
      palette[i] = SDL_MapRGB(shadow_->format, pc::Dac8(e[0]), pc::Dac8(e[1]), pc::Dac8(e[2]));
    }
    target = shadow_;
  }
  if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) return;
  PaintTarget t{static_cast<uint32_t*>(target->pixels), target->pitch / 4, target->w, target->h};
  const auto& painted =
      painter_.paint(indexed_, palette, t, {d.x, d.y, d.w, d.h}, full, pixelsChanged);
  if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
  if (painted.empty()) return;
  rects_.clear();
  for (const auto& r : painted) rects_.push_back({r.x, r.y, r.w, r.h});
  if (target != surface)
    for (auto& r : rects_) SDL_BlitSurface(shadow_, &r, surface, &r);
  SDL_UpdateWindowSurfaceRects(window_, rects_.data(), static_cast<int>(rects_.size()));
}

void SdlFrontEnd::presentOnX11(pc::Board& m, bool pixelsChanged) {
  int w = 0, h = 0;
  SDL_GetWindowSizeInPixels(window_, &w, &h);
  if (w <= 0 || h <= 0) return;
  bool full = repaintAll_ || w != shownW_ || h != shownH_;
  repaintAll_ = false;
  shownW_ = w;
  shownH_ = h;
  uint32_t palette[256];
  for (int i = 0; i < 256; ++i) {
    const uint8_t* e = m.dac.entries[i];
    palette[i] = static_cast<uint32_t>(pc::Dac8(e[0])) << 16 | pc::Dac8(e[1]) << 8 | pc::Dac8(e[2]);
  }
  SDL_Rect d = layout(w, h, indexed_.width, indexed_.height);
  painter_.paintEach(indexed_, palette, w, h, {d.x, d.y, d.w, d.h}, full, pixelsChanged,
                     [this](const PaintRect& r, const uint32_t* pixels) { x11_->put(r, pixels); });
  x11_->flush();
}

void SdlFrontEnd::presentThroughRenderer(pc::Board& m) {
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
  int W = 0, H = 0;
  SDL_GetRendererOutputSize(renderer_, &W, &H);
  SDL_Rect dest = layout(W, H, indexed_.width, indexed_.height);
  // The card draws every frame whole: its back buffer holds nothing of the last one.
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, texture_, nullptr, &dest);
  SDL_RenderPresent(renderer_);
}

void SdlFrontEnd::present(pc::Board& m) {
  if (!window_ || X11ConnectionLost()) return;
  if (lights_) lights_->show(m.keyboard.leds);
  uint64_t frame = policy_.pacer().frame();
  FramePacer::Change change = policy_.pacer().change(m, frame);
  if (change == FramePacer::Change::None) return;
  bool pixels = change == FramePacer::Change::Pixels;
  if (pixels) pc::RasterizeIndexed(m, frame, indexed_);
  if (renderer_)
    presentThroughRenderer(m);
  else if (x11_)
    presentOnX11(m, pixels);
  else
    presentOnSurface(m, pixels);
  ++m.framesPresented;
  if (audioSource_) audio_.open(std::move(audioSource_));  // no device: the magazine plays silently
  audioSource_ = nullptr;
  if (!lights_) lights_ = std::make_unique<X11Lights>(window_);
}

void SdlFrontEnd::takeInput(pc::Board& m) {
  SDL_Event e;
  while (!X11ConnectionLost() && SDL_PollEvent(&e)) handleEvent(m, e);
  // The display gone ends the run as closing the window does.
  if (X11ConnectionLost()) m.requestClose();
  PollSignals(m);
}

bool SdlFrontEnd::awaitInput(pc::Board& m, uint64_t us) {
  if (X11ConnectionLost()) {
    m.requestClose();
    SDL_Delay(static_cast<Uint32>(std::min<uint64_t>(us / 1000, 10)));  // a short wait, no display
    return false;
  }
  SDL_Event e;
  if (SDL_WaitEventTimeout(&e, static_cast<int>((us + 999) / 1000)) != 1) return false;
  handleEvent(m, e);
  takeInput(m);
  return true;
}

void SdlFrontEnd::pump(pc::Board& m, pc::WaitKind why, uint64_t deadlineUs) {
  policy_.pump(*this, m, why, deadlineUs);
}

}  // namespace frontends
