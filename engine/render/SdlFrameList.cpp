#include "engine/render/SdlFrameList.h"

#include <algorithm>
#include <cmath>

#include "engine/render/ColourBlend.h"

namespace ve {

namespace {

constexpr SDL_Color WHITE{255, 255, 255, 255};

bool sameColor(const SDL_Color& a, const SDL_Color& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

SDL_Rect intersection(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect out;
    if (!SDL_IntersectRect(&a, &b, &out)) out = SDL_Rect{a.x, a.y, 0, 0};
    return out;
}

}  // namespace

void SdlFrameList::begin(int w, int h) {
    width_ = std::max(0, w);
    height_ = std::max(0, h);
    draws_.clear();
    vertices_.clear();
    indices_.clear();
    clips_.clear();
    clip_ = -1;
    draws_.push_back(Draw{Kind::CLEAR,
                          SDL_BLENDMODE_NONE,
                          nullptr,
                          SDL_Color{0, 0, 0, 255},
                          {},
                          SDL_Rect{0, 0, width_, height_},
                          -1,
                          0,
                          0,
                          0,
                          0,
                          {},
                          {},
                          -1,
                          false});
}

void SdlFrameList::setClip(const SDL_Rect* rect) {
    if (!rect) {
        clip_ = -1;
        return;
    }
    clips_.push_back(*rect);
    clip_ = static_cast<int>(clips_.size()) - 1;
}

void SdlFrameList::copy(SDL_Texture* texture, SDL_BlendMode blend, const SDL_Rect& source, const SDL_Rect& target,
                        const SDL_Color& color, const PicturePixels& pixels, bool mirrored) {
    if (!texture || target.w <= 0 || target.h <= 0) return;
    draws_.push_back(
        Draw{Kind::COPY, blend, texture, color, source, target, clip_, 0, 0, 0, 0, pixels, {}, -1, mirrored});
}

void SdlFrameList::fill(const SDL_Rect& target, const SDL_Color& color) {
    if (target.w <= 0 || target.h <= 0 || color.a == 0) return;
    const SDL_BlendMode blend = color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    draws_.push_back(Draw{Kind::FILL, blend, nullptr, color, {}, target, clip_, 0, 0, 0, 0, {}, {}, -1, false});
}

void SdlFrameList::geometry(SDL_Texture* texture, SDL_BlendMode blend, const SDL_Vertex* vertices, int vertexCount,
                            const int* indices, int indexCount) {
    if (vertexCount <= 0 || indexCount <= 0) return;
    Draw* last = draws_.empty() ? nullptr : &draws_.back();
    const bool joins =
        last && last->kind == Kind::GEOMETRY && last->texture == texture && last->blend == blend && last->clip == clip_;
    if (!joins) {
        draws_.push_back(Draw{Kind::GEOMETRY,
                              blend,
                              texture,
                              WHITE,
                              {},
                              {},
                              clip_,
                              static_cast<int>(vertices_.size()),
                              0,
                              static_cast<int>(indices_.size()),
                              0,
                              {},
                              {},
                              -1,
                              false});
        last = &draws_.back();
    }
    const int base = last->vertexCount;
    vertices_.insert(vertices_.end(), vertices, vertices + vertexCount);
    for (int i = 0; i < indexCount; ++i) indices_.push_back(base + indices[i]);
    last->vertexCount += vertexCount;
    last->indexCount += indexCount;
}

SDL_Rect SdlFrameList::reach(const Draw& draw) const {
    SDL_Rect area = draw.target;
    if (draw.kind == Kind::GEOMETRY) {
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (int i = 0; i < draw.vertexCount; ++i) {
            const SDL_FPoint& p = vertices_[draw.firstVertex + i].position;
            x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
        }
        auto pixel = [](float v) { return static_cast<int>(std::clamp(v, -1e6f, 1e6f)); };
        area = SDL_Rect{pixel(std::floor(x0)) - 1, pixel(std::floor(y0)) - 1, 0, 0};
        area.w = pixel(std::ceil(x1)) + 1 - area.x;
        area.h = pixel(std::ceil(y1)) + 1 - area.y;
    }
    area = intersection(area, SDL_Rect{0, 0, width_, height_});
    return draw.clip >= 0 ? intersection(area, clips_[draw.clip]) : area;
}

/// Draws that leave nothing of what is below them visible.
bool SdlFrameList::covers(const Draw& draw) {
    if (draw.kind == Kind::GEOMETRY || draw.blend != SDL_BLENDMODE_NONE) return false;
    return draw.kind != Kind::COPY || draw.color.a == 255;
}

/// Whether our own loops draw this into the software surface: fills and clears, and 1:1 copies
/// of pictures whose pixels are given, blended or (white) opaque.
bool SdlFrameList::ownLoopDraws(const Draw& draw) const {
    if (!pixels_ || pixels_->format->BytesPerPixel != 4) return false;
    if (draw.kind == Kind::CLEAR || draw.kind == Kind::FILL) return true;
    if (draw.kind != Kind::COPY || !blendsPictures_ || !draw.pixels.pixels) return false;
    if (draw.source.w != draw.target.w || draw.source.h != draw.target.h) return false;
    return draw.blend == SDL_BLENDMODE_BLEND || (draw.blend == SDL_BLENDMODE_NONE && sameColor(draw.color, WHITE));
}

/// From the last draw back: each keeps only what the draws after it do not cover. One our own
/// loops draw keeps each row's covered span as it stands then, and skips those pixels. Another
/// copy or fill is cut into its runs of rows not wholly covered (a copy 1:1, so its source rows
/// follow); geometry (and a copy that is not 1:1) is kept whole unless nothing of it shows.
void SdlFrameList::leaveOutHidden() {
    coverage_.reset(height_);
    kept_.clear();
    covers_.clear();
    if (!leavesOutHidden_) {
        kept_ = draws_;
        return;
    }
    for (auto it = draws_.rbegin(); it != draws_.rend(); ++it) {
        const Draw& draw = *it;
        const SDL_Rect area = reach(draw);
        coverage_.visibleRuns(area.x, area.x + area.w, area.y, area.y + area.h, runs_);
        if (runs_.empty()) continue;
        if (ownLoopDraws(draw)) {
            Draw own = draw;
            own.area = area;
            own.firstCover = static_cast<int>(covers_.size());
            for (int y = area.y; y < area.y + area.h; ++y) covers_.push_back(coverage_.rowAt(y));
            kept_.push_back(own);
        } else if (draw.kind == Kind::GEOMETRY || (draw.kind == Kind::COPY && draw.source.h != draw.target.h)) {
            kept_.push_back(draw);
        } else {
            for (auto run = runs_.rbegin(); run != runs_.rend(); ++run) {
                Draw part = draw;
                const int skipped = run->first - draw.target.y;
                part.target.y = run->first;
                part.target.h = run->second - run->first;
                part.source.y = draw.source.y + skipped;
                part.source.h = part.target.h;
                kept_.push_back(part);
            }
        }
        if (covers(draw)) coverage_.cover(area.x, area.x + area.w, area.y, area.y + area.h);
    }
    std::reverse(kept_.begin(), kept_.end());
}

/// A draw by our own loops, over the part of its target that its clip and the frame leave (less
/// what later drawing covers, when that was kept). False when it is SDL's to draw.
bool SdlFrameList::drawOwn(SDL_Renderer* renderer, const Draw& draw) {
    if (!ownLoopDraws(draw)) return false;
    if (sdlPending_) SDL_RenderFlush(renderer);  // what SDL holds lands first
    sdlPending_ = false;
    const SDL_Rect area = draw.firstCover >= 0 ? draw.area : reach(draw);
    const CoveredRow* covered = draw.firstCover >= 0 ? covers_.data() + draw.firstCover : nullptr;
    if (draw.kind != Kind::COPY) return blendColourOver(pixels_, area, draw.color, covered);
    const PictureRead read{draw.blend == SDL_BLENDMODE_NONE, draw.mirrored, covered};
    // The source columns the area shows (mirrored: its right edge shows the first of them).
    const int skipped = draw.mirrored ? draw.target.x + draw.target.w - (area.x + area.w) : area.x - draw.target.x;
    return blendPictureOver(pixels_, area, draw.pixels, draw.source.x + skipped, draw.source.y + area.y - draw.target.y,
                            draw.color, read);
}

void SdlFrameList::sendDraw(SDL_Renderer* renderer, const Draw& draw) {
    if (drawOwn(renderer, draw)) return;
    sdlPending_ = true;
    switch (draw.kind) {
        case Kind::FILL:
        case Kind::CLEAR:
            SDL_SetRenderDrawBlendMode(renderer, draw.blend);
            SDL_SetRenderDrawColor(renderer, draw.color.r, draw.color.g, draw.color.b, draw.color.a);
            SDL_RenderFillRect(renderer, &draw.target);
            break;
        case Kind::COPY:
            SDL_SetTextureBlendMode(draw.texture, draw.blend);
            SDL_SetTextureColorMod(draw.texture, draw.color.r, draw.color.g, draw.color.b);
            SDL_SetTextureAlphaMod(draw.texture, draw.color.a);
            if (!sameColor(draw.color, WHITE)) modulated_.push_back(draw.texture);
            if (draw.mirrored)
                SDL_RenderCopyEx(renderer, draw.texture, &draw.source, &draw.target, 0, nullptr, SDL_FLIP_HORIZONTAL);
            else
                SDL_RenderCopy(renderer, draw.texture, &draw.source, &draw.target);
            break;
        case Kind::GEOMETRY:
            if (draw.texture) {
                // Geometry takes its colour from the vertices: the texture unmodulated.
                SDL_SetTextureBlendMode(draw.texture, draw.blend);
                SDL_SetTextureColorMod(draw.texture, 255, 255, 255);
                SDL_SetTextureAlphaMod(draw.texture, 255);
            } else {
                SDL_SetRenderDrawBlendMode(renderer, draw.blend);
            }
            SDL_RenderGeometry(renderer, draw.texture, vertices_.data() + draw.firstVertex, draw.vertexCount,
                               indices_.data() + draw.firstIndex, draw.indexCount);
            break;
    }
}

unsigned SdlFrameList::send(SDL_Renderer* renderer, SDL_Surface* pixels) {
    pixels_ = pixels && pixels->format ? pixels : nullptr;
    leaveOutHidden();
    unsigned runs = 0;
    int clip = -2;
    const Draw* before = nullptr;
    for (const Draw& draw : kept_) {
        if (draw.clip != clip) {
            clip = draw.clip;
            SDL_RenderSetClipRect(renderer, clip >= 0 ? &clips_[clip] : nullptr);
        }
        const bool sameRun =
            before && before->kind == draw.kind && before->texture == draw.texture && before->blend == draw.blend;
        if (draw.kind != Kind::CLEAR && !sameRun) ++runs;
        sendDraw(renderer, draw);
        before = &draw;
    }
    SDL_RenderSetClipRect(renderer, nullptr);
    for (SDL_Texture* texture : modulated_) {
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
    }
    modulated_.clear();
    discard();
    return runs;
}

void SdlFrameList::discard() {
    pixels_ = nullptr;
    draws_.clear();
    kept_.clear();
    vertices_.clear();
    indices_.clear();
    clips_.clear();
    clip_ = -1;
}

}  // namespace ve
