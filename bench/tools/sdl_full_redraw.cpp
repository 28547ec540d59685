// sdl_full_redraw SCALE SECONDS: the least a program can do to show the article's glow the plain
// way, for comparison: a 720x400 picture recoloured whole every 70th of a second, stretched to
// SCALE times 720x540 by SDL's software renderer and presented.
#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

int main(int argc, char** argv) {
  int scale = argc > 1 ? std::atoi(argv[1]) : 2;
  int seconds = argc > 2 ? std::atoi(argv[2]) : 10;
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Window* w = SDL_CreateWindow("full redraw", 0, 0, 720 * scale, 540 * scale, 0);
  SDL_Renderer* r = SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE);
  SDL_Texture* t =
      SDL_CreateTexture(r, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, 720, 400);
  std::vector<uint8_t> index(720 * 400);
  for (size_t i = 0; i < index.size(); ++i)
    index[i] = static_cast<uint8_t>((i / 9 + i / 5760) % 16);
  uint32_t palette[256] = {};
  for (int frame = 0; frame < seconds * 70; ++frame) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
    palette[1] = static_cast<uint32_t>(frame % 63 + 1) * 0x040404u;  // the glowing entry, lit
    void* pixels;
    int pitch;
    SDL_LockTexture(t, nullptr, &pixels, &pitch);
    for (int y = 0; y < 400; ++y)
      for (int x = 0; x < 720; ++x)
        static_cast<uint32_t*>(pixels)[y * pitch / 4 + x] = palette[index[y * 720 + x]];
    SDL_UnlockTexture(t);
    SDL_RenderClear(r);
    SDL_RenderCopy(r, t, nullptr, nullptr);
    SDL_RenderPresent(r);
    SDL_Delay(14);
  }
  SDL_Quit();
  return 0;
}
