// The scene stack: changes asked for during a frame take effect at the start of the next one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Harness.h"
#include "engine/actions/ActionInstant.h"
#include "engine/loop/Director.h"
#include "engine/scene/Scene.h"

using namespace ve;

namespace {
// Points at the log of the test in progress. It must be set before a LoggingScene enters or
// leaves, because both hooks write through it unchecked, and the log must outlive the scenes.
std::vector<std::string>* sceneLog = nullptr;

struct LoggingScene : Scene {
    std::string label;
    void onEnter() override {
        Scene::onEnter();
        sceneLog->push_back("enter " + label);
    }
    void onExit() override {
        Scene::onExit();
        sceneLog->push_back("exit " + label);
    }
};

LoggingScene* makeScene(const std::string& label) {
    auto* scene = createObject<LoggingScene>();
    scene->label = label;
    return scene;
}
}  // namespace

TEST(SceneStack, ChangesApplyAtTheNextFrameInOrder) {
    std::vector<std::string> log;
    sceneLog = &log;
    {
        // The inner block destroys the harness before the log is compared, while sceneLog is still
        // set, so an exit logged during teardown would also show up.
        Harness h;
        Director* d = h.director();
        LoggingScene* a = makeScene("a");
        h.runScene(a);
        EXPECT_EQ(d->getRunningScene(), a);

        // Asked from inside a frame: the scene stays until the next one starts.
        LoggingScene* b = makeScene("b");
        // The action runs within the first step, and "asked" lands in the log ahead of "exit a",
        // which shows that pushScene itself switches nothing.
        a->runAction(CallFunc::create([&] {
            d->pushScene(b);
            log.push_back("asked");
        }));
        h.step();
        EXPECT_EQ(d->getRunningScene(), a);
        h.step();
        EXPECT_EQ(d->getRunningScene(), b);
        // Scene a has exited but stays on the stack below b, which is why the later pop can bring
        // it back.
        EXPECT_EQ(d->getSceneStackSize(), 2u);

        d->replaceScene(makeScene("c"));
        h.step();
        // Scene c took the place of b, so popping it uncovers a and not b.
        d->popScene();
        h.step();
        EXPECT_EQ(d->getRunningScene(), a);
        EXPECT_TRUE(a->isRunning());
        d->popScene();  // the last scene: the stack ends
        h.step();
        EXPECT_TRUE(d->isEnded());
        EXPECT_EQ(d->getRunningScene(), nullptr);
    }
    // The leaving scene exits before the next one enters. The push gives "exit a", "enter b", the
    // replace "exit b", "enter c", and the final pop "exit a" with nothing after it.
    EXPECT_EQ(log, (std::vector<std::string>{"enter a", "asked", "exit a", "enter b", "exit b", "enter c", "exit c",
                                             "enter a", "exit a"}));
    sceneLog = nullptr;
}

TEST(SceneStack, EndStopsTheLoopAfterThisFrame) {
    std::vector<std::string> log;
    sceneLog = &log;
    {
        Harness h;
        h.runScene(makeScene("a"));
        h.director()->end();
        // The ended flag is set at once, but the scene stays until the next step takes it down.
        EXPECT_TRUE(h.director()->isEnded());
        EXPECT_NE(h.runningScene(), nullptr);
        h.step();
        EXPECT_EQ(h.runningScene(), nullptr);
    }
    EXPECT_EQ(log, (std::vector<std::string>{"enter a", "exit a"}));
    sceneLog = nullptr;
}
