#include "engine/FontCache.h"

#include <SDL2/SDL_ttf.h>

#include <map>
#include <utility>

#include "engine/Log.h"

namespace ve {

TTF_Font* openCachedFont(const std::string& fullPath, int pixelSize) {
    static bool ready = TTF_WasInit() || TTF_Init() == 0;
    if (!ready || fullPath.empty() || pixelSize <= 0) return nullptr;
    static std::map<std::pair<std::string, int>, TTF_Font*> fonts;
    auto key = std::make_pair(fullPath, pixelSize);
    auto found = fonts.find(key);
    if (found != fonts.end()) return found->second;
    TTF_Font* font = TTF_OpenFont(fullPath.c_str(), pixelSize);
    if (!font) {
        engineLog("font %s: %s", fullPath.c_str(), TTF_GetError());
        return nullptr;
    }
    fonts.emplace(key, font);
    return font;
}

}  // namespace ve
