#pragma once
// Whether there is an X display to open a window on, asked before SDL is started.

namespace frontends {

// True when the X server that DISPLAY names accepts a connection.
bool X11DisplayAnswers();

}  // namespace frontends
