// The texture cache: textures by full path, synchronous loads, and a few loader threads that decode
// asynchronous requests (or, where there are no threads, the frame loop within a time budget);
// their textures are registered and called back on the main thread.
#include "engine/render/TextureCache.h"
#include "engine/base/ResetRegistry.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "engine/base/AppName.h"
#include "engine/files/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/files/PngDecoder.h"
#include "engine/render/PictureMemory.h"
#include "engine/render/Texture2D.h"

namespace ve {
namespace {

constexpr unsigned MAX_LOADERS = 4;

TextureCache::FailureObserver failureObserver;
const ResetRegistration failureObserverReset(
    "engine: picture failure observer", RESET_STATE, [] { failureObserver = nullptr; },
    [] { return failureObserver ? "set" : "empty"; });

void reportFailure(const std::string& file, const std::string& reason) {
    engineLog("TextureCache: cannot load %s (%s)", file.c_str(), reason.c_str());
    if (failureObserver) failureObserver(file, reason);
}

/// One decode a loader thread has finished.
struct Decoded {
    std::uint64_t request = 0;  ///< the order asked, which is the order delivered
    std::string path;
    bool ok = false;
    PixelBuffer pixels;
    std::string error;
};

bool endsWithName(const std::string& path, const std::string& name) {
    if (name.empty() || path.size() < name.size()) return false;
    if (path.compare(path.size() - name.size(), name.size(), name) != 0) return false;
    return path.size() == name.size() || path[path.size() - name.size() - 1] == '/';
}

}  // namespace

struct TextureCache::Impl {
    std::map<std::string, Texture2D*> textures;  // full path → texture (one reference held)
    // Main-thread state: callbacks waiting for a path, in the order asked.
    std::map<std::string, std::vector<Callback>> waiting;
    std::size_t pendingCallbacks = 0;
    bool deliverInNextFrame = false;
    std::size_t decodeCount = 0;
    // Above zero: no loader thread; each frame decodes until this many seconds are spent.
    double mainThreadBudget = 0;
    // The picture being decoded in frames, and its request.
    std::unique_ptr<PngStepDecoder> stepping;
    std::uint64_t steppingRequest = 0;
    std::string steppingPath;
    std::function<void(Texture2D*)> arrivalHook;
    std::optional<std::chrono::steady_clock::time_point> frameStart;

    // Shared with the loader threads, under the mutex.
    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable idle;
    std::condition_variable ready;                               // a decode has finished
    std::deque<std::pair<std::uint64_t, std::string>> toDecode;  // request number, path
    std::vector<Decoded> decoded;
    int decoding = 0;
    bool stopping = false;
    std::uint64_t nextRequest = 0;
    std::vector<std::thread> loaders;

    ~Impl() { stopLoader(); }

    /// Several loaders: a level's pictures decode side by side on the spare cores.
    static int loaderCount() {
        const unsigned cores = std::thread::hardware_concurrency();
        return static_cast<int>(std::clamp(cores > 1 ? cores - 1 : 1u, 1u, MAX_LOADERS));
    }

    void startLoader() {
        if (!loaders.empty()) return;
        for (int i = 0; i < loaderCount(); ++i) loaders.emplace_back([this] { loaderMain(); });
    }

    void stopLoader() {
        {
            std::lock_guard<std::mutex> lock(mutex);
            stopping = true;
        }
        wake.notify_all();
        for (std::thread& loader : loaders)
            if (loader.joinable()) loader.join();
        loaders.clear();
    }

    void loaderMain() {
        decodeUntilStopped();
        // SDL keeps per-thread error text; a thread it did not start must free it itself.
        SDL_TLSCleanup();
    }

    void decodeUntilStopped() {
        std::unique_lock<std::mutex> lock(mutex);
        while (true) {
            wake.wait(lock, [this] { return stopping || !toDecode.empty(); });
            if (stopping) return;
            Decoded result;
            result.request = toDecode.front().first;
            result.path = std::move(toDecode.front().second);
            toDecode.pop_front();
            ++decoding;
            lock.unlock();
            result.ok = PngDecoder::decodeFile(result.path, result.pixels, result.error);
            lock.lock();
            --decoding;
            decoded.push_back(std::move(result));
            ready.notify_all();
            if (toDecode.empty() && decoding == 0) idle.notify_all();
        }
    }

    void enqueue(const std::string& path) {
        if (mainThreadBudget > 0) {
            toDecode.emplace_back(nextRequest++, path);
            return;
        }
        startLoader();
        {
            std::lock_guard<std::mutex> lock(mutex);
            toDecode.emplace_back(nextRequest++, path);
        }
        wake.notify_one();
    }

    /// Decodes waiting requests here until the deadline, a picture a band of rows at a time (at
    /// least one row a call); true when a picture was finished (it is then waiting in decoded).
    bool decodeOnMainThread(PngStepDecoder::Clock::time_point deadline) {
        if (!stepping) {
            if (toDecode.empty()) return false;
            steppingRequest = toDecode.front().first;
            steppingPath = std::move(toDecode.front().second);
            toDecode.pop_front();
            stepping = std::make_unique<PngStepDecoder>(steppingPath);
        }
        if (!stepping->decodeUntil(deadline)) return false;
        Decoded result;
        result.request = steppingRequest;
        result.path = std::move(steppingPath);
        result.ok = stepping->take(result.pixels, result.error);
        stepping.reset();
        decoded.push_back(std::move(result));
        return true;
    }

    /// Everything waiting decoded here, nothing delivered (a wait for all decodes in a page).
    void decodeAllOnMainThread() {
        while (decodeOnMainThread(PngStepDecoder::Clock::time_point::max())) {}
    }

    /// Decodes and delivers within the frame's budget: each finished picture is delivered at
    /// once, so the time its callbacks take (which may ask for the next pictures) counts too.
    void decodeAndDeliverInFrame(bool all) {
        using Clock = PngStepDecoder::Clock;
        const Clock::time_point from = frameStart ? *frameStart : Clock::now();
        frameStart.reset();
        const auto deadline =
            all ? Clock::time_point::max()
                : from + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(mainThreadBudget));
        // What a wait decoded comes first.
        deliverDecoded();
        while (decodeOnMainThread(deadline)) {
            deliverDecoded();
            if (Clock::now() >= deadline) return;
        }
    }

    /// Registers the finished decodes and calls back, in the order they were asked for.
    void deliverDecoded() {
        std::vector<Decoded> finished;
        {
            std::lock_guard<std::mutex> lock(mutex);
            finished.swap(decoded);
        }
        // Loaders finish in any order; completions come in the order they were asked for, so a run
        // that waits for its pictures plays out alike however many cores it has.
        std::sort(finished.begin(), finished.end(),
                  [](const Decoded& a, const Decoded& b) { return a.request < b.request; });
        for (auto& result : finished) {
            Texture2D* texture = nullptr;
            if (result.ok) {
                texture = registerPixels(result.path, std::move(result.pixels));
                if (texture && arrivalHook) arrivalHook(texture);
            } else {
                reportFailure(result.path, result.error);
            }
            // Take the callbacks out first: one may ask for more pictures, even this one again.
            std::vector<Callback> callbacks;
            auto entry = waiting.find(result.path);
            if (entry != waiting.end()) {
                callbacks.swap(entry->second);
                waiting.erase(entry);
            }
            pendingCallbacks -= callbacks.size();
            for (auto& callback : callbacks) {
                if (callback) callback(texture);
            }
        }
    }

    /// Registers freshly decoded pixels (or finds the texture a synchronous load made meanwhile).
    Texture2D* registerPixels(const std::string& path, PixelBuffer pixels) {
        auto existing = textures.find(path);
        if (existing != textures.end()) return existing->second;
        const int w = pixels.width, h = pixels.height;
        Texture2D* texture = Texture2D::createWithPixels(std::move(pixels));
        if (!texture) {
            std::fprintf(
                stderr,
                "%s: the picture %s (%dx%d) is not loaded: pictures already fill the %zu MiB of picture memory\n",
                getAppName().c_str(), path.c_str(), w, h, PictureMemory::getInstance().getBudget() >> 20);
            return nullptr;
        }
        texture->setPath(path);
        texture->retain();
        textures[path] = texture;
        return texture;
    }

    Texture2D* find(const std::string& file) const {
        auto exact = textures.find(file);
        if (exact != textures.end()) return exact->second;
        std::string full = FileUtils::getInstance().fullPathForFilename(file);
        if (!full.empty()) {
            auto resolved = textures.find(full);
            if (resolved != textures.end()) return resolved->second;
        }
        // A bare name whose lookup changed since it was loaded still finds its texture.
        for (const auto& [path, texture] : textures) {
            if (endsWithName(path, file)) return texture;
        }
        return nullptr;
    }

    void erase(std::map<std::string, Texture2D*>::iterator it) {
        it->second->release();
        textures.erase(it);
    }
};

TextureCache::TextureCache() : impl_(std::make_unique<Impl>()) {}

void TextureCache::setFailureObserver(FailureObserver observer) { failureObserver = std::move(observer); }

TextureCache::~TextureCache() {
    impl_->stopLoader();
    removeAllTextures();
}

Texture2D* TextureCache::addImage(const std::string& file) {
    std::string path = FileUtils::getInstance().fullPathForFilename(file);
    if (path.empty()) {
        reportFailure(file, "not found");
        return nullptr;
    }
    auto cached = impl_->textures.find(path);
    if (cached != impl_->textures.end()) return cached->second;
    PixelBuffer pixels;
    std::string error;
    ++impl_->decodeCount;
    engineLog("TextureCache: decoding %s on the main thread", path.c_str());
    if (!PngDecoder::decodeFile(path, pixels, error)) {
        reportFailure(path, error);
        return nullptr;
    }
    return impl_->registerPixels(path, std::move(pixels));
}

void TextureCache::addImageAsync(const std::string& file, Callback callback) {
    std::string path = FileUtils::getInstance().fullPathForFilename(file);
    if (path.empty()) {
        reportFailure(file, "not found");
        if (callback) callback(nullptr);
        return;
    }
    auto cached = impl_->textures.find(path);
    if (cached != impl_->textures.end()) {
        if (callback) callback(cached->second);
        return;
    }
    auto& callbacks = impl_->waiting[path];
    bool first = callbacks.empty();
    callbacks.push_back(std::move(callback));
    ++impl_->pendingCallbacks;
    // A second request for a file being decoded waits for the same decode.
    if (!first) return;
    ++impl_->decodeCount;
    impl_->enqueue(path);
}

Texture2D* TextureCache::getTextureForKey(const std::string& file) const { return impl_->find(file); }

void TextureCache::removeTexture(Texture2D* texture) {
    if (!texture) return;
    for (auto it = impl_->textures.begin(); it != impl_->textures.end(); ++it) {
        if (it->second == texture) {
            impl_->erase(it);
            return;
        }
    }
}

void TextureCache::removeTextureForKey(const std::string& file) { removeTexture(impl_->find(file)); }

void TextureCache::removeUnusedTextures() {
    for (auto it = impl_->textures.begin(); it != impl_->textures.end();) {
        auto next = std::next(it);
        if (it->second->getReferenceCount() == 1) impl_->erase(it);
        it = next;
    }
}

void TextureCache::removeAllTextures() {
    for (auto& entry : impl_->textures) entry.second->release();
    impl_->textures.clear();
}

std::size_t TextureCache::pendingAsyncCount() const { return impl_->pendingCallbacks; }

std::size_t TextureCache::getDecodeCount() const { return impl_->decodeCount; }

void TextureCache::setDeliverInNextFrame(bool on) { impl_->deliverInNextFrame = on; }

void TextureCache::startFrameBudget(std::chrono::steady_clock::time_point start) { impl_->frameStart = start; }

void TextureCache::setArrivalHook(std::function<void(Texture2D*)> hook) { impl_->arrivalHook = std::move(hook); }

void TextureCache::setDecodeInFrames(double budgetSeconds) {
    impl_->mainThreadBudget = budgetSeconds > 0 ? budgetSeconds : 0;
}

void TextureCache::processAsyncCompletions() {
    if (impl_->mainThreadBudget > 0) {
        impl_->decodeAndDeliverInFrame(impl_->deliverInNextFrame);
        return;
    }
    if (impl_->deliverInNextFrame && impl_->pendingCallbacks > 0) waitForAsyncDecodes();
    impl_->deliverDecoded();
}

void TextureCache::deliverUntil(std::chrono::steady_clock::time_point deadline) {
    if (impl_->mainThreadBudget > 0) {
        // Nothing decodes while this thread waits: decode within the budget now instead.
        processAsyncCompletions();
        return;
    }
    while (std::chrono::steady_clock::now() < deadline) {
        // Delivered in the next step only: a delivery between steps would make the steps a load
        // takes depend on how long the frames wait (a recording would not replay).
        if (impl_->pendingCallbacks == 0 || impl_->deliverInNextFrame) {
            std::this_thread::sleep_until(deadline);
            return;
        }
        bool finished = false;
        {
            std::unique_lock<std::mutex> lock(impl_->mutex);
            finished = impl_->ready.wait_until(lock, deadline, [this] { return !impl_->decoded.empty(); });
        }
        if (finished) processAsyncCompletions();
    }
}

void TextureCache::waitForAsyncDecodes() {
    if (impl_->mainThreadBudget > 0) {
        impl_->decodeAllOnMainThread();
        return;
    }
    std::unique_lock<std::mutex> lock(impl_->mutex);
    impl_->idle.wait(lock, [this] { return impl_->toDecode.empty() && impl_->decoding == 0; });
}

}  // namespace ve
