// The engine's side of the browser page: the frame loop on animation frames, pictures decoded in
// frames, and the data folder kept in IndexedDB (the page's script mounts and loads it).
#include "engine/web/BrowserPage.h"

#include <emscripten.h>

#include "engine/Director.h"
#include "engine/KeyValueStore.h"
#include "engine/TextureCache.h"

namespace ve::web {
namespace {

// Half of a 60 Hz frame: the rest is left for the game and the drawing.
constexpr double DECODE_BUDGET_SECONDS = 0.008;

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
    Director::getInstance()->getTextureCache()->setDecodeInFrames(DECODE_BUDGET_SECONDS);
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
