// A frame of N sprites through our renderer against raw SDL_RenderCopy calls of the same sprites
// on the same software renderer: upright, turned/enlarged, mirrored, enlarged. The "ratio" counters
// of BM_RendererOverRaw, BM_RotatedScaledOverRaw, BM_MirroredOverRaw and BM_ScaledOverRaw are the
// figures to watch (ours / raw; aim for at most 1.3, below 1 where ours copies plain blits that
// SDL rasterises or stretches). BM_StackedLayersOverOneCopy draws five opaque full-frame layers
// against one raw full-frame copy: what the layers above hide is never drawn, so close to 1.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/loop/Director.h"
#include "engine/render/RenderView.h"
#include "engine/scene/Scene.h"
#include "engine/render/SdlRenderer.h"
#include "engine/scene/Sprite.h"

namespace {

constexpr int FRAME_W = 1280, FRAME_H = 720, SPRITE = 32;

/// How the sprites are placed: upright at their own size, or turned and enlarged.
struct Pose {
    float degrees = 0;
    float scale = 1;
    bool mirrored = false;
};

/// N sprites of one 32×32 texture spread over a 1280×720 offscreen frame, and the same sprites
/// as destination rects for raw SDL calls.
struct SpriteFrame {
    explicit SpriteFrame(int n, Pose pose = {}) : pose(pose) {
        view = ve::RenderView::createOffscreen("bench", ve::Size(FRAME_W, FRAME_H));
        view->retain();
        renderer = ve::SdlRenderer::createOffscreen(*view);
        ve::PixelBuffer pixels;
        pixels.width = pixels.height = SPRITE;
        pixels.rgba.assign(SPRITE * SPRITE * 4, 200);
        texture = ve::Texture2D::createWithPixels(std::move(pixels));
        texture->retain();
        scene = ve::Scene::create();
        scene->retain();
        unsigned seed = 12345;
        for (int i = 0; i < n; ++i) {
            seed = seed * 1103515245u + 12345u;
            float x = static_cast<float>(seed % (FRAME_W - SPRITE)) + SPRITE / 2;
            seed = seed * 1103515245u + 12345u;
            float y = static_cast<float>(seed % (FRAME_H - SPRITE)) + SPRITE / 2;
            ve::Sprite* sprite = ve::Sprite::createWithTexture(texture);
            sprite->setPosition(x, y);
            sprite->setRotation(pose.degrees);
            sprite->setScale(pose.scale);
            sprite->setFlippedX(pose.mirrored);
            scene->addChild(sprite);
            const int side = static_cast<int>(SPRITE * pose.scale);
            rects.push_back(
                SDL_Rect{static_cast<int>(x) - side / 2, FRAME_H - static_cast<int>(y) - side / 2, side, side});
        }
        ve::AutoreleasePool::current().drain();
        raw = renderer->textureFor(texture);
        SDL_SetTextureBlendMode(raw, SDL_BLENDMODE_BLEND);
    }
    ~SpriteFrame() {
        scene->release();
        texture->release();
        renderer.reset();
        view->release();
        ve::AutoreleasePool::current().drain();
    }
    void drawOurs() { renderer->renderScene(*scene); }
    void drawRaw() {
        SDL_Renderer* r = renderer->getSdlRenderer();
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        for (const SDL_Rect& rect : rects) {
            if (pose.degrees == 0 && !pose.mirrored)
                SDL_RenderCopy(r, raw, nullptr, &rect);
            else
                SDL_RenderCopyEx(r, raw, nullptr, &rect, pose.degrees, nullptr,
                                 pose.mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
        }
        SDL_RenderFlush(r);
    }

    Pose pose;
    ve::RenderView* view = nullptr;
    std::unique_ptr<ve::SdlRenderer> renderer;
    ve::Texture2D* texture = nullptr;
    ve::Scene* scene = nullptr;
    SDL_Texture* raw = nullptr;
    std::vector<SDL_Rect> rects;
};

void BM_RendererFrame(benchmark::State& state) {
    SpriteFrame frame(static_cast<int>(state.range(0)));
    for (auto _ : state) frame.drawOurs();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_RawRenderCopyFrame(benchmark::State& state) {
    SpriteFrame frame(static_cast<int>(state.range(0)));
    for (auto _ : state) frame.drawRaw();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

/// Both ways in turn on the same renderer, so the ratio sees the same machine state.
void runOverRaw(benchmark::State& state, Pose pose) {
    using Clock = std::chrono::steady_clock;
    SpriteFrame frame(static_cast<int>(state.range(0)), pose);
    Clock::duration ours{}, raw{};
    for (auto _ : state) {
        auto t0 = Clock::now();
        frame.drawOurs();
        auto t1 = Clock::now();
        frame.drawRaw();
        auto t2 = Clock::now();
        ours += t1 - t0;
        raw += t2 - t1;
    }
    state.counters["ratio"] = raw.count() > 0 ? static_cast<double>(ours.count()) / raw.count() : 0;
}

void BM_RendererOverRaw(benchmark::State& state) { runOverRaw(state, Pose{}); }

/// Sprites turned by 30° and drawn at 1.5 times their size, against SDL's own turned copies.
void BM_RotatedScaledOverRaw(benchmark::State& state) { runOverRaw(state, Pose{30, 1.5f}); }

/// Left-facing sprites (copied from a mirrored picture), against SDL's own flipped copies.
void BM_MirroredOverRaw(benchmark::State& state) { runOverRaw(state, Pose{0, 1, true}); }

/// Sprites at 1.5 times their size (copied from the picture kept at that size), against SDL's
/// stretched copies.
void BM_ScaledOverRaw(benchmark::State& state) { runOverRaw(state, Pose{0, 1.5f}); }

/// Five opaque layers the size of the frame, one over the other, against one raw full-frame copy.
void BM_StackedLayersOverOneCopy(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    constexpr int LAYERS = 5;
    ve::RenderView* view = ve::RenderView::createOffscreen("bench", ve::Size(FRAME_W, FRAME_H));
    view->retain();
    std::unique_ptr<ve::SdlRenderer> renderer = ve::SdlRenderer::createOffscreen(*view);
    ve::PixelBuffer pixels;
    pixels.width = FRAME_W;
    pixels.height = FRAME_H;
    pixels.rgba.assign(static_cast<std::size_t>(FRAME_W) * FRAME_H * 4, 255);
    ve::Texture2D* texture = ve::Texture2D::createWithPixels(std::move(pixels));
    texture->retain();
    ve::Scene* scene = ve::Scene::create();
    scene->retain();
    for (int i = 0; i < LAYERS; ++i) {
        ve::Sprite* layer = ve::Sprite::createWithTexture(texture);
        layer->setAnchorPoint(ve::Vec2::ZERO);
        scene->addChild(layer);
    }
    ve::AutoreleasePool::current().drain();
    renderer->renderScene(*scene);
    SDL_Renderer* sdl = renderer->getSdlRenderer();
    SDL_Texture* raw = renderer->textureFor(texture);
    Clock::duration ours{}, one{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        renderer->renderScene(*scene);
        const auto t1 = Clock::now();
        SDL_SetTextureBlendMode(raw, SDL_BLENDMODE_NONE);
        SDL_RenderCopy(sdl, raw, nullptr, nullptr);
        SDL_RenderFlush(sdl);
        const auto t2 = Clock::now();
        ours += t1 - t0;
        one += t2 - t1;
    }
    state.counters["ratio"] = one.count() > 0 ? static_cast<double>(ours.count()) / one.count() : 0;
    scene->release();
    texture->release();
    renderer.reset();
    view->release();
    ve::AutoreleasePool::current().drain();
}

}  // namespace

BENCHMARK(BM_RendererFrame)->Arg(100)->Arg(1000)->Arg(3000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawRenderCopyFrame)->Arg(100)->Arg(1000)->Arg(3000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RendererOverRaw)->Arg(100)->Arg(1000)->Arg(3000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RotatedScaledOverRaw)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MirroredOverRaw)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScaledOverRaw)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StackedLayersOverOneCopy)->Unit(benchmark::kMicrosecond);
