#pragma once
// A headless level run with the built-in player at a chosen window size, laid out as the game lays
// itself out at launch, drawn by the software renderer only when asked.
#include <SDL2/SDL.h>

#include <cstdlib>
#include <vector>

#include "app/AppDelegate.h"
#include "data/AssetFolders.h"
#include "engine/files/FileUtils.h"
#include "engine/loop/Director.h"
#include "engine/render/RenderView.h"
#include "engine/render/SdlRenderer.h"
#include "gameplay/GameScene.h"
#include "gameplay/LevelLaunch.h"
#include "harness/Harness.h"

namespace bench {

struct LevelRun {
    LevelRun(int level, ve::Size size) : harness(size) {
        std::srand(1);
        ve::FileUtils::getInstance().setSearchResolutionsOrder(assetSubFolders());
        ve::Director* director = harness.director();
        director->getRenderView()->setDesignSize(AppDelegate::designSizeFor(size));
        director->setContentScaleFactor(AppDelegate::contentScaleFor(director->getVisibleSize()));
        // The renderer is there before the level loads, as the game's is on its loading screen.
        renderer = dynamic_cast<ve::SdlRenderer*>(harness.renderer());
        // And, as in the game's window, the level is drawn once unseen before its first frame.
        director->setPreparesScenes(true);
        harness.runScene(createLevelLaunchScene(level, true));
        // The built-in player's own observer (set in its first frame) would end the run with the level.
        harness.step();
        GameScene::setHandOverObserver(nullptr);
    }
    void draw() { renderer->renderScene(*harness.runningScene()); }

    Harness harness;
    ve::SdlRenderer* renderer = nullptr;
};

/// An opaque picture the size of the renderer's frame, in the offscreen surface's format: one
/// copy of it is what every draw ratio is measured against.
inline SDL_Texture* opaqueFullScreen(SDL_Renderer* renderer) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
    std::vector<Uint32> pixels(static_cast<std::size_t>(w) * h, 0xff336699u);
    SDL_UpdateTexture(texture, nullptr, pixels.data(), w * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    return texture;
}

}  // namespace bench
