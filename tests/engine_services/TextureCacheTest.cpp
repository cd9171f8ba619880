// Decoding pictures and the texture cache's synchronous and asynchronous loads.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "TestFiles.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/loop/Director.h"
#include "engine/base/EngineReset.h"
#include "engine/files/FileUtils.h"
#include "engine/files/PngDecoder.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

using testfiles::TempDir;
using testfiles::writeFile;
using ve::Texture2D;
using ve::TextureCache;

namespace {

/// A temp asset root with a few pictures, installed as the only search root.
class TextureTest : public ::testing::Test {
protected:
    void SetUp() override {
        // This calls the fixture's own static function below, so the search settings go into the
        // process-wide instance through which the cache resolves bare names.
        auto& files = FileUtils();
        files.setSearchPaths({dir_.path()});
        // Bare names are looked up under image/, so "wide.png" becomes the full path
        // dir_/image/wide.png that the cache uses as its key.
        files.setSearchResolutionsOrder({"image"});
        // 2×2: top row red (opaque) and half-transparent green, bottom row blue and clear white.
        writeFile(dir_ / "image/quad.png",
                  testfiles::encodePng(2, 2, {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 255, 255, 255, 255, 0}));
        // The sides differ, so a swap of width and height would show, and the ten rows give the
        // frame-budget test something to count.
        writeFile(dir_ / "image/wide.png", testfiles::solidPng(30, 10, 9, 8, 7, 255));
        // The file exists, so the lookup succeeds and the failure comes only from decoding. A
        // missing file takes another path and is answered sooner.
        writeFile(dir_ / "image/broken.png", "\x89PNG but not really");
    }
    void TearDown() override {
        ve::AutoreleasePool::current().drain();
        ve::resetEngineState();
    }
    static ve::FileUtils& FileUtils() { return ve::FileUtils::getInstance(); }

    /// Runs the loader to the end and delivers what it finished.
    static void deliver(TextureCache& cache) {
        // The wait only finishes the decoding; callbacks run in the call after it. In the other
        // order, loads still being decoded would stay undelivered.
        cache.waitForAsyncDecodes();
        cache.processAsyncCompletions();
    }

    TempDir dir_;
};

}  // namespace

TEST_F(TextureTest, DecodesTopRowFirstWithStraightAlpha) {
    ve::PixelBuffer pixels;
    std::string error;
    ASSERT_TRUE(ve::PngDecoder::decodeFile(dir_ / "image/quad.png", pixels, error)) << error;
    EXPECT_EQ(pixels.width, 2);
    EXPECT_EQ(pixels.height, 2);
    // Two rows of two pixels at four bytes each, without padding. The half-transparent green keeps
    // its 255; multiplied by its alpha of 128 it would read 128.
    const std::vector<uint8_t> expected{255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 255, 255, 255, 255, 0};
    EXPECT_EQ(pixels.rgba, expected);

    for (const char* bad : {"image/broken.png", "image/none.png"}) {
        EXPECT_FALSE(ve::PngDecoder::decodeFile(dir_ / bad, pixels, error)) << bad;
        EXPECT_FALSE(error.empty());
    }
}

TEST_F(TextureTest, SyncLoadKeysByFullPathAndSizesInPoints) {
    TextureCache cache;
    Texture2D* texture = cache.addImage("wide.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getPath(), dir_ / "image/wide.png");
    EXPECT_EQ(cache.addImage("wide.png"), texture);
    EXPECT_EQ(cache.getTextureForKey(dir_ / "image/wide.png"), texture);
    // A bare name is resolved before the lookup, so it finds the entry stored under the full path.
    EXPECT_EQ(cache.getTextureForKey("wide.png"), texture);
    // quad.png is on disk but was not loaded: a lookup by key never triggers a load.
    EXPECT_EQ(cache.getTextureForKey("quad.png"), nullptr);

    auto* director = ve::Director::getInstance();
    float savedScale = director->getContentScaleFactor();
    director->setContentScaleFactor(1.5f);
    // 30 pixels / 1.5 = 20 points. The scale changed after the load, so the size must be worked
    // out when asked for, not fixed at load time.
    EXPECT_FLOAT_EQ(texture->getContentSize().width, 20);
    EXPECT_FLOAT_EQ(texture->getContentSize().height, 10 / 1.5f);
    // The director is shared by the whole process, so the scale is put back for whatever runs
    // next.
    director->setContentScaleFactor(savedScale);

    EXPECT_EQ(cache.addImage("missing.png"), nullptr);
    EXPECT_EQ(cache.addImage("broken.png"), nullptr);
    cache.removeTextureForKey("wide.png");
    EXPECT_EQ(cache.getTextureForKey("wide.png"), nullptr);
}

TEST_F(TextureTest, AsyncCompletesOnTheMainThreadOnlyWhenProcessed) {
    TextureCache cache;
    const auto mainThread = std::this_thread::get_id();
    std::vector<std::pair<std::string, Texture2D*>> calls;
    // The returned callback copies the name, because the parameter refers to a temporary that is
    // gone by delivery. It holds calls by reference and appends without a lock, which works
    // because delivery stays on this thread.
    auto record = [&](const std::string& name) {
        return [&calls, name, mainThread](Texture2D* texture) {
            EXPECT_EQ(std::this_thread::get_id(), mainThread);
            calls.emplace_back(name, texture);
        };
    };

    cache.addImageAsync("quad.png", record("quad"));
    cache.addImageAsync("quad.png", record("quad again"));  // shares the decode under way
    cache.addImageAsync("broken.png", record("broken"));
    // Requests are counted, not decodes: two for quad.png plus one for broken.png make 3, although
    // quad.png is decoded once.
    EXPECT_EQ(cache.pendingAsyncCount(), 3u);
    cache.waitForAsyncDecodes();
    EXPECT_TRUE(calls.empty()) << "decoded, but nothing is delivered outside the frame loop";

    cache.processAsyncCompletions();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].first, "quad");
    ASSERT_NE(calls[0].second, nullptr);
    EXPECT_EQ(calls[0].second->getPixelsWide(), 2);
    EXPECT_EQ(calls[1].second, calls[0].second);
    // A failed decode still gets its callback, with null, and keeps its place in the order asked.
    // The cast gives both pairs the same type.
    EXPECT_EQ(calls[2], std::make_pair(std::string("broken"), static_cast<Texture2D*>(nullptr)));
    EXPECT_EQ(cache.getTextureForKey("quad.png"), calls[0].second);
    EXPECT_EQ(cache.pendingAsyncCount(), 0u);
}

TEST_F(TextureTest, CachedOrMissingFilesAreAnsweredInsideTheRequest) {
    TextureCache cache;
    Texture2D* loaded = cache.addImage("wide.png");
    std::vector<Texture2D*> answers;
    // The texture is already cached, so the callback runs before addImageAsync returns and nothing
    // has to be processed.
    cache.addImageAsync("wide.png", [&](Texture2D* t) { answers.push_back(t); });
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0], loaded);
    // With no file to decode, null is answered at once, unlike broken.png, whose failure is known
    // only after a decode.
    cache.addImageAsync("nowhere.png", [&](Texture2D* t) { answers.push_back(t); });
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[1], nullptr);
    EXPECT_EQ(cache.pendingAsyncCount(), 0u);
}

TEST_F(TextureTest, ACallbackMayRequestMoreWhileCompletionsAreDelivered) {
    TextureCache cache;
    std::vector<std::string> order;
    // The callback calls back into the cache while completions are being delivered, so the
    // delivery loop must tolerate new requests arriving under it.
    cache.addImageAsync("quad.png", [&](Texture2D*) {
        order.push_back("quad");
        // quad.png is registered before its own callback runs, so this request is answered on the
        // spot, within the first delivery.
        cache.addImageAsync("quad.png", [&](Texture2D* t) { order.push_back(t ? "quad cached" : "null"); });
        // wide.png still needs a decode, so it joins the queue and comes only with the second
        // delivery.
        cache.addImageAsync("wide.png", [&](Texture2D* t) { order.push_back(t ? "wide" : "null"); });
    });
    deliver(cache);
    EXPECT_EQ(order, (std::vector<std::string>{"quad", "quad cached"}));
    deliver(cache);
    EXPECT_EQ(order, (std::vector<std::string>{"quad", "quad cached", "wide"}));
}

TEST_F(TextureTest, DirectorFrameDeliversAsyncLoads) {
    auto* director = ve::Director::getInstance();
    TextureCache* cache = director->getTextureCache();
    ASSERT_NE(cache, nullptr);
    Texture2D* delivered = nullptr;
    cache->addImageAsync("quad.png", [&](Texture2D* t) { delivered = t; });
    cache->waitForAsyncDecodes();
    EXPECT_EQ(delivered, nullptr);
    // One frame of the director processes its cache's completions; the test never calls
    // processAsyncCompletions itself.
    director->mainLoop();
    EXPECT_NE(delivered, nullptr);
    ve::Director::destroyInstance();
}

TEST_F(TextureTest, HeadlessDeliveryComesInTheNextFrameWhateverTheMachine) {
    TextureCache cache;
    // In this mode processing finishes the outstanding decodes itself, so the frame of delivery
    // does not depend on how fast the loaders are.
    cache.setDeliverInNextFrame(true);
    int delivered = 0;
    for (const char* name : {"quad.png", "wide.png", "broken.png"}) {
        cache.addImageAsync(name, [&](Texture2D*) { ++delivered; });
    }
    EXPECT_EQ(delivered, 0);
    cache.processAsyncCompletions();  // no waiting by the caller
    // The count includes broken.png, whose callback runs with null.
    EXPECT_EQ(delivered, 3);
}

TEST_F(TextureTest, DecodingInFramesSpreadsRequestsOverFramesWithinTheBudget) {
    TextureCache cache;
    std::vector<std::string> delivered;
    auto request = [&] {
        for (const char* name : {"quad.png", "wide.png", "broken.png"}) {
            // Copying the pointer is enough for name, since it points at a string literal that
            // outlives the callback.
            cache.addImageAsync(name, [&delivered, name](Texture2D* t) { delivered.push_back(t ? name : "null"); });
        }
    };
    // Each registered texture is handed over before its callbacks (a page readies it for drawing).
    std::vector<std::string> arrivals;
    cache.setArrivalHook([&](Texture2D* t) {
        // Keeps the file name after the last slash and notes how many callbacks had run by then:
        // "quad.png after 0" means the hook came before the first callback.
        arrivals.push_back(t->getPath().substr(t->getPath().rfind('/') + 1) + " after " +
                           std::to_string(delivered.size()));
    });
    // A budget smaller than any row: a row a frame, so a picture never holds a frame for long however
    // big it is; delivered in the order asked, each in the frame its last row is decoded.
    cache.setDecodeInFrames(1e-9);
    request();
    std::vector<int> frames;  // the frame of each callback
    // The limit of 100 frames ends the loop if a load never completes; about a dozen are needed.
    for (int frame = 1; delivered.size() < 3 && frame < 100; ++frame) {
        cache.processAsyncCompletions();
        // Only entries added by resize get this frame's number; earlier ones keep theirs. If the
        // second callback comes in frame 12, {2} becomes {2, 12}.
        frames.resize(delivered.size(), frame);
    }
    EXPECT_EQ(delivered, (std::vector<std::string>{"quad.png", "wide.png", "null"}));
    // broken.png is absent: no texture was registered, so there was nothing to hand to the hook.
    EXPECT_EQ(arrivals, (std::vector<std::string>{"quad.png after 0", "wide.png after 1"}));
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_GE(frames[0], 2);              // two rows
    EXPECT_GE(frames[1] - frames[0], 9);  // ten rows
    EXPECT_LE(frames[2] - frames[1], 2);  // refused at its header
    EXPECT_EQ(cache.pendingAsyncCount(), 0u);
    cache.setArrivalHook(nullptr);

    // A roomy budget takes everything in one frame; waiting decodes the rest at once.
    cache.removeAllTextures();
    // The textures were dropped first because cached ones would be answered inside request(),
    // without touching the budget.
    delivered.clear();
    cache.setDecodeInFrames(10);
    request();
    cache.processAsyncCompletions();
    EXPECT_EQ(delivered.size(), 3u);
    cache.removeAllTextures();
    cache.setDecodeInFrames(1e-9);
    request();
    deliver(cache);
    // The list was not cleared, so this is 3 + 3. The wait ignored the tiny budget and decoded all
    // rows.
    EXPECT_EQ(delivered.size(), 6u);

    // The budget counts from the frame's start: a frame whose time is spent decodes one row only.
    cache.removeAllTextures();
    cache.setDecodeInFrames(10);
    cache.addImageAsync("wide.png", [&delivered](Texture2D*) { delivered.push_back("late wide.png"); });
    // The frame is made to start 20 s ago against a budget of 10 s, so its time is already spent
    // when processing begins.
    cache.startFrameBudget(std::chrono::steady_clock::now() - std::chrono::seconds(20));
    cache.processAsyncCompletions();
    // One row of ten is decoded, so the count stays at 6; the other nine fit into the next frame.
    EXPECT_EQ(delivered.size(), 6u);
    cache.processAsyncCompletions();  // the next frame has its whole budget again
    EXPECT_EQ(delivered.back(), "late wide.png");
}

TEST_F(TextureTest, ManyDecodesSideBySideAreDeliveredInTheOrderAsked) {
    // Big and small pictures: the loaders finish them in any order.
    std::vector<std::string> names;
    for (int i = 0; i < 16; ++i) {
        const std::string name = "many" + std::to_string(i) + ".png";
        // Even numbers get 160000 pixels and odd ones 16, so a small picture can easily finish
        // before the big one asked for ahead of it.
        const int side = i % 2 ? 4 : 400;
        writeFile(dir_ / ("image/" + name), testfiles::solidPng(side, side, 1, 2, 3, 255));
        names.push_back(name);
    }
    TextureCache cache;
    const auto mainThread = std::this_thread::get_id();
    std::vector<std::string> delivered;
    for (const std::string& name : names)
        cache.addImageAsync(name, [&delivered, name, mainThread](Texture2D* texture) {
            EXPECT_EQ(std::this_thread::get_id(), mainThread);
            EXPECT_NE(texture, nullptr) << name;
            delivered.push_back(name);
        });
    deliver(cache);
    // Comparing the whole list checks the order and also that each name came exactly once.
    EXPECT_EQ(delivered, names);
}

TEST_F(TextureTest, WaitingForTheNextFrameDeliversLoadsAsTheyFinish) {
    TextureCache cache;
    Texture2D* got = nullptr;
    cache.addImageAsync("wide.png", [&got](Texture2D* texture) { got = texture; });
    const auto start = std::chrono::steady_clock::now();
    // Long enough for the decode; it is delivered inside the wait, on this thread.
    cache.deliverUntil(start + std::chrono::milliseconds(300));
    // The test never processes completions itself, so a texture here can only have been delivered
    // from inside deliverUntil.
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got->getPixelsWide(), 30);
    EXPECT_EQ(cache.pendingAsyncCount(), 0u);
    cache.deliverUntil(std::chrono::steady_clock::now() + std::chrono::milliseconds(5));  // nothing left: just waits
}
