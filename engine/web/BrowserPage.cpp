// The engine's side of the browser page: the frame loop on animation frames, pictures decoded in
// frames, and the data folder kept in IndexedDB (the page's script mounts and loads it).
#include "engine/web/BrowserPage.h"

#include <emscripten.h>

#include <chrono>

#include "engine/loop/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/store/KeyValueStore.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"

namespace ve::web {
namespace {

// Pictures up to this many pixels are readied for drawing as they arrive. Readying costs about
// 25 ns a pixel: the ground strip (2600x200) some 13 ms, a pop-up's full-screen panel (up to
// 1640x880) 20 to 40 ms, longer than a frame; those are readied at their first draw.
constexpr int MAX_PREPARED_PIXELS = 600 * 1000;

// From the start of a 60 Hz frame's 16.7 ms: what comes before the decoding (input, a new screen)
// takes its share of it, and after it the loading screen's drawing takes about 6 ms in a page and
// the browser needs its share.
constexpr double DECODE_BUDGET_SECONDS = 0.007;

std::function<bool()> pageFrame;

void onAnimationFrame() {
    Director::getInstance()->getTextureCache()->startFrameBudget(std::chrono::steady_clock::now());
    if (pageFrame && pageFrame()) return;
    emscripten_cancel_main_loop();
    pageFrame = nullptr;
    keepDataFolder();
    EM_ASM({
        if (Module.onAppEnded) Module.onAppEnded();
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
        if (Module.keepAppData) Module.keepAppData();
    });
}

}  // namespace ve::web
