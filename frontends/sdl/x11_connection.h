#pragma once
// The X server going away under the window (killed, its session ended): Xlib would print its
// complaint and end the program on the spot, leaving the magazine's files behind. Watched, the
// loss is noted instead and the window ends the run the way closing it does.
struct SDL_Window;

namespace frontends {

// Watches the connection of `window`'s X display; nothing where the window is not on X11.
void WatchX11Connection(SDL_Window* window);
// True once the connection is lost: nothing may be asked of the display from then on.
bool X11ConnectionLost();

}  // namespace frontends
