/*
 * Checks the test harness itself: a scene runs at a requested screen size, nodes can be found by
 * name, and simulated taps and back-key presses reach listeners attached to a layer. The listeners
 * write what they receive into one list, whose order is then compared.
 */
#include <gtest/gtest.h>

#include "Harness.h"
#include "engine/loop/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

TEST(Harness, RunsASceneAtTheChosenSizeAndDeliversInput) {
    Harness h({1280, 720});
    EXPECT_EQ(h.director()->getVisibleSize(), ve::Size(1280, 720));
    ve::Scene* scene = ve::Scene::create();
    ve::Layer* layer = ve::Layer::create();
    layer->setName("MAIN_LAYER");
    scene->addChild(layer);
    h.runScene(scene);
    ASSERT_EQ(h.findByName("MAIN_LAYER"), layer);
    EXPECT_EQ(h.findByName("nothing"), nullptr);

    std::vector<std::string> seen;
    auto* touch = ve::EventListenerTouchOneByOne::create();
    touch->onTouchBegan = [&](ve::Touch* t, ve::Event*) {
        seen.push_back("began " + std::to_string(int(t->getLocation().x)));
        // Returning true claims the touch; without it the end of the touch would not be delivered
        // here.
        return true;
    };
    touch->onTouchEnded = [&](ve::Touch*, ve::Event*) { seen.push_back("ended"); };
    auto* keys = ve::EventListenerKeyboard::create();
    // Listens to the release alone, so a press and release of the key leave a single entry.
    keys->onKeyReleased = [&](ve::KeyCode code, ve::Event*) {
        if (code == ve::KeyCode::BACK) seen.push_back("back");
    };
    h.director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touch, layer);
    h.director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, layer);
    // The input helpers step the frames themselves, which is why no step call follows and the
    // frame count has reached 4 below.
    h.tap({12, 34});
    h.pressBack();
    h.releaseBack();
    EXPECT_EQ(seen, (std::vector<std::string>{"began 12", "ended", "back"}));
    EXPECT_EQ(h.framesStepped(), 4);
    EXPECT_FALSE(h.tempDataDir().empty());
}
