// The desktop window on SDL's dummy video driver (no display needed): input mapping, closing,
// focus and drawing through a window renderer; and the renderer choice rule.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/EngineReset.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"
#include "engine/Layer.h"
#include "engine/RenderView.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/desktop/WindowRenderer.h"
#include "harness/FrameGrab.h"

namespace vtest {
namespace {

class WindowApp : public ve::Application {
public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override { ++backgrounds; }
    void applicationWillEnterForeground() override { ++foregrounds; }
    int backgrounds = 0, foregrounds = 0;
};

class DesktopViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        view_ = ve::RenderView::create("Velmora");
        ASSERT_NE(view_, nullptr);
        view_->retain();
        if (view_->isOffscreen()) GTEST_SKIP() << "SDL video unavailable";
        auto* touches = ve::EventListenerTouchOneByOne::create();
        touches->onTouchBegan = [this](ve::Touch* t, ve::Event*) { return log("began", t), true; };
        touches->onTouchMoved = [this](ve::Touch* t, ve::Event*) { log("moved", t); };
        touches->onTouchEnded = [this](ve::Touch* t, ve::Event*) { log("ended", t); };
        input()->addEventListenerWithFixedPriority(touches, 1);
        auto* keys = ve::EventListenerKeyboard::create();
        keys->onKeyPressed = [this](ve::KeyCode k, ve::Event*) { keys_.push_back(k); };
        input()->addEventListenerWithFixedPriority(keys, 2);
    }
    void TearDown() override {
        if (view_) view_->release();
        ve::AutoreleasePool::current().drain();
        ve::resetEngineState();
    }
    static ve::EventDispatcher* input() { return ve::Director::getInstance()->getEventDispatcher(); }
    void log(const char* what, ve::Touch* t) {
        touches_.push_back(std::string(what) + " " + std::to_string(int(t->getLocation().x)) + "," +
                           std::to_string(int(t->getLocation().y)));
    }
    static void push(SDL_Event event) { SDL_PushEvent(&event); }
    static SDL_Event mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x, e.motion.y = y;
        } else {
            e.button.x = x, e.button.y = y, e.button.button = SDL_BUTTON_LEFT;
        }
        return e;
    }
    static SDL_Event key(SDL_Keycode code, Uint16 mod = KMOD_NONE) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = code;
        e.key.keysym.mod = mod;
        return e;
    }
    static SDL_Event window(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        return e;
    }

    WindowApp app_;
    ve::RenderView* view_ = nullptr;
    std::vector<std::string> touches_;
    std::vector<ve::KeyCode> keys_;
};

TEST_F(DesktopViewTest, MouseGivesTouchesInPointsWithYUp) {
    EXPECT_EQ(view_->getFrameSize(), ve::Size(1280, 720));
    push(mouse(SDL_MOUSEMOTION, 5, 5));  // not pressed: no touch
    push(mouse(SDL_MOUSEBUTTONDOWN, 100, 20));
    push(mouse(SDL_MOUSEMOTION, 110, 40));
    push(mouse(SDL_MOUSEBUTTONUP, 120, 700));
    EXPECT_TRUE(view_->pollEvents());
    input()->deliverQueuedEvents();
    EXPECT_EQ(touches_, (std::vector<std::string>{"began 100,700", "moved 110,680", "ended 120,20"}));

    // A touch screen: positions are fractions of the window.
    touches_.clear();
    for (Uint32 type : {SDL_FINGERDOWN, SDL_FINGERMOTION, SDL_FINGERUP}) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = 7;
        e.tfinger.x = 0.25f;
        e.tfinger.y = type == SDL_FINGERDOWN ? 0.5f : 0.75f;
        push(e);
    }
    view_->pollEvents();
    input()->deliverQueuedEvents();
    EXPECT_EQ(touches_, (std::vector<std::string>{"began 320,360", "moved 320,180", "ended 320,180"}));
}

TEST_F(DesktopViewTest, FrameSizeFollowsTheWindow) {
    SDL_SetWindowSize(static_cast<SDL_Window*>(view_->getNativeWindow()), 800, 600);
    view_->pollEvents();
    EXPECT_EQ(view_->getFrameSize(), ve::Size(800, 600));
    push(mouse(SDL_MOUSEBUTTONDOWN, 0, 0));
    view_->pollEvents();
    input()->deliverQueuedEvents();
    EXPECT_EQ(touches_, std::vector<std::string>{"began 0,600"});

    // A game laid out for 1280×720 shows in the 800×600 window at 0.625, 75 points from the
    // bottom: the window's centre is the game's centre.
    view_->setDesignSize(ve::Size(1280, 720));
    touches_.clear();
    push(mouse(SDL_MOUSEBUTTONUP, 400, 300));
    push(mouse(SDL_MOUSEBUTTONDOWN, 400, 300));
    push(mouse(SDL_MOUSEBUTTONUP, 800, 525));
    view_->pollEvents();
    input()->deliverQueuedEvents();
    EXPECT_EQ(touches_, (std::vector<std::string>{"ended 640,360", "began 640,360", "ended 1280,0"}));
}

TEST_F(DesktopViewTest, KeysMapToKeyCodesAndBackKeys) {
    for (SDL_Keycode code : {SDLK_ESCAPE, SDLK_BACKSPACE, SDLK_AC_BACK, SDLK_a, SDLK_7, SDLK_SPACE, SDLK_RETURN,
                             SDLK_LEFT, SDLK_F1})
        push(key(code));
    push(key(SDLK_RETURN, KMOD_LALT));  // fullscreen toggle, not an Enter
    view_->pollEvents();
    input()->deliverQueuedEvents();
    using K = ve::KeyCode;
    EXPECT_EQ(keys_, (std::vector<K>{K::BACK, K::BACK, K::BACK, K::KEY_A, K::KEY_7, K::SPACE, K::ENTER,
                                     K::LEFT_ARROW, K::OTHER}));
}

TEST_F(DesktopViewTest, FocusSendsTheAppAwayAndBackAndClosingEndsIt) {
    push(window(SDL_WINDOWEVENT_FOCUS_LOST));
    view_->pollEvents();
    EXPECT_TRUE(app_.isInBackground());
    push(window(SDL_WINDOWEVENT_FOCUS_GAINED));
    view_->pollEvents();
    EXPECT_FALSE(app_.isInBackground());
    EXPECT_EQ(app_.backgrounds, 1);
    EXPECT_EQ(app_.foregrounds, 1);
    push(window(SDL_WINDOWEVENT_CLOSE));
    EXPECT_FALSE(view_->pollEvents());
}

TEST_F(DesktopViewTest, WindowRendererDrawsTheScene) {
    for (const char* choice : {"software", "auto"}) {
        SCOPED_TRACE(choice);
        std::unique_ptr<ve::Renderer> renderer = ve::Renderer::create(*view_, choice);
        ASSERT_NE(renderer, nullptr);
        ve::Scene* scene = ve::Scene::create();
        scene->addChild(ve::LayerColor::create(ve::Color4B(0, 0, 255, 255), 100, 50));
        renderer->renderScene(*scene);
        ve::PixelBuffer pixels;
        ASSERT_TRUE(renderer->readPixels(pixels));
        EXPECT_EQ(FrameGrab::pixelAt(pixels, 10, 10).b, 255);
        EXPECT_EQ(FrameGrab::pixelAt(pixels, 10, 60).b, 0);
    }
}

TEST(RendererChoiceTest, CpuRasterisersAreToldFromGpus) {
    EXPECT_TRUE(ve::isSoftwareRasteriser("llvmpipe (LLVM 15.0.6, 256 bits)"));
    EXPECT_TRUE(ve::isSoftwareRasteriser("Gallium 0.4 on softpipe"));
    EXPECT_TRUE(ve::isSoftwareRasteriser("Software Rasterizer (SWRAST)"));
    EXPECT_FALSE(ve::isSoftwareRasteriser("Mesa Intel(R) UHD Graphics 620 (KBL GT2)"));
    EXPECT_FALSE(ve::isSoftwareRasteriser("NVIDIA GeForce RTX 3060/PCIe/SSE2"));
}

}  // namespace
}  // namespace vtest
