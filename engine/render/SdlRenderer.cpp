#include "engine/render/SdlRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/loop/Director.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"
#include "engine/render/FrameShift.h"
#include "engine/render/RenderView.h"
#include "engine/scene/Scene.h"

namespace ve {

namespace {

SDL_Color sdlColor(const Color4B& c) { return SDL_Color{c.r, c.g, c.b, c.a}; }

/// Two triangles sharing the lower-right to upper-left diagonal: the order in which SDL's software
/// renderer recognises an axis-aligned quad and blits it (five times faster than rasterising).
constexpr int QUAD_INDICES[6] = {0, 1, 3, 1, 2, 3};

/// How dark the margins' scenery is drawn, so the game's own area stands out.
constexpr uint8_t MARGIN_DIM_ALPHA = 110;

SDL_Rect intersect(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect out;
    if (!SDL_IntersectRect(&a, &b, &out)) out = SDL_Rect{a.x, a.y, 0, 0};
    return out;
}

}  // namespace

SdlRenderer::SdlRenderer(RenderView& view, SDL_Renderer* renderer, SDL_Surface* surface)
    : view_(view), renderer_(renderer), surface_(surface), generation_(newLiveGeneration()) {
    SDL_RendererInfo info;
    // Windows take textures in the renderer's own format (no conversion per blit); offscreen
    // surfaces are RGBA like the pixels read back.
    if (SDL_GetRendererInfo(renderer_, &info) == 0) {
        software_ = info.flags & SDL_RENDERER_SOFTWARE;
        name_ = info.name ? info.name : "";
        // The software renderer says it waits when asked to, but its present never does.
        vsync_ = !surface_ && !software_ && (info.flags & SDL_RENDERER_PRESENTVSYNC);
        if (!surface_ && info.num_texture_formats > 0) textureFormat_ = info.texture_formats[0];
    }
    view_.retain();
}

SdlRenderer::~SdlRenderer() {
    // The copies go with the renderer: every picture keeps what pixels it has.
    for (Texture2D* texture : pixelUsers_) texture->release();
    destroyRetired();
    forgetGeneration(generation_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    view_.release();
}

namespace {

/// An offscreen view's frame in pixels.
void offscreenPixels(const RenderView& view, int& w, int& h) {
    const Size size = view.getFrameSize();
    w = std::max(1, static_cast<int>(std::lround(size.width * view.getPixelDensity())));
    h = std::max(1, static_cast<int>(std::lround(size.height * view.getPixelDensity())));
}

}  // namespace

std::unique_ptr<SdlRenderer> SdlRenderer::createOffscreen(RenderView& view) {
    int w = 0, h = 0;
    offscreenPixels(view, w, h);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!renderer) {
        engineLog("Renderer: no offscreen surface of %dx%d: %s", w, h, SDL_GetError());
        if (surface) SDL_FreeSurface(surface);
        return nullptr;
    }
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(view, renderer, surface));
}

std::unique_ptr<SdlRenderer> SdlRenderer::createForWindow(RenderView& view, SDL_Renderer* renderer) {
    if (!renderer) return nullptr;
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(view, renderer, nullptr));
}

/// An offscreen view resized since the last frame gets a surface of its new size.
bool SdlRenderer::matchOffscreenSize() {
    int w = 0, h = 0;
    offscreenPixels(view_, w, h);
    if (surface_->w == w && surface_->h == h) return true;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!renderer) {
        if (surface) SDL_FreeSurface(surface);
        return false;
    }
    destroyRetired();
    forgetGeneration(generation_);
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
    renderer_ = renderer;
    surface_ = surface;
    generation_ = newLiveGeneration();
    return true;
}

/// The frame's figures from the view as it is now: its pixels, points and fit. Pictures readied
/// before the first frame (a level launched directly) are then made at the scale it draws at.
void SdlRenderer::followView(int& pixelsWide, int& pixelsHigh) {
    if (surface_) matchOffscreenSize();
    pixelsWide = pixelsHigh = 0;
    SDL_GetRendererOutputSize(renderer_, &pixelsWide, &pixelsHigh);
    Size frame = view_.getFrameSize();
    pixelsPerPoint_ = frame.width > 0 && pixelsWide > 0 ? pixelsWide / frame.width : 1;
    frameHeight_ = frame.height > 0 ? frame.height : pixelsHigh / pixelsPerPoint_;
    fitScale_ = view_.getFit().scale;
}

void SdlRenderer::beginFrame() {
    int pixelsWide = 0, pixelsHigh = 0;
    followView(pixelsWide, pixelsHigh);
    clips_.clear();
    drawCalls_ = 0;
    PictureMemory::getInstance().nextFrame();
    frame_.begin(pixelsWide, pixelsHigh);
    inFrame_ = true;
}

void SdlRenderer::endFrame() {
    sendFrame();
    if (frameShift_ != 0) {
        // What SDL may still hold back lands first, so that it moves with the rest.
        SDL_RenderFlush(renderer_);
        SDL_Surface* frame = frameSurface();
        if (frame) shiftFrameAcross(frame, static_cast<int>(std::lround(frameShift_ * frame->w)));
    }
    inFrame_ = false;
    letPixelsGo();
    frameDrawn();
    if (surface_ || !presents_)
        SDL_RenderFlush(renderer_);
    else
        SDL_RenderPresent(renderer_);
}

void SdlRenderer::renderScene(Scene& scene) {
    beginFrame();
    visitScene(scene);
    drawOverlay();
    endFrame();
}

/// A visit that queues a frame as renderScene would and throws it away: every copy the frame needs
/// is made (at once, as for a frame kept as a picture), and nothing is drawn, shown or observed.
void SdlRenderer::prepareScene(Scene& scene) {
    const unsigned drawCalls = drawCalls_;
    beginFrame();
    const bool eager = eagerScaling_;
    eagerScaling_ = true;
    preparing_ = true;
    visitScene(scene);
    preparing_ = false;
    eagerScaling_ = eager;
    drawCalls_ = drawCalls;
    frame_.discard();
    clips_.clear();
    inFrame_ = false;
    destroyRetired();
    letPixelsGo();
}

/// Queues the scene's frame: fitted to the window, with the margins' scenery when it leaves some.
void SdlRenderer::visitScene(Scene& scene) {
    RenderView::Fit fit = view_.getFit();
    if (!fit.leavesMargins) {
        followScales(getPictureScale(), getPictureScale());
        visit(&scene, fitTransform(fit.scale, fit.origin));
        return;
    }
    // A window of another shape than the game's: the scenery, enlarged to cover the window and
    // dimmed, fills the margins; the game itself is drawn whole, centred and clipped to its area.
    Size design = view_.getDesignSize(), frame = view_.getFrameSize();
    // Two points larger than the window, so that no edge row is lost to the rounding of its pictures.
    float cover = std::max((frame.width + 2) / design.width, (frame.height + 2) / design.height);
    Vec2 coverOrigin((frame.width - design.width * cover) * 0.5f, (frame.height - design.height * cover) * 0.5f);
    // The margins' scenery is drawn from copies made at its own, larger scale.
    fitScale_ = cover;
    const float marginScale = getPictureScale();
    fitScale_ = fit.scale;
    followScales(getPictureScale(), marginScale);
    fitScale_ = cover;
    // Software renderers draw the margins from copies made dimmed, instead of blending a
    // see-through black over them afterwards (in a portrait window most of the frame).
    const bool shadesCopies = software_ && !plain_;
    if (shadesCopies) shade_ = (255 - MARGIN_DIM_ALPHA) / 255.0f;
    visitMarginFill(&scene, fitTransform(cover, coverOrigin), false);
    shade_ = 1;
    fitScale_ = fit.scale;
    // Only the margins are dimmed: the game covers the rest.
    const Rect game(fit.origin, Size(design.width * fit.scale, design.height * fit.scale));
    if (!shadesCopies) dimMargins(game);
    pushClip(game);
    visit(&scene, fitTransform(fit.scale, fit.origin));
    popClip();
}

/// Resampled copies made for scales no longer drawn (the window changed size) are dropped.
void SdlRenderer::followScales(float gameScale, float marginScale) {
    if (gameScale == lastGameScale_ && marginScale == lastMarginScale_) return;
    if (lastGameScale_ != 0) PictureMemory::getInstance().dropOtherScales(generation_, gameScale, marginScale);
    lastGameScale_ = gameScale;
    lastMarginScale_ = marginScale;
}

/// The frame outside the game's area under a see-through black.
void SdlRenderer::dimMargins(const Rect& game) {
    const Size frame = view_.getFrameSize();
    const Color4B dim(0, 0, 0, MARGIN_DIM_ALPHA);
    const Rect margins[4] = {
        Rect(0, game.getMaxY(), frame.width, frame.height - game.getMaxY()),                   // above
        Rect(0, 0, frame.width, game.getMinY()),                                               // below
        Rect(0, game.getMinY(), game.getMinX(), game.size.height),                             // left
        Rect(game.getMaxX(), game.getMinY(), frame.width - game.getMaxX(), game.size.height),  // right
    };
    for (const Rect& r : margins) {
        if (r.size.width <= 0 || r.size.height <= 0) continue;
        const Vec2 corners[4] = {Vec2(r.getMinX(), r.getMinY()), Vec2(r.getMaxX(), r.getMinY()),
                                 Vec2(r.getMaxX(), r.getMaxY()), Vec2(r.getMinX(), r.getMaxY())};
        fillQuad(corners, dim);
    }
}

/// The colour of something drawn now that no shaded copy carries the margins' dimming for.
Color4B SdlRenderer::shaded(const Color4B& color) const {
    if (shade_ == 1) return color;
    auto channel = [this](uint8_t c) { return static_cast<uint8_t>(std::lround(c * shade_)); };
    return Color4B(channel(color.r), channel(color.g), channel(color.b), color.a);
}

AffineTransform SdlRenderer::fitTransform(float scale, const Vec2& origin) {
    AffineTransform t;
    t.a = t.d = scale;
    t.tx = origin.x;
    t.ty = origin.y;
    return t;
}

/// Like visit, but draws only the subtrees marked to fill the window's margins.
void SdlRenderer::visitMarginFill(Node* node, const AffineTransform& parentToWorld, bool inFill) {
    if (!node->isVisible()) return;
    inFill = inFill || node->getFillsWindowMargins();
    AffineTransform toWorld = parentToWorld.concat(node->getNodeToParentTransform());
    const std::vector<Node*>& children = node->getChildren();
    std::size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) visitMarginFill(children[i], toWorld, inFill);
    if (inFill) node->draw(*this, toWorld);
    for (; i < children.size(); ++i) visitMarginFill(children[i], toWorld, inFill);
}

/// In-order visit: children below zero, the node itself, the other children (already sorted).
void SdlRenderer::visit(Node* node, const AffineTransform& parentToWorld) {
    if (!node->isVisible()) return;
    AffineTransform toWorld = parentToWorld.concat(node->getNodeToParentTransform());
    bool clip = node->clipsChildren();
    if (clip) pushClip(toWorld.applyToRect(Rect(Vec2::ZERO, node->getContentSize())));
    const std::vector<Node*>& children = node->getChildren();
    std::size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) visit(children[i], toWorld);
    node->draw(*this, toWorld);
    for (; i < children.size(); ++i) visit(children[i], toWorld);
    if (clip) popClip();
}

SDL_FPoint SdlRenderer::toPixels(const Vec2& point) const {
    return SDL_FPoint{point.x * pixelsPerPoint_, (frameHeight_ - point.y) * pixelsPerPoint_};
}

/// Software renderers blit pictures 1:1 several times faster than scaled: pictures are resampled
/// once to the size the window shows the art at, shrunk or enlarged. Within half a percent of
/// their own size they are used as they are.
float SdlRenderer::getPictureScale() const {
    if (!software_ || plain_) return 1;
    const float content = Director::getInstance()->getContentScaleFactor();
    const float scale = pixelsPerPoint_ * fitScale_ / (content > 0 ? content : 1);
    if (!std::isfinite(scale) || scale <= 0 || std::fabs(scale - 1) < 0.005f) return 1;
    // Kept to a few digits, so that float noise in the window's figures makes no new copies.
    return std::round(scale * 4096) / 4096;
}

void SdlRenderer::setPlainDrawing(bool plain) {
    plain_ = plain;
    frame_.setLeavesOutHidden(!plain);
}

SDL_Texture* SdlRenderer::textureFor(Texture2D* texture) {
    if (!texture) return nullptr;
    SdlPicture& picture = pictureFor(pictureMaker(), *texture);
    return wholeTexture(pictureMaker(), *texture, picture, renditionFor(*texture));
}

void SdlRenderer::prepareTexture(Texture2D& texture) {
    int pixelsWide = 0, pixelsHigh = 0;
    followView(pixelsWide, pixelsHigh);
    // The pictures readied before are done with: only one picture's pixels are held beyond its copy.
    letPixelsGo();
    const SdlPictureMaker ahead = aheadMaker();
    SdlPicture& picture = pictureFor(ahead, texture);
    SdlRendition& rendition = renditionFor(texture);
    // Past its share of the budget a picture keeps its pixels, and its copy is made when first drawn.
    if (!roomAheadFor(rendition)) return;
    for (int i = 0; i < rendition.face.tileCount(); ++i) tileOf(ahead, texture, picture, rendition, i);
    destroyRetiredOutsideFrames();
}

bool SdlRenderer::roomAheadFor(const SdlRendition& rendition) const {
    return PictureMemory::getInstance().hasRoomAheadFor(static_cast<std::size_t>(rendition.width) * rendition.height *
                                                        4);
}

/// Copies dropped while no frame is queued (pictures readied ahead making room) go at once, not
/// with the next frame.
void SdlRenderer::destroyRetiredOutsideFrames() {
    if (!inFrame_) destroyRetired();
}

/// The pictures whose pixels went into copies since the last time keep them no longer once their
/// copy at the window's scale is made.
void SdlRenderer::letPixelsGo() {
    const SdlPictureMaker maker = pictureMaker();
    const float scale = getPictureScale();
    for (Texture2D* texture : pixelUsers_) {
        letPixelsGoIfCopied(maker, *texture, scale);
        texture->release();
    }
    pixelUsers_.clear();
}

SdlPictureMaker SdlRenderer::aheadMaker() {
    SdlPictureMaker maker = pictureMaker();
    maker.ahead = true;
    return maker;
}

SdlRendition& SdlRenderer::renditionFor(Texture2D& texture) {
    // A picture made at the pixels it is shown at (text) is drawn as it is.
    const float scale = texture.hasOwnPixelsPerPoint() ? 1 : getPictureScale();
    return renditionOf(pictureMaker(), texture, pictureFor(pictureMaker(), texture), scale);
}

SdlPictureMaker SdlRenderer::pictureMaker() {
    // Offscreen frames are only ever pictures (headless runs, tests): each depends on its scene alone.
    SdlPictureMaker maker{renderer_, textureFormat_, generation_,
                          software_, &retired_,      eagerScaling_ || surface_ != nullptr};
    maker.pixelUsers = &pixelUsers_;
    maker.shade = shade_;
    return maker;
}

/// Everything queued for the frame goes to SDL; textures replaced meanwhile are let go after.
void SdlRenderer::sendFrame() {
    SDL_Surface* pixels = softwarePixels();
    frame_.setBlendsPictures(canBlendPicturesOver(pixels, textureFormat_));
    drawCalls_ += frame_.send(renderer_, pixels);
    destroyRetired();
}

bool SdlRenderer::setFrameShift(float share) {
    if (!surface_ && !software_) return false;
    frameShift_ = std::isfinite(share) ? share : 0;
    return true;
}

/// The surface our own loops draw into (none in plain drawing, which leaves it all to SDL).
SDL_Surface* SdlRenderer::softwarePixels() const { return plain_ ? nullptr : frameSurface(); }

/// The surface a software renderer draws into (the offscreen one or the window's), else null.
SDL_Surface* SdlRenderer::frameSurface() const {
    if (surface_ || !software_) return surface_;
    SDL_Window* window = SDL_RenderGetWindow(renderer_);
    return window ? SDL_GetWindowSurface(window) : nullptr;
}

void SdlRenderer::destroyRetired() {
    for (SDL_Texture* texture : retired_) SDL_DestroyTexture(texture);
    retired_.clear();
}

SDL_Vertex SdlRenderer::vertex(const Vec2& point, const Color4B& color, float u, float v) const {
    return SDL_Vertex{toPixels(point), sdlColor(color), SDL_FPoint{u, v}};
}

/// Corners go lower-left, lower-right, upper-right, upper-left; the source rect's origin is its
/// top-left pixel. A rotated source is stored turned 90° clockwise: the picture's top edge runs
/// down the stored rect's right side.
void SdlRenderer::drawQuad(const TexturedQuad& quad) {
    if (!quad.texture || quad.color.a == 0 || clippedAway()) return;
    SdlRendition& rendition = renditionFor(*quad.texture);
    const SDL_BlendMode blend = quad.additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
    float tw = static_cast<float>(quad.texture->getPixelsWide());
    float th = static_cast<float>(quad.texture->getPixelsHigh());
    const Rect& s = quad.sourcePixels;
    float left = s.origin.x / tw, top = s.origin.y / th;
    float right = (s.origin.x + (quad.rotated ? s.size.height : s.size.width)) / tw;
    float bottom = (s.origin.y + (quad.rotated ? s.size.width : s.size.height)) / th;
    if (software_ && !plain_ && !quad.rotated && drawPieces(rendition, quad, blend, UvRect{left, top, right, bottom}))
        return;
    // (u, v) per corner, in the corner order above.
    const float plain[4][2] = {{left, bottom}, {right, bottom}, {right, top}, {left, top}};
    const float turned[4][2] = {{left, top}, {left, bottom}, {right, bottom}, {right, top}};
    // Triangles come from the picture as it is: a shade goes into their colour instead.
    const float shade = shade_;
    shade_ = 1;
    SDL_Texture* whole = wholeTexture(pictureMaker(), *quad.texture, pictureFor(pictureMaker(), *quad.texture),
                                      renditionFor(*quad.texture));
    shade_ = shade;
    if (!whole) return;
    pushTexturedQuad(whole, blend, quad.corners, shaded(quad.color), quad.rotated ? turned : plain);
}

/// Software renderers, a quad copied 1:1 (upright, its source on whole pixels; a mirrored one
/// read from the same pieces right to left): only the picture's pieces that show, fully opaque ones
/// without blending unless the quad is see-through. Each piece lands on the very pixels the whole
/// quad's blit would give it, so the frame is the same. Upright quads of another size are copied
/// from the picture resampled to that size when it is kept. False when the quad is none of these.
bool SdlRenderer::drawPieces(SdlRendition& picture, const TexturedQuad& quad, SDL_BlendMode blend,
                             const UvRect& source) {
    SDL_FRect exact;
    bool mirrored = false;
    if (!uprightRect(quad.corners, exact, &mirrored)) return false;
    // The rect SDL makes of such a quad: corner and size cut towards zero.
    SDL_Rect target{static_cast<int>(exact.x), static_cast<int>(exact.y), static_cast<int>(exact.w),
                    static_cast<int>(exact.h)};
    const float w = static_cast<float>(picture.width);
    const float sx0 = source.left * w, sx1 = source.right * w;
    const float sy0 = source.top * picture.height, sy1 = source.bottom * picture.height;
    // A source between pixels is fine at the picture's own size (a bar showing part of its
    // picture): it is cut at the nearest pixels.
    auto whole = [](float v) { return std::fabs(v - std::round(v)) < 1e-3f; };
    const bool ownSize = std::fabs(exact.w - (sx1 - sx0)) < 1e-2f && std::fabs(exact.h - (sy1 - sy0)) < 1e-2f;
    if (!ownSize && (!whole(sx0) || !whole(sx1) || !whole(sy0) || !whole(sy1)))
        return drawScaled(quad, blend, exact, mirrored);
    const int left = static_cast<int>(std::lround(sx0)), right = static_cast<int>(std::lround(sx1));
    const int top = static_cast<int>(std::lround(sy0)), bottom = static_cast<int>(std::lround(sy1));
    if (target.w != right - left || target.h != bottom - top) {
        // Within a pixel of its picture's size (a picture shrunk to the screen, rounded): copied at
        // its own size from the nearest pixel instead of stretched by a row or a column.
        if (std::fabs(exact.w - static_cast<float>(right - left)) > 1 ||
            std::fabs(exact.h - static_cast<float>(bottom - top)) > 1)
            return drawScaled(quad, blend, exact, mirrored);
        target = SDL_Rect{static_cast<int>(std::lround(exact.x)), static_cast<int>(std::lround(exact.y)), right - left,
                          bottom - top};
    }
    if (target.w <= 0 || target.h <= 0) return false;
    const CopyJob job{quad.texture, &picture, &picture.face, mirrored};
    copyPieces(job, SDL_Rect{left, top, right - left, bottom - top}, target, quad.color, blend);
    return true;
}

/// An upright quad of another size than its source: from the source resampled to the quad's
/// size, once that is kept (see scaledFaceOf).
bool SdlRenderer::drawScaled(const TexturedQuad& quad, SDL_BlendMode blend, const SDL_FRect& exact, bool mirrored) {
    const Rect& s = quad.sourcePixels;
    const SdlScaledPart part{static_cast<int>(std::lround(s.origin.x)),
                             static_cast<int>(std::lround(s.origin.y)),
                             static_cast<int>(std::lround(s.size.width)),
                             static_cast<int>(std::lround(s.size.height)),
                             static_cast<int>(std::lround(exact.w)),
                             static_cast<int>(std::lround(exact.h)),
                             mirrored};
    SdlPicture& picture = pictureFor(pictureMaker(), *quad.texture);
    const SDL_Rect target{static_cast<int>(std::lround(exact.x)), static_cast<int>(std::lround(exact.y)), part.targetW,
                          part.targetH};
    const SDL_Rect source{0, 0, part.targetW, part.targetH};
    // A large picture at a size of its own (the scenery): the whole of it at that size, in tiles.
    if (SdlRendition* sized = sizedRenditionOf(pictureMaker(), *quad.texture, picture, part)) {
        copyPieces(CopyJob{quad.texture, sized, &sized->face, mirrored}, source, target, quad.color, blend);
        return true;
    }
    const SdlPictureFace* face = scaledFaceOf(pictureMaker(), *quad.texture, picture, part);
    if (!face) return false;
    // Its pixels are resampled mirrored already, and never shaded.
    copyPieces(CopyJob{quad.texture, nullptr, face, false}, source, target, shaded(quad.color), blend);
    return true;
}

namespace {

/// Where columns [from, to) of source land in target (of the same width): in the same order, or
/// mirrored (the source's last column at the target's first).
int landsAt(const SDL_Rect& source, const SDL_Rect& target, int from, int to, bool mirrored) {
    return mirrored ? target.x + (source.x + source.w - to) : target.x + (from - source.x);
}

}  // namespace

/// The face's pieces within source (its pixels), each queued to the place in target it shows at.
/// Only the columns that land inside the frame and the clip are looked at, so a scenery layer
/// several windows wide makes and copies just the tiles that show.
void SdlRenderer::copyPieces(const CopyJob& job, const SDL_Rect& source, const SDL_Rect& target, const Color4B& color,
                             SDL_BlendMode blend) {
    int shownLeft = 0, shownRight = 0;
    SDL_GetRendererOutputSize(renderer_, &shownRight, nullptr);
    if (!clips_.empty()) {
        shownLeft = std::max(shownLeft, clips_.back().x);
        shownRight = std::min(shownRight, clips_.back().x + clips_.back().w);
    }
    // The source columns that land in [shownLeft, shownRight).
    const int end = source.x + target.x + target.w;
    const int from = std::max(source.x, job.mirrored ? end - shownRight : source.x + shownLeft - target.x);
    const int to = std::min(source.x + source.w, job.mirrored ? end - shownLeft : source.x + shownRight - target.x);
    if (from >= to || job.face->tileWidth <= 0) return;
    const SdlPictureFace& face = *job.face;
    SdlPicture& picture = pictureFor(pictureMaker(), *job.texture);
    const SDL_Rect shownSource{from, source.y, to - from, source.h};
    const SDL_Rect shownTarget{landsAt(source, target, from, to, job.mirrored), target.y, to - from, target.h};
    for (int i = from / face.tileWidth; i <= (to - 1) / face.tileWidth && i < face.tileCount(); ++i) {
        const SdlPictureTile* tile = job.rendition ? tileOf(pictureMaker(), *job.texture, picture, *job.rendition, i)
                                                   : face.tiles[static_cast<std::size_t>(i)].get();
        if (tile) copyTile(*tile, shownSource, shownTarget, color, blend, job.mirrored);
    }
    // Drawn unseen before its scene shows, a wide picture (scenery) gets the tiles that do not show
    // yet too, where the budget has room ahead: else they are made in play as they scroll in.
    if (preparing_ && job.rendition && face.tileCount() > 1 && roomAheadFor(*job.rendition)) {
        const SdlPictureMaker ahead = aheadMaker();
        for (int i = 0; i < face.tileCount(); ++i) tileOf(ahead, *job.texture, picture, *job.rendition, i);
    }
}

/// The tile's pieces within source (columns of the whole face), queued to where they show in target.
void SdlRenderer::copyTile(const SdlPictureTile& tile, const SDL_Rect& source, const SDL_Rect& target,
                           const Color4B& color, SDL_BlendMode blend, bool mirrored) {
    const bool solid = color.a == 255 && blend == SDL_BLENDMODE_BLEND;
    for (const PicturePiece& piece : tile.pieces) {
        const int x0 = std::max(source.x, tile.left + piece.left),
                  x1 = std::min(source.x + source.w, tile.left + piece.right);
        const int y0 = std::max(source.y, piece.top), y1 = std::min(source.y + source.h, piece.bottom);
        if (x0 >= x1 || y0 >= y1) continue;
        frame_.copy(tile.texture, piece.opaque && solid ? SDL_BLENDMODE_NONE : blend,
                    SDL_Rect{x0 - tile.left - tile.shownX, y0 - tile.shownY, x1 - x0, y1 - y0},
                    SDL_Rect{landsAt(source, target, x0, x1, mirrored), target.y + y0 - source.y, x1 - x0, y1 - y0},
                    sdlColor(color), tile.pixels, mirrored);
    }
}

void SdlRenderer::pushTexturedQuad(SDL_Texture* texture, SDL_BlendMode blend, const Vec2 corners[4],
                                   const Color4B& color, const float uv[4][2]) {
    SDL_Vertex quad[4];
    for (int i = 0; i < 4; ++i) quad[i] = vertex(corners[i], color, uv[i][0], uv[i][1]);
    if (isTransposedRect(quad)) quad[2].position.x += 0.01f;
    frame_.geometry(texture, blend, quad, 4, QUAD_INDICES, 6);
}

/// The quad in pixels when it is an upright rectangle. A quad flipped left to right counts only
/// when mirrored is asked for, and sets it.
bool SdlRenderer::uprightRect(const Vec2 corners[4], SDL_FRect& out, bool* mirrored) const {
    const SDL_FPoint lowerLeft = toPixels(corners[0]), lowerRight = toPixels(corners[1]);
    const SDL_FPoint upperRight = toPixels(corners[2]), upperLeft = toPixels(corners[3]);
    const bool upright = lowerLeft.y == lowerRight.y && upperLeft.y == upperRight.y && lowerLeft.x == upperLeft.x &&
                         lowerRight.x == upperRight.x && lowerLeft.x != lowerRight.x && upperLeft.y < lowerLeft.y;
    const bool flipped = lowerRight.x < lowerLeft.x;
    if (mirrored) *mirrored = flipped;
    const float left = std::min(lowerLeft.x, lowerRight.x);
    out = SDL_FRect{left, upperLeft.y, std::fabs(lowerRight.x - lowerLeft.x), lowerRight.y - upperLeft.y};
    return upright && (!flipped || mirrored);
}

/// SDL's software renderer draws an axis-aligned textured quad as a blit, which cannot turn the
/// picture by 90°: such quads (sprites at ±90°, rotated sheet frames) come out mirrored. A corner
/// moved by a hundredth of a pixel sends them through the triangle path instead.
bool SdlRenderer::isTransposedRect(const SDL_Vertex* v) const {
    if (!surface_ && !software_) return false;
    auto same = [](float a, float b) { return std::fabs(a - b) < 1e-4f; };
    bool screenAligned = (same(v[0].position.y, v[1].position.y) && same(v[0].position.x, v[3].position.x)) ||
                         (same(v[0].position.x, v[1].position.x) && same(v[0].position.y, v[3].position.y));
    if (!screenAligned) return false;
    bool bottomEdgeHorizontal = same(v[0].position.y, v[1].position.y);
    bool bottomEdgeAlongU = same(v[0].tex_coord.y, v[1].tex_coord.y);
    return bottomEdgeHorizontal != bottomEdgeAlongU;
}

void SdlRenderer::fillQuad(const Vec2 corners[4], const Color4B& unshaded) {
    if (unshaded.a == 0 || clippedAway()) return;
    const Color4B color = shaded(unshaded);
    SDL_FRect rect;
    if ((color.a == 255 || (software_ && !plain_)) && uprightRect(corners, rect)) {
        // An upright rect: a plain fill, which when opaque also hides what is below it. Software
        // renderers blend see-through ones with our own loop.
        const int x0 = static_cast<int>(std::lround(rect.x)), y0 = static_cast<int>(std::lround(rect.y));
        frame_.fill(SDL_Rect{x0, y0, static_cast<int>(std::lround(rect.x + rect.w)) - x0,
                             static_cast<int>(std::lround(rect.y + rect.h)) - y0},
                    sdlColor(color));
        return;
    }
    SDL_Vertex quad[4];
    for (int i = 0; i < 4; ++i) quad[i] = vertex(corners[i], color, 0, 0);
    frame_.geometry(nullptr, color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND, quad, 4, QUAD_INDICES, 6);
}

void SdlRenderer::pushClip(const Rect& worldRect) {
    SDL_FPoint topLeft = toPixels(Vec2(worldRect.getMinX(), worldRect.getMaxY()));
    SDL_FPoint bottomRight = toPixels(Vec2(worldRect.getMaxX(), worldRect.getMinY()));
    // Far-off rects are cut to a sane range before turning into ints.
    auto pixel = [](float v) { return std::isfinite(v) ? static_cast<int>(std::clamp(v, -1e6f, 1e6f)) : 0; };
    int x0 = pixel(std::floor(topLeft.x)), y0 = pixel(std::floor(topLeft.y));
    int x1 = pixel(std::ceil(bottomRight.x)), y1 = pixel(std::ceil(bottomRight.y));
    SDL_Rect rect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    clips_.push_back(clips_.empty() ? rect : intersect(clips_.back(), rect));
    applyClip();
}

void SdlRenderer::popClip() {
    if (clips_.empty()) return;
    clips_.pop_back();
    applyClip();
}

bool SdlRenderer::clippedAway() const { return !clips_.empty() && (clips_.back().w <= 0 || clips_.back().h <= 0); }

void SdlRenderer::applyClip() { frame_.setClip(clips_.empty() ? nullptr : &clips_.back()); }

bool SdlRenderer::readPixels(PixelBuffer& out) {
    sendFrame();
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) return false;
    out.width = w;
    out.height = h;
    out.rgba.assign(static_cast<std::size_t>(w) * h * 4, 0);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, out.rgba.data(), w * 4) != 0) return false;
    // A frame is opaque, as a window shows it. The offscreen surface keeps an alpha channel, and
    // blending partly clear pictures over it leaves rounding there (250 to 254) that a window's
    // frame, which has none, never shows.
    if (surface_) {
        for (std::size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 255;
    }
    return true;
}

}  // namespace ve
