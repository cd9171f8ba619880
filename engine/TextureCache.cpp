// Placeholder texture cache: loads nothing until the real one lands.
#include "engine/TextureCache.h"

namespace ve {

struct TextureCache::Impl {};
TextureCache::TextureCache() : impl_(std::make_unique<Impl>()) {}
// Defined here, where Impl is a complete type, as the unique_ptr needs in order to delete it.
TextureCache::~TextureCache() = default;
Texture2D* TextureCache::addImage(const std::string&) { return nullptr; }
// Answers with null inside this call, so a caller must be ready for the callback to run before
// addImageAsync returns. Nothing is queued, which is why pendingAsyncCount is 0.
void TextureCache::addImageAsync(const std::string&, Callback callback) { if (callback) callback(nullptr); }
Texture2D* TextureCache::getTextureForKey(const std::string&) const { return nullptr; }
void TextureCache::removeTexture(Texture2D*) {}
void TextureCache::removeTextureForKey(const std::string&) {}
void TextureCache::removeUnusedTextures() {}
void TextureCache::removeAllTextures() {}
std::size_t TextureCache::pendingAsyncCount() const { return 0; }
void TextureCache::processAsyncCompletions() {}
void TextureCache::waitForAsyncDecodes() {}

}  // namespace ve
