#include "frontends/sdl/sdl_front_end.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "frontends/common/screenshot.h"
#include "frontends/common/signals.h"
#include "frontends/sdl/x11_lights.h"
#include "pc/hardware/scan_codes.h"
#include "pc/machine.h"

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

bool SdlFrontEnd::displayAvailable() {
  const char* x = std::getenv("DISPLAY");
  const char* w = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (w && *w);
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
        if (uint16_t key = pc::CharKey(*p)) m.keyboard.pushWord(key);
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_RESIZED ||
          e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
        policy_.pacer().forceRedraw();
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
  uint64_t frame = policy_.pacer().frame();
  FramePacer::Change change = policy_.pacer().change(m, frame);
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

void SdlFrontEnd::takeInput(pc::Machine& m) {
  SDL_Event e;
  while (SDL_PollEvent(&e)) handleEvent(m, e);
  PollSignals(m);
}

bool SdlFrontEnd::awaitInput(pc::Machine& m, uint64_t us) {
  SDL_Event e;
  if (SDL_WaitEventTimeout(&e, static_cast<int>((us + 999) / 1000)) != 1) return false;
  handleEvent(m, e);
  takeInput(m);
  return true;
}

void SdlFrontEnd::pump(pc::Machine& m, pc::WaitKind why, uint64_t deadlineUs) {
  policy_.pump(*this, m, why, deadlineUs);
}

}  // namespace frontends
