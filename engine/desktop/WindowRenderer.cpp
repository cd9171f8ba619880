/*
 * Turns the caller's choice into an SDL renderer for the window. "software" and "opengl" are taken
 * as they are; anything else is settled by probing the OpenGL driver through a hidden window and
 * looking for a CPU rasteriser in its name. A failed accelerated renderer falls through to the
 * software one, so null comes back only after the software attempt has failed as well.
 */
#include "engine/desktop/WindowRenderer.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cctype>

#include "engine/base/Log.h"

namespace ve {

namespace {

constexpr unsigned GL_RENDERER_NAME = 0x1F01;  // GL_RENDERER, without the GL headers
using GetString = const unsigned char* (*)(unsigned);

/// The OpenGL renderer string from a throw-away hidden window; "" when GL is unavailable.
std::string probeGlRenderer() {
    SDL_Window* probe = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
    if (!probe) return "";
    std::string name;
    // SDL makes the new context current, which glGetString needs in order to answer.
    if (SDL_GLContext context = SDL_GL_CreateContext(probe)) {
        auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
        const unsigned char* text = getString ? getString(GL_RENDERER_NAME) : nullptr;
        // Copied while the context lives, since the text belongs to the driver.
        if (text) name = reinterpret_cast<const char*>(text);
        SDL_GL_DeleteContext(context);
    }
    SDL_DestroyWindow(probe);
    return name;
}

SDL_Renderer* makeSoftware(SDL_Window* window) {
    // Straight into the window's framebuffer: no GL texture upload per frame.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // SDL reads this hint when it creates a renderer, so it is set first; it also replaces the
    // "opengl" left by a failed makeAccelerated.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

SDL_Renderer* makeAccelerated(SDL_Window* window) {
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "1");
    // The art is drawn for 1920 points and scaled to the window: smooth it where filtering is free.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
}

}  // namespace

bool isSoftwareRasteriser(const std::string& glRendererName) {
    std::string lower = glRendererName;
    // The unsigned char parameter keeps bytes above 127 from reaching tolower as negative values,
    // which is undefined.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    for (const char* cpu : {"llvmpipe", "softpipe", "swrast"})
        if (lower.find(cpu) != std::string::npos) return true;
    return false;
}

SDL_Renderer* createWindowRenderer(SDL_Window* window, const std::string& choice) {
    std::string pick = choice;
    if (pick != "software" && pick != "opengl") {
        if (pick != "auto") engineLog("Renderer: unknown choice '%s', using auto", choice.c_str());
        std::string gl = probeGlRenderer();
        pick = (gl.empty() || isSoftwareRasteriser(gl)) ? "software" : "opengl";
        engineLog("Renderer: OpenGL is '%s'; auto picks %s", gl.c_str(), pick.c_str());
    }
    SDL_Renderer* renderer = pick == "opengl" ? makeAccelerated(window) : nullptr;
    // Logged before makeSoftware runs, whose SDL calls could replace the error text.
    if (pick == "opengl" && !renderer) engineLog("Renderer: no OpenGL renderer (%s); using software", SDL_GetError());
    if (!renderer) renderer = makeSoftware(window);
    if (!renderer) engineLog("Renderer: no window renderer: %s", SDL_GetError());
    return renderer;
}

}  // namespace ve
