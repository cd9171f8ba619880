#pragma once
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
    TextureCache();
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    /// Loads synchronously; null (and a debug log line) when the file is missing or not a picture.
    Texture2D* addImage(const std::string& file);
    /// Decodes on the loader thread; registers the texture and calls back on the main thread inside
    /// the frame loop. A file already cached is answered at once, inside this call; so is a missing
    /// one (with null).
    void addImageAsync(const std::string& file, Callback callback);
    /// The cached texture for a file name or full path, or null.
    Texture2D* getTextureForKey(const std::string& file) const;
    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& file);
    /// Drops textures nobody else holds.
    void removeUnusedTextures();
    void removeAllTextures();
    /// Pictures decoded from file so far, synchronously or on the loader thread (each request that
    /// had to read a file counts once): lets a caller check that nothing is decoded during play.
    std::size_t getDecodeCount() const;
    /// Pending asynchronous requests not yet delivered.
    std::size_t pendingAsyncCount() const;
    /// Delivers finished asynchronous loads; the director calls it once per frame.
    void processAsyncCompletions();
    /// Blocks until the loader thread has decoded everything requested (tests use this).
    void waitForAsyncDecodes();
    /// When on, processAsyncCompletions first waits for the loader, so every request made before a
    /// frame is delivered in that frame: headless runs then play out alike on fast and slow machines.
    /// Decoding still happens on the loader thread.
    void setDeliverInNextFrame(bool on);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace ve
