// The engine's side of the browser page: the frame loop on animation frames, pictures decoded in
// frames, the data folder kept in IndexedDB (the page's script mounts and loads it), and the packs
// of the asset pack the page fetches as the screens need them.
#include "engine/web/BrowserPage.h"

#include <emscripten.h>

#include <chrono>
#include <map>
#include <string>
#include <vector>

#include "engine/loop/Director.h"
#include "engine/files/FileDelivery.h"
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

// The files the page has not fetched yet, as it lists them, and the fetches it has been asked for.
std::vector<std::string> comingPaths;
std::map<int, std::function<void()>> pendingFetches;
int nextFetch = 0;

void fetchFiles(const std::vector<std::string>& names, std::function<void()> done) {
    std::string lines;
    for (const std::string& name : names) lines += name + "\n";
    const int id = ++nextFetch;
    pendingFetches[id] = std::move(done);
    EM_ASM({ Module.fetchAppFiles(UTF8ToString($0), $1); }, lines.c_str(), id);
}

void installDelivery() {
    comingPaths.clear();
    EM_ASM({
        if (Module.listComingAppFiles) Module.listComingAppFiles();
    });
    if (!comingPaths.empty()) FileDelivery::getInstance().setFetcher(fetchFiles, comingPaths);
    comingPaths.clear();
}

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
    installDelivery();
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

extern "C" {

/// The page names a file of a pack it has not fetched yet (while the engine asks, at start).
EMSCRIPTEN_KEEPALIVE void app_coming_file(const char* path) { ve::web::comingPaths.emplace_back(path); }

/// The page has written the files of fetch `id` into the file system.
EMSCRIPTEN_KEEPALIVE void app_files_arrived(int id) {
    auto it = ve::web::pendingFetches.find(id);
    if (it == ve::web::pendingFetches.end()) return;
    std::function<void()> done = std::move(it->second);
    ve::web::pendingFetches.erase(it);
    if (done) done();
}

}  // extern "C"
