#pragma once
// Engine-private: picks and makes the SDL renderer of the desktop window.
#include <string>

struct SDL_Renderer;
struct SDL_Window;

namespace ve {

/// "software": SDL's software renderer straight into the window surface (framebuffer
/// acceleration off); "opengl": the accelerated renderer with vsync; "auto": software when the
/// OpenGL driver is a CPU rasteriser (llvmpipe, softpipe, swrast) or missing, else accelerated.
/// Falls back to software when the accelerated one cannot be made; null only when neither can.
SDL_Renderer* createWindowRenderer(SDL_Window* window, const std::string& choice);

/// True when this OpenGL renderer string names a CPU rasteriser.
bool isSoftwareRasteriser(const std::string& glRendererName);

}  // namespace ve
