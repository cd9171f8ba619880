// A replay's spans in the background: played as such, the input recorded in them dropped as live
// input is, and the replay going on to its recorded end.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/GameReset.h"
#include "app/replay/ReplayPlayer.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/loop/Application.h"
#include "engine/loop/Director.h"
#include "engine/render/RenderView.h"
#include "engine/scene/Scene.h"

namespace {

/// An app whose only scene writes down each key it gets, with the step it came in.
class KeyApp : public ve::Application {
public:
    bool applicationDidFinishLaunching() override {
        ve::Director* director = ve::Director::getInstance();
        director->setRenderView(ve::RenderView::createOffscreen("Velmora", ve::Size(320, 180)));
        ve::Scene* scene = ve::Scene::create();
        auto* listener = ve::EventListenerKeyboard::create();
        // Both handlers capture this app, so it has to outlive the run; the test shuts it down
        // before it goes out of scope.
        listener->onKeyPressed = [this](ve::KeyCode key, ve::Event*) { keys.push_back(note('+', key)); };
        listener->onKeyReleased = [this](ve::KeyCode key, ve::Event*) { keys.push_back(note('-', key)); };
        director->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);
        director->runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override { ++background; }
    void applicationWillEnterForeground() override { ++foreground; }

    // Gives texts such as "+SPACE@5": sign, key and the director's frame count at that moment. Any
    // key but SPACE is written as F, which is enough because the cases use only these two.
    std::string note(char sign, ve::KeyCode key) const {
        return sign + std::string(key == ve::KeyCode::SPACE ? "SPACE" : "F") + "@" +
               std::to_string(ve::Director::getInstance()->getTotalFrames());
    }
    std::vector<std::string> keys;
    int background = 0, foreground = 0;
};

// The version is joined in as an adjacent string literal, so the macro must expand to one. The
// size is that of the offscreen view above.
const char* const HEADER = "velmora-replay 1\nversion " VELMORA_VERSION "\nseed 1\nsize 320x180\nhost recording\n";

struct Case {
    const char* what;
    std::string events;
    unsigned steps;  ///< game steps run
    std::vector<std::string> keys;
    // Compared with the returns to the foreground, so a replay that ends in the background counts
    // 0.
    int spans;  ///< times the app went away and came back
};

}  // namespace

TEST(ReplaySpans, BackgroundSpansPlayAsRecordedAndTheReplayGoesOnToItsEnd) {
    // Frames in the replay are ticks, while the expected keys carry game steps, which stand still
    // in the background. With a span from tick 10 to 110, a key at tick 120 arrives at step 120 -
    // 100 = 20, and an end at 200 leaves 100 steps.
    const std::vector<Case> cases{
        {"no span: every key at its tick",
         "frame 5 input key-pressed SPACE\nframe 6 input key-released SPACE\nend 20\n",
         20,
         {"+SPACE@5", "-SPACE@6"},
         0},
        {"a span of 100 ticks: no step runs in it, the replay goes on after it",
         "frame 10 focus background\nframe 110 focus foreground\nframe 120 input key-pressed KEY_F\nend 200\n",
         100,
         {"+F@20"},
         1},
        {"a press and its release inside the span are dropped",
         "frame 10 focus background\nframe 50 input key-pressed KEY_F\nframe 51 input key-released KEY_F\n"
         "frame 110 focus foreground\nend 150\n",
         50,
         {},
         1},
        {"a release after the span whose press was inside it is dropped too",
         "frame 10 focus background\nframe 60 input key-pressed SPACE\nframe 110 focus foreground\n"
         "frame 115 input key-released SPACE\nframe 116 input key-pressed KEY_F\nend 150\n",
         50,
         {"+F@16"},
         1},
        {"a key held when the span begins is let go of silently",
         "frame 8 input key-pressed SPACE\nframe 10 focus background\nframe 20 focus foreground\n"
         "frame 25 input key-released SPACE\nend 40\n",
         30,
         {"+SPACE@8"},
         1},
        {"the replay ends in the background", "frame 10 focus background\nend 300\n", 10, {}, 0},
        {"cut short inside a span: it ends at its last whole line",
         "frame 10 focus background\nframe 90 input key-pressed KEY_F\nframe 95 input key-rel",
         10,
         {},
         0},
    };
    // The process id keeps test processes running at the same time from writing to one file.
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("velmora-spans-" + std::to_string(getpid()) + ".replay");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The expected step numbers are absolute, so each case has to start from a new director.
        resetGameState();
        // The stream is a temporary: it is flushed and closed at the end of this statement, before
        // the player loads the file.
        std::ofstream(file, std::ios::binary) << HEADER << c.events;
        ReplayPlayer player;
        std::string error;
        ASSERT_TRUE(player.load(file, error)) << error;
        KeyApp app;
        player.attach(app);
        // The limit is known only after load. It counts ticks, so a replay that ends in the
        // background stops too, though no more steps run there.
        app.setTickLimit(player.getFrameCount());
        ve::LaunchOptions options;
        options.headless = true;
        ASSERT_EQ(app.run(options), 0);
        // Steps leave out the time in the background and ticks include it: the 100-tick span gives
        // 100 steps here and 200 ticks on the next line.
        EXPECT_EQ(ve::Director::getInstance()->getTotalFrames(), c.steps);
        EXPECT_EQ(app.getTicks(), player.getFrameCount());
        EXPECT_EQ(app.keys, c.keys);
        EXPECT_EQ(app.foreground, c.spans);
        // Player and app are both local to this round, so the link between them is undone before
        // the app is shut down and either is destroyed.
        player.detach();
        app.shutDown();
    }
    std::filesystem::remove(file);
    resetGameState();
}
