/*
 * Opens a font once per pair of path and pixel size and returns the same pointer on later calls.
 * The cache owns the fonts until the process ends, so callers must not close them.
 */
#include "engine/FontCache.h"

#include <SDL2/SDL_ttf.h>

#include <map>
#include <utility>

#include "engine/Log.h"

namespace ve {

namespace {

/// The open fonts; closed when the process ends.
struct OpenFonts {
    std::map<std::pair<std::string, int>, TTF_Font*> fonts;
    bool ready = TTF_WasInit() || TTF_Init() == 0;
    ~OpenFonts() {
        // Fonts have to be closed while SDL_ttf is still running, hence before TTF_Quit.
        for (auto& entry : fonts) TTF_CloseFont(entry.second);
        if (ready) TTF_Quit();
    }
};

}  // namespace

TTF_Font* openCachedFont(const std::string& fullPath, int pixelSize) {
    static OpenFonts open;
    if (!open.ready || fullPath.empty() || pixelSize <= 0) return nullptr;
    auto key = std::make_pair(fullPath, pixelSize);
    auto found = open.fonts.find(key);
    if (found != open.fonts.end()) return found->second;
    TTF_Font* font = TTF_OpenFont(fullPath.c_str(), pixelSize);
    // A failed open is not remembered, so the next request for the same font tries the file again.
    if (!font) {
        engineLog("font %s: %s", fullPath.c_str(), TTF_GetError());
        return nullptr;
    }
    open.fonts.emplace(key, font);
    return font;
}

}  // namespace ve
