/*
 * Carries the C++ front end's requests over to the page's JavaScript: each function in
 * frontends::page hands its arguments to a JavaScript body defined above it. Wait suspends the
 * program until its timer fires or Wake resolves it early, the two meeting in Module.velkWake.
 * Strings are decoded from the program's memory on the way, while pixel buffers go over as views
 * of it.
 */
#include "frontends/web/page_bridge.h"

#include <emscripten.h>

// Module.velkPage is the page's side (page.js); it is there before the program starts.
EM_JS(double, velk_now_ms, (), { return performance.now(); });
// A wait the browser can end early: Module.velkWake resolves it.
EM_ASYNC_JS(void, velk_wait, (int ms), {
  await new Promise(function(resolve) {
    // The timer and an early wake both end in done, which clears both, so a finished wait leaves
    // nothing behind that could end the next one.
    var timer = setTimeout(done, ms);
    function done() {
      clearTimeout(timer);
      Module.velkWake = null;
      resolve();
    }
    Module.velkWake = done;
  });
});
// With no wait running this does nothing, and the wake is not remembered for the next wait.
EM_JS(void, velk_wake, (), {
  if (Module.velkWake) Module.velkWake();
});
EM_JS(void, velk_request_frame, (), { Module.velkPage.requestFrame(); });
// The views alias the program's memory rather than copy it. HEAP32 counts in 4-byte elements,
// hence the shift: rects at address 4096 with count 2 covers elements 1024 to 1031.
EM_JS(void, velk_paint,
      (const uint32_t* pixels, int w, int h, const int* rects, int count, const uint32_t* scaled,
       int a, int b),
      {
        Module.velkPage.paint(
            new Uint8ClampedArray(HEAPU8.buffer, pixels, w * h * 4), w, h,
            HEAP32.subarray(rects >> 2, (rects >> 2) + count * 4),
            scaled ? new Uint8ClampedArray(HEAPU8.buffer, scaled, w * a * h * b * 4) : null, a, b);
      });
EM_JS(void, velk_show_lights, (int mask), { Module.velkPage.lights(mask); });
EM_JS(void, velk_show_mirror, (const char* text), { Module.velkPage.mirror(UTF8ToString(text)); });
EM_JS(void, velk_keep_snapshot, (const char* name),
      { Module.velkPage.keepSnapshot(UTF8ToString(name)); });
EM_JS(void, velk_save_screenshot, (), { Module.velkPage.screenshot(); });
EM_JS(void, velk_toggle_full_screen, (), { Module.velkPage.toggleFullScreen(); });
EM_JS(void, velk_ended, (int code, const char* screen),
      { Module.velkPage.ended(code, UTF8ToString(screen)); });

namespace frontends::page {

double NowMs() {
  return velk_now_ms();
}
void Wait(int ms) {
  velk_wait(ms);
}
void Wake() {
  velk_wake();
}
void RequestFrame() {
  velk_request_frame();
}
void Paint(const uint32_t* pixels, int w, int h, const int* rects, int count,
           const uint32_t* scaled, int a, int b) {
  velk_paint(pixels, w, h, rects, count, scaled, a, b);
}
void ShowLights(int mask) {
  velk_show_lights(mask);
}
void ShowMirror(const char* text) {
  velk_show_mirror(text);
}
void KeepSnapshot(const char* name) {
  velk_keep_snapshot(name);
}
void SaveScreenshot() {
  velk_save_screenshot();
}
void ToggleFullScreen() {
  velk_toggle_full_screen();
}
void Ended(int code, const char* screen) {
  velk_ended(code, screen);
}

}  // namespace frontends::page
