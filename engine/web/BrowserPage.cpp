// The engine's side of the browser page: the frame loop on animation frames, pictures decoded in
// frames, and the data folder kept in IndexedDB (the page's script mounts and loads it).
#include "engine/web/BrowserPage.h"

#include <emscripten.h>

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/KeyValueStore.h"
#include "engine/Renderer.h"
#include "engine/TextureCache.h"

namespace ve::web {
namespace {

// Pictures up to this many pixels are readied for drawing as they arrive; readying costs about
// 25 ns a pixel, so a larger one (a pop-up's full-screen panel) would hold a frame for long.
constexpr int MAX_PREPARED_PIXELS = 512 * 512;

// Of a 60 Hz frame's 16.7 ms: the loading screen's drawing takes about 6 ms in a page and the
// browser needs its share.
constexpr double DECODE_BUDGET_SECONDS = 0.006;

std::function<bool()> pageFrame;

void onAnimationFrame() {
    if (pageFrame && pageFrame()) return;
    emscripten_cancel_main_loop();
    pageFrame = nullptr;
    keepDataFolder();
    EM_ASM({
        if (Module.velmoraEnded) Module.velmoraEnded();
    });
}

}  // namespace

void preparePage() {
    // The pack is preloaded and never changes; the page's file system takes long over each lookup.
    FileUtils::getInstance().setListingsTrusted(true);
    TextureCache* cache = Director::getInstance()->getTextureCache();
    cache->setDecodeInFrames(DECODE_BUDGET_SECONDS);
    // Readied for drawing as they arrive, within the loading budget: a level's first frame would
    // otherwise make all of its pictures' textures at once.
    cache->setArrivalHook([](Texture2D* texture) {
        Renderer* renderer = Director::getInstance()->getRenderer();
        if (renderer && texture->getPixelsWide() * texture->getPixelsHigh() <= MAX_PREPARED_PIXELS) {
            renderer->prepareTexture(*texture);
        }
    });
    KeyValueStore::setWriteObserver(keepDataFolder);
}

void runOnAnimationFrames(std::function<bool()> frame) {
    pageFrame = std::move(frame);
    // Zero frames a second: the browser's animation frames set the pace.
    emscripten_set_main_loop(onAnimationFrame, 0, 1);
}

void keepDataFolder() {
    EM_ASM({
        if (Module.velmoraKeepData) Module.velmoraKeepData();
    });
}

}  // namespace ve::web
