#pragma once
// The SDL2 window: the display at 4:3 with sharp scaling, the keyboard as the BIOS delivers it,
// the keyboard lights where X11 lets a program set them, and the sound.
#include <SDL.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "frontends/audio/sdl_audio.h"
#include "frontends/common/scaled_painter.h"
#include "frontends/common/wait_policy.h"
#include "frontends/sdl/sdl_options.h"
#include "pc/front_end.h"
#include "pc/raster.h"

namespace frontends {

class X11Lights;
class X11Pixels;

class SdlFrontEnd : public pc::FrontEnd, private WaitHost {
 public:
  explicit SdlFrontEnd(SdlOptions options);
  ~SdlFrontEnd() override;
  // Opens the window (and the sound, when a source is given); false with a message otherwise.
  bool open(std::string& error, AudioSource audio = nullptr);
  void pump(pc::Board& machine, pc::WaitKind why, uint64_t deadlineUs) override;
  // The last frame shown, for the final check of tests.
  void present(pc::Board& machine) override;
  void close();
  static bool displayAvailable();

 private:
  void takeInput(pc::Board& m) override;
  bool awaitInput(pc::Board& m, uint64_t us) override;
  void handleEvent(pc::Board& m, const SDL_Event& e);
  void keyDown(pc::Board& m, const SDL_KeyboardEvent& k);
  // Where a frame goes in a window of W x H pixels: at 4:3 (with aspect), the largest whole
  // scale that fits, centred.
  SDL_Rect layout(int W, int H, int frameWidth, int frameHeight) const;
  bool useGpu() const;
  void presentOnSurface(pc::Board& m, bool pixelsChanged);
  void presentOnX11(pc::Board& m, bool pixelsChanged);
  void presentThroughRenderer(pc::Board& m);
  // The window's content is lost (exposed, resized): everything again at the next frame.
  void repaint() {
    policy_.pacer().forceRedraw();
    repaintAll_ = true;
  }

  SdlOptions options_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;  // the renderer's, on the card
  SDL_Surface* surface_ = nullptr;  // the window's, last painted
  SDL_Surface* shadow_ = nullptr;   // 32-bit pixels for a window surface of others
  std::unique_ptr<X11Pixels> x11_;  // on X11: the window fed rectangle by rectangle instead
  int shownW_ = 0, shownH_ = 0;     // the window's size in pixels when last painted
  ScaledPainter painter_;
  std::vector<SDL_Rect> rects_;
  bool repaintAll_ = true;
  int textureW_ = 0, textureH_ = 0;
  SdlAudio audio_;
  AudioSource audioSource_;  // until the first frame is shown
  WaitPolicy policy_;
  pc::IndexedFrame indexed_;  // the last frame shown, as DAC indices
  bool swallowText_ = false;  // the text event of a key already delivered
  std::unique_ptr<X11Lights> lights_;
};

}  // namespace frontends
