#pragma once
// The page: the display in a canvas at the browser's refresh, the keys of the page as the BIOS
// delivers them, the sound pulled by the page's audio worklet, and the program's waits handed
// back to the browser. In test mode the virtual clock and a key script (the headless runner's)
// drive the run, and each snap word keeps the canvas of its moment for the test.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "frontends/common/scaled_painter.h"
#include "frontends/common/wait_policy.h"
#include "frontends/headless/key_script.h"
#include "frontends/web/screen_mirror.h"
#include "frontends/web/web_keys.h"
#include "pc/front_end.h"
#include "pc/raster.h"

struct EmscriptenKeyboardEvent;

namespace frontends {

class HeadlessFrontEnd;

class WebFrontEnd : public pc::FrontEnd {
 public:
  // The reader's page, on the real clock.
  explicit WebFrontEnd(pc::Board& machine);
  // Test mode: the machine on the virtual clock, `script` typed as the headless runner types it.
  WebFrontEnd(pc::Board& machine, std::vector<ScriptWord> script);
  ~WebFrontEnd() override;

  void pump(pc::Board& machine, pc::WaitKind why, uint64_t deadlineUs) override;
  // The browser's display refresh: draws the frame present() found changed.
  void refresh();
  // The next `count` samples of the sound (mono, 16-bit, the sound output's rate).
  const int16_t* render(int count);
  // After the program has ended: test mode's words after the end; the final screen painted.
  void finish();
  // A key of the page; true when the browser should not act on it too.
  bool keyDown(const EmscriptenKeyboardEvent& e);
  // The key of the touch bar's button `index` (TouchBarKey).
  void touchKey(int index);
  // The reader has opened another issue: this run ends as Esc would end it.
  void close();
  // The display as it is shown, at 4:3 the way the window saves it.
  void shown(pc::Frame& out) const;
  const pc::Board& machine() const { return m_; }
  // The view's whole multiple of the display, a x b, for the changed parts to be scaled to.
  static void SetViewScale(int a, int b);

 private:
  void listen();
  // A frame is due: the lights, and a frame asked of the browser when what it shows changed.
  void present(pc::Board& m);
  // Draws the display now when it changed since it was last drawn (always when `force`).
  bool paint(bool force);
  void draw(bool pixels);
  // The painted rectangles of pixels_ into scaled_ at the view's multiple; false where the page
  // draws them better itself (no multiple, or a large part of the display).
  bool scale(const std::vector<PaintRect>& painted);
  bool snap(const char* name);
  bool pageKey(const PageKey& k);

  pc::Board& m_;
  std::unique_ptr<HeadlessFrontEnd> script_;
  WaitPolicy policy_;
  pc::IndexedFrame indexed_;
  ScaledPainter painter_;  // what changed, recoloured into pixels_
  std::vector<uint32_t> pixels_;
  std::vector<int> rects_;        // x, y, w, h of each part of pixels_ painted
  std::vector<uint32_t> scaled_;  // pixels_ at the view's multiple, where painted
  std::vector<int16_t> sound_;
  ScreenMirror mirror_;
  std::string mirrorText_;
  int lights_ = -1;
  // What changed since the frame last drawn, waiting for the browser's refresh.
  FramePacer::Change pending_ = FramePacer::Change::None;
  double lastYieldMs_ = 0;
  bool woken_ = false;  // a key came during the current wait
};

}  // namespace frontends
