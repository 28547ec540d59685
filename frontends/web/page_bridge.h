#pragma once
// What the C++ side of the page asks of its JavaScript side (page.js): time, yielding to the
// browser, the canvas, the lights, the end.
#include <cstdint>

namespace frontends::page {

double NowMs();
// Hands the thread back to the browser for up to `ms` (0: one turn of its event loop); a key
// ends it early. The program's state stays as it is meanwhile.
void Wait(int ms);
// Ends a Wait at once (a key went in).
void Wake();
// Asks for a call of velk_refresh at the browser's next display refresh (one at a time).
void RequestFrame();
// The display: `pixels` holds w * h RGBA pixels, of which the `count` rectangles of `rects`
// (x, y, w, h each) changed. `scaled`, when not null, holds the same at the view's whole multiple
// a x b (w * a a row), those rectangles scaled up nearest-neighbour.
void Paint(const uint32_t* pixels, int w, int h, const int* rects, int count,
           const uint32_t* scaled, int a, int b);
// The three keyboard lights (the controller's mask: scroll 1, num 2, caps 4).
void ShowLights(int mask);
// The display as text for the page's screen reader mirror (MirrorText of screen_mirror.h), when
// it changed.
void ShowMirror(const char* text);
// Test mode: the canvas as it is now, kept under `name` for the test.
void KeepSnapshot(const char* name);
void SaveScreenshot();
void ToggleFullScreen();
// The program has ended with `code`; `screen` is the text it left.
void Ended(int code, const char* screen);

}  // namespace frontends::page
