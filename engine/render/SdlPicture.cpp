#include "engine/render/SdlPicture.h"
#include "engine/base/ResetRegistry.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "engine/base/Log.h"
#include "engine/render/PixelScale.h"

namespace ve {

namespace {

/// Columns a tile of a wide picture: a few tiles cover any window, so a scenery layer several
/// windows wide keeps copies of what shows, not of the whole.
constexpr int TILE_WIDTH = 512;
/// Pictures up to this wide stay one tile.
constexpr int MAX_UNTILED_WIDTH = 2 * TILE_WIDTH;
/// An opaque picture (a sky) has no clear border to trim, so its tiles are wider: its rows are
/// copied in longer runs (level 50 at 2560x1440 draws 8-10 % quicker), for a little more memory
/// where only part of it shows (its tiles are made as they show).
constexpr int OPAQUE_TILE_WIDTH = 2 * TILE_WIDTH;
/// Bigger parts are kept as renditions in tiles, and only when they are the whole picture.
constexpr long MAX_SCALED_PIXELS = 1L << 20;
/// Sizes kept of one picture: the window's scale, plain and dimmed for the margins, the game's and
/// the margins' scenery, all of those again while a vibration shakes the picture a little
/// enlarged, and a few more. With fewer, each shake made the scenery's tiles again (a 100 ms
/// frame in portrait). What they hold counts in PictureMemory, whose budget bounds them.
constexpr std::size_t MAX_RENDITIONS = 12;

std::unordered_set<unsigned>& liveGenerations() {
    static std::unordered_set<unsigned> live;
    // Follows the live pictures (no reset of its own); the counter below never repeats an id.
    static const ResetRegistration reset("engine: live pictures", RESET_SERVICES, nullptr,
                                         [] { return std::to_string(live.size()); });
    return live;
}

void destroyPicture(void* opaque) { delete static_cast<SdlPicture*>(opaque); }

int scaledSide(int side, float scale) {
    return scale == 1 ? side : std::max(1, static_cast<int>(std::lround(side * scale)));
}

void mirrorRows(PixelBuffer& pixels) {
    auto* words = reinterpret_cast<uint32_t*>(pixels.rgba.data());
    for (int y = 0; y < pixels.height; ++y) {
        uint32_t* row = words + static_cast<std::size_t>(y) * pixels.width;
        std::reverse(row, row + pixels.width);
    }
}

/// The w×h part of the pixels at (x, y); empty when it does not lie inside.
PixelBuffer cropPixels(const PixelBuffer& pixels, int x, int y, int w, int h) {
    PixelBuffer out;
    if (x < 0 || y < 0 || w <= 0 || h <= 0 || x + w > pixels.width || y + h > pixels.height) return out;
    out.width = w;
    out.height = h;
    out.rgba.resize(static_cast<std::size_t>(w) * h * 4);
    for (int row = 0; row < h; ++row) {
        const auto from = pixels.rgba.begin() + (static_cast<std::ptrdiff_t>(y + row) * pixels.width + x) * 4;
        std::copy(from, from + static_cast<std::ptrdiff_t>(w) * 4,
                  out.rgba.begin() + static_cast<std::ptrdiff_t>(row) * w * 4);
    }
    return out;
}

/// Lets go of a tile's texture: at once, or after the frame when a renderer is drawing one.
void freeTexture(SDL_Texture* texture, unsigned generation, std::vector<SDL_Texture*>* retired) {
    if (!texture || !liveGenerations().count(generation)) return;
    if (retired)
        retired->push_back(texture);
    else
        SDL_DestroyTexture(texture);
}

/// Frees every tile of the face and forgets them in PictureMemory.
void releaseFace(SdlPictureFace& face, unsigned generation, std::vector<SDL_Texture*>* retired) {
    for (std::unique_ptr<SdlPictureTile>& tile : face.tiles) {
        if (!tile) continue;
        PictureMemory::getInstance().removeCopy(tile->copy);
        freeTexture(tile->texture, generation, retired);
        tile.reset();
    }
}

/// An empty face of w×h, in tiles when the maker tiles and the picture is wide.
void layOutFace(SdlPictureFace& face, const SdlPictureMaker& maker, int w, int h, bool opaque) {
    face.width = w;
    face.height = h;
    face.tileWidth = maker.withPieces && w > MAX_UNTILED_WIDTH ? (opaque ? OPAQUE_TILE_WIDTH : TILE_WIDTH) : w;
    face.tiles.clear();
    face.tiles.resize(static_cast<std::size_t>((w + face.tileWidth - 1) / face.tileWidth));
}

/// The bounds of the pieces: everything of a tile that shows.
PixelRegion piecesBounds(const std::vector<PicturePiece>& pieces) {
    if (pieces.empty()) return PixelRegion{0, 0, 1, 1};
    PixelRegion bounds{pieces[0].left, pieces[0].top, pieces[0].right, pieces[0].bottom};
    for (const PicturePiece& piece : pieces) {
        bounds.left = std::min(bounds.left, piece.left);
        bounds.top = std::min(bounds.top, piece.top);
        bounds.right = std::max(bounds.right, piece.right);
        bounds.bottom = std::max(bounds.bottom, piece.bottom);
    }
    return bounds;
}

/// A clear border is left out of a tile's texture when it saves at least this share of it (a
/// character's frames are mostly clear canvas around the figure).
constexpr double TRIM_WORTH = 0.1;

SDL_Texture* textureOf(const SdlPictureMaker& maker, const PixelBuffer& pixels) {
    // Software renderers keep a streaming texture's pixels in memory where locking shows them, so
    // our own blend loop can read them.
    const int access = maker.withPieces ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC;
    SDL_Texture* made = SDL_CreateTexture(maker.renderer, maker.format, access, pixels.width, pixels.height);
    if (!made) {
        engineLog("Renderer: no texture of %dx%d: %s", pixels.width, pixels.height, SDL_GetError());
        return nullptr;
    }
    if (maker.format == SDL_PIXELFORMAT_RGBA32) {
        SDL_UpdateTexture(made, nullptr, pixels.rgba.data(), pixels.width * 4);
    } else {
        std::vector<uint8_t> converted(pixels.rgba.size());
        SDL_ConvertPixels(pixels.width, pixels.height, SDL_PIXELFORMAT_RGBA32, pixels.rgba.data(), pixels.width * 4,
                          maker.format, converted.data(), pixels.width * 4);
        SDL_UpdateTexture(made, nullptr, converted.data(), pixels.width * 4);
    }
    return made;
}

std::unique_ptr<SdlPictureTile> makeTile(const SdlPictureMaker& maker, const PixelBuffer& pixels, int left) {
    auto tile = std::make_unique<SdlPictureTile>();
    tile->left = left;
    PixelBuffer trimmed;
    if (maker.withPieces) {
        // Only what shows is kept: the pieces say where that is.
        tile->pieces = picturePieces(pixels);
        const PixelRegion shown = piecesBounds(tile->pieces);
        const double kept = static_cast<double>(shown.right - shown.left) * (shown.bottom - shown.top);
        if (kept <= (1 - TRIM_WORTH) * pixels.width * pixels.height) {
            trimmed = cropPixels(pixels, shown.left, shown.top, shown.right - shown.left, shown.bottom - shown.top);
            tile->shownX = shown.left;
            tile->shownY = shown.top;
            tile->trimmed = true;
        }
    }
    const PixelBuffer& kept = trimmed.width > 0 ? trimmed : pixels;
    tile->texture = textureOf(maker, kept);
    if (!tile->texture) return nullptr;
    tile->width = kept.width;
    tile->height = kept.height;
    if (maker.withPieces) {
        void* held = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(tile->texture, nullptr, &held, &pitch) == 0) {
            tile->pixels = PicturePixels{static_cast<const uint8_t*>(held), pitch};
            SDL_UnlockTexture(tile->texture);
        }
    }
    return tile;
}

/// The texture's decoded pixels (decoded again from its file when they were let go), the texture
/// noted among the maker's pixel users; null when they cannot be had.
const PixelBuffer* sourcePixels(const SdlPictureMaker& maker, Texture2D& texture) {
    const PixelBuffer* pixels = texture.getPixels();
    if (!pixels || !maker.pixelUsers) return pixels;
    std::vector<Texture2D*>& users = *maker.pixelUsers;
    if (std::find(users.begin(), users.end(), &texture) == users.end()) {
        texture.retain();
        users.push_back(&texture);
    }
    return pixels;
}

/// Counts a tile just made in PictureMemory, which may drop it again later. A dropped tile is freed
/// at once, not with the frame's retired textures: PictureMemory never drops a copy the current
/// frame draws, so nothing queued uses it, and a frame that makes many copies in a full budget
/// would otherwise hold the dropped ones too until it is sent.
void registerTile(std::unique_ptr<SdlPictureTile>& slot, const SdlPictureMaker& maker, float scale) {
    const std::size_t bytes = static_cast<std::size_t>(slot->width) * slot->height * 4;
    const unsigned generation = maker.generation;
    std::unique_ptr<SdlPictureTile>* where = &slot;
    slot->copy = PictureMemory::getInstance().addCopy(
        bytes, PictureMemory::CopyTag{generation, scale},
        [where, generation] {
            freeTexture((*where)->texture, generation, nullptr);
            where->reset();
        },
        !maker.ahead);
}

/// Columns [left, right) of the picture at the rendition's scale.
/// Every colour channel multiplied by shade (alpha kept): what a see-through black over the
/// finished picture would give, since blending is linear.
void shadePixels(PixelBuffer& pixels, float shade) {
    const auto keep = static_cast<unsigned>(std::lround(std::clamp(shade, 0.0f, 1.0f) * 255));
    for (std::size_t i = 0; i + 3 < pixels.rgba.size(); i += 4)
        for (std::size_t c = i; c < i + 3; ++c)
            pixels.rgba[c] = static_cast<uint8_t>(((pixels.rgba[c] * keep + 128) * 257) >> 16);
}

PixelBuffer tilePixels(const PixelBuffer& full, const SdlRendition& rendition, int left, int right) {
    PixelBuffer tile =
        rendition.scale != 1
            ? resampleRegion(full, rendition.width, rendition.height, PixelRegion{left, 0, right, rendition.height})
            : (left == 0 && right == full.width ? full : cropPixels(full, left, 0, right - left, full.height));
    if (rendition.shade != 1) shadePixels(tile, rendition.shade);
    return tile;
}

}  // namespace

SdlPicture::~SdlPicture() {
    // Destroyed with its texture: between frames, so its SDL textures can go at once.
    for (const std::unique_ptr<SdlRendition>& rendition : renditions) releaseFace(rendition->face, generation, nullptr);
    if (scaled) releaseFace(*scaled, generation, nullptr);
    if (whole) releaseFace(*whole, generation, nullptr);
}

unsigned newLiveGeneration() {
    static unsigned counter = 0;
    liveGenerations().insert(++counter);
    return counter;
}

void forgetGeneration(unsigned generation) { liveGenerations().erase(generation); }

bool letPixelsGoIfCopied(const SdlPictureMaker& maker, Texture2D& texture, float scale) {
    const auto* picture = static_cast<const SdlPicture*>(texture.getRendererHandle());
    if (!picture || picture->generation != maker.generation || picture->keepsPixels) return false;
    const int width = scaledSide(texture.getPixelsWide(), scale), height = scaledSide(texture.getPixelsHigh(), scale);
    bool copied = false;
    for (const std::unique_ptr<SdlRendition>& rendition : picture->renditions) {
        const auto& tiles = rendition->face.tiles;
        const auto made = std::count_if(tiles.begin(), tiles.end(), [](const auto& tile) { return tile != nullptr; });
        if (made == 0) continue;
        // A size still being made as it shows (tiles of a scrolling picture) needs the pixels.
        if (made < rendition->face.tileCount()) return false;
        copied = copied || (rendition->width == width && rendition->height == height);
    }
    return copied && texture.letPixelsGo();
}

SdlPicture& pictureFor(const SdlPictureMaker& maker, Texture2D& texture) {
    auto* held = static_cast<SdlPicture*>(texture.getRendererHandle());
    if (held && held->generation == maker.generation) return *held;
    auto* picture = new SdlPicture;
    picture->generation = maker.generation;
    picture->retired = maker.retired;
    texture.setRendererHandle(picture, &destroyPicture);
    return *picture;
}

namespace {

/// The rendition of that size, made on first use, moved to the front of the list.
SdlRendition& renditionSized(const SdlPictureMaker& maker, const Texture2D& texture, SdlPicture& picture, int width,
                             int height) {
    auto& list = picture.renditions;
    auto found = std::find_if(list.begin(), list.end(), [&](const auto& r) {
        return r->width == width && r->height == height && r->shade == maker.shade;
    });
    if (found != list.end()) {
        std::rotate(list.begin(), found, found + 1);
        return *list.front();
    }
    if (list.size() >= MAX_RENDITIONS) {
        releaseFace(list.back()->face, picture.generation, picture.retired);
        list.pop_back();
    }
    auto made = std::make_unique<SdlRendition>();
    made->width = width;
    made->height = height;
    made->shade = maker.shade;
    made->scale = width == texture.getPixelsWide() && height == texture.getPixelsHigh()
                      ? 1
                      : static_cast<float>(width) / static_cast<float>(texture.getPixelsWide());
    layOutFace(made->face, maker, width, height, texture.isOpaque());
    list.insert(list.begin(), std::move(made));
    return *list.front();
}

}  // namespace

SdlRendition& renditionOf(const SdlPictureMaker& maker, Texture2D& texture, SdlPicture& picture, float scale) {
    SdlRendition& rendition = renditionSized(maker, texture, picture, scaledSide(texture.getPixelsWide(), scale),
                                             scaledSide(texture.getPixelsHigh(), scale));
    // The ledger tells copies for the window's scale by that scale itself.
    rendition.scale = scale;
    return rendition;
}

SdlRendition* sizedRenditionOf(const SdlPictureMaker& maker, Texture2D& texture, SdlPicture& picture,
                               const SdlScaledPart& part) {
    const bool whole =
        part.x == 0 && part.y == 0 && part.w == texture.getPixelsWide() && part.h == texture.getPixelsHigh();
    if (!whole || part.targetW <= 0 || part.targetH <= 0 ||
        static_cast<long>(part.targetW) * part.targetH <= MAX_SCALED_PIXELS)
        return nullptr;
    const bool askedAgain = maker.eagerScaling || picture.lastAsked == part;
    picture.lastAsked = part;
    const bool kept = std::any_of(picture.renditions.begin(), picture.renditions.end(), [&](const auto& r) {
        return r->width == part.targetW && r->height == part.targetH && r->shade == maker.shade;
    });
    if (!askedAgain && !kept) return nullptr;
    return &renditionSized(maker, texture, picture, part.targetW, part.targetH);
}

const SdlPictureTile* tileOf(const SdlPictureMaker& maker, Texture2D& texture, SdlPicture& picture,
                             SdlRendition& rendition, int index) {
    SdlPictureFace& face = rendition.face;
    if (index < 0 || index >= face.tileCount()) return nullptr;
    std::unique_ptr<SdlPictureTile>& slot = face.tiles[static_cast<std::size_t>(index)];
    if (slot) {
        if (!maker.ahead) PictureMemory::getInstance().touch(slot->copy);
        return slot.get();
    }
    // A tile made in a draw while others of the face are kept: a picture whose tiles come as they
    // show, or come back after the budget dropped them; one decode serves them all.
    if (!maker.ahead && std::any_of(face.tiles.begin(), face.tiles.end(), [](const auto& t) { return t != nullptr; }))
        picture.keepsPixels = true;
    const PixelBuffer* full = sourcePixels(maker, texture);
    if (!full) return nullptr;
    const int left = index * face.tileWidth, right = std::min(face.width, left + face.tileWidth);
    slot = makeTile(maker, tilePixels(*full, rendition, left, right), left);
    if (slot) registerTile(slot, maker, rendition.scale);
    return slot.get();
}

SDL_Texture* wholeTexture(const SdlPictureMaker& maker, Texture2D& texture, SdlPicture& picture,
                          SdlRendition& rendition) {
    if (rendition.face.tileCount() == 1) {
        const SdlPictureTile* tile = tileOf(maker, texture, picture, rendition, 0);
        if (!tile) return nullptr;
        // A tile without its clear border does not span the picture that triangles map onto.
        if (!tile->trimmed) return tile->texture;
    }
    if (!picture.whole) {
        picture.whole = std::make_unique<SdlPictureFace>();
        picture.whole->width = texture.getPixelsWide();
        picture.whole->height = texture.getPixelsHigh();
        picture.whole->tileWidth = picture.whole->width;
        picture.whole->tiles.resize(1);
    }
    std::unique_ptr<SdlPictureTile>& slot = picture.whole->tiles[0];
    if (!slot) {
        picture.keepsPixels = true;
        const PixelBuffer* pixels = sourcePixels(maker, texture);
        if (!pixels) return nullptr;
        SdlPictureMaker plain = maker;
        plain.withPieces = false;
        slot = makeTile(plain, *pixels, 0);
        if (slot) registerTile(slot, maker, 1);
    } else {
        PictureMemory::getInstance().touch(slot->copy);
    }
    return slot ? slot->texture : nullptr;
}

const SdlPictureFace* scaledFaceOf(const SdlPictureMaker& maker, Texture2D& texture, SdlPicture& picture,
                                   const SdlScaledPart& part) {
    if (picture.scaled && picture.scaled->tiles[0] && picture.scaledPart == part) {
        PictureMemory::getInstance().touch(picture.scaled->tiles[0]->copy);
        return picture.scaled.get();
    }
    const bool askedAgain = maker.eagerScaling || picture.lastAsked == part;
    picture.lastAsked = part;
    if (!askedAgain || part.targetW <= 0 || part.targetH <= 0 ||
        static_cast<long>(part.targetW) * part.targetH > MAX_SCALED_PIXELS)
        return nullptr;
    picture.keepsPixels = true;
    const PixelBuffer* full = sourcePixels(maker, texture);
    if (!full) return nullptr;
    PixelBuffer pixels = cropPixels(*full, part.x, part.y, part.w, part.h);
    if (pixels.rgba.empty()) return nullptr;
    pixels = resamplePixels(pixels, part.targetW, part.targetH);
    if (part.mirrored) mirrorRows(pixels);
    std::unique_ptr<SdlPictureTile> made = makeTile(maker, pixels, 0);
    if (!made) return nullptr;
    if (picture.scaled)
        releaseFace(*picture.scaled, picture.generation, maker.retired);
    else
        picture.scaled = std::make_unique<SdlPictureFace>();
    SdlPictureFace& face = *picture.scaled;
    face.width = face.tileWidth = part.targetW;
    face.height = part.targetH;
    face.tiles.resize(1);
    face.tiles[0] = std::move(made);
    registerTile(face.tiles[0], maker, 0);
    picture.scaledPart = part;
    return picture.scaled.get();
}

}  // namespace ve
