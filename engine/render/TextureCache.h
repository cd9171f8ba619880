#pragma once
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

namespace ve {

class Texture2D;

/// Loads pictures (PNG, JPEG) by file name through the file lookup and keeps them by full path.
/// Obtained from Director::getTextureCache().
class TextureCache {
public:
    using Callback = std::function<void(Texture2D*)>;
    /// Told of every picture that could not be loaded: its name as asked for and why ("not found",
    /// or the decoder's reason). Called on the main thread.
    using FailureObserver = std::function<void(const std::string& file, const std::string& reason)>;
    /// Sets the observer of every cache (none by default; null to stop).
    static void setFailureObserver(FailureObserver observer);
    TextureCache();
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    /// Loads synchronously; null (and a debug log line) when the file is missing or not a picture.
    Texture2D* addImage(const std::string& file);
    /// Decodes on a loader thread (several work side by side); registers the texture and calls back on the main thread
    /// inside the frame loop. A file already cached is answered at once, inside this call; so is a missing one (with
    /// null).
    void addImageAsync(const std::string& file, Callback callback);
    /// The cached texture for a file name or full path, or null.
    Texture2D* getTextureForKey(const std::string& file) const;
    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& file);
    /// Drops textures nobody else holds.
    void removeUnusedTextures();
    void removeAllTextures();
    /// Pictures decoded from file so far, synchronously or on a loader thread (each request that
    /// had to read a file counts once): lets a caller check that nothing is decoded during play.
    std::size_t getDecodeCount() const;
    /// Pending asynchronous requests not yet delivered.
    std::size_t pendingAsyncCount() const;
    /// Delivers finished asynchronous loads; the director calls it once per frame.
    void processAsyncCompletions();
    /// Waits until the deadline, delivering finished loads as they arrive (a window between two
    /// frames): a loading screen then gets its next pictures going at once, not a frame later. When
    /// loads are delivered in the next frame it only waits.
    void deliverUntil(std::chrono::steady_clock::time_point deadline);
    /// Blocks until the loader threads have decoded everything requested (tests use this).
    void waitForAsyncDecodes();
    /// When on, processAsyncCompletions first waits for the loader, so every request made before a
    /// frame is delivered in that frame: headless runs then play out alike on fast and slow machines.
    /// Decoding still happens on the loader threads.
    void setDeliverInNextFrame(bool on);
    /// Where no loader thread can run (a browser page): asynchronous requests are decoded in the
    /// frame loop instead, one picture after another until `budgetSeconds` of the frame are spent
    /// (a large one a band of rows at a time, and the finished ones' callbacks counted in), so
    /// loading never holds a frame for long. Zero goes back to the thread.
    void setDecodeInFrames(double budgetSeconds);
    /// The frame's decoding budget counts from this moment rather than from the delivery (a page
    /// marks the start of each animation frame): what the frame did before leaves less for decoding.
    void startFrameBudget(std::chrono::steady_clock::time_point frameStart);
    /// Called with each texture an asynchronous load registers, before its callbacks (a page readies
    /// it for drawing there, inside the frame's budget, instead of at its first draw).
    void setArrivalHook(std::function<void(Texture2D*)> hook);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace ve
