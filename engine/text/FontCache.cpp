#include "engine/text/FontCache.h"
#include "engine/base/ResetRegistry.h"

#include <SDL2/SDL_ttf.h>

#include <cstdio>
#include <map>
#include <set>
#include <utility>

#include "engine/base/AppName.h"
#include "engine/base/Log.h"

namespace ve {

namespace {

/// The open fonts; closed when the process ends.
struct OpenFonts {
    std::map<std::pair<std::string, int>, TTF_Font*> fonts;
    /// Files that are not fonts: said once, never tried again.
    std::set<std::string> damaged;
    bool ready = TTF_WasInit() || TTF_Init() == 0;
    ~OpenFonts() {
        for (auto& entry : fonts) TTF_CloseFont(entry.second);
        if (ready) TTF_Quit();
    }
};

OpenFonts& openFonts() {
    static OpenFonts open;
    // Open fonts follow the labels that use them; only the fonts found damaged are forgotten.
    static const ResetRegistration reset(
        "engine: fonts found damaged", RESET_CACHES, [] { open.damaged.clear(); },
        [] { return std::to_string(open.damaged.size()); });
    return open;
}

}  // namespace

void forgetDamagedFonts() { openFonts().damaged.clear(); }

TTF_Font* openCachedFont(const std::string& fullPath, int pixelSize) {
    OpenFonts& open = openFonts();
    if (!open.ready || fullPath.empty() || pixelSize <= 0) return nullptr;
    auto key = std::make_pair(fullPath, pixelSize);
    auto found = open.fonts.find(key);
    if (found != open.fonts.end()) return found->second;
    if (open.damaged.count(fullPath)) return nullptr;
    TTF_Font* font = TTF_OpenFont(fullPath.c_str(), pixelSize);
    if (!font) {
        // Every label of that font would be missing: the player's terminal hears it once.
        std::fprintf(stderr, "%s: the font %s cannot be read (%s); its texts are not shown\n", getAppName().c_str(),
                     fullPath.c_str(), TTF_GetError());
        open.damaged.insert(fullPath);
        return nullptr;
    }
    open.fonts.emplace(key, font);
    return font;
}

}  // namespace ve
