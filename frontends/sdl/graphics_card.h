#pragma once
// Whether the window can be drawn by a graphics card, found without loading any OpenGL: loading it
// only to find a software rasterizer behind it costs tens of megabytes and dozens of threads.
namespace frontends {

// A render node or an NVIDIA device, and (on X11) a server that hands it to its clients; an X
// server without DRI (Xvfb, Xvnc) draws OpenGL on the processor.
bool GraphicsCardPresent();

}  // namespace frontends
