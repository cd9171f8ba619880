/*
 * Shows a final message on a plain backdrop and ends the director on the first touch or key
 * release. createScene() makes the layer, lets build() fill it and attach the input handlers, and
 * wraps it in a scene; it gives null if the layer cannot be set up, which callers must check.
 */
#include "screens/PictureStopScene.h"

#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/loop/Director.h"
#include "engine/scene/Scene.h"
#include "engine/text/Label.h"
#include "util/UiKit.h"

namespace {
const ve::Color4B BACKDROP(20, 24, 20, 255);
}  // namespace

ve::Scene* PictureStopScene::createScene(const std::string& message) {
    auto* screen = new PictureStopScene();
    if (!screen->build(message)) {
        screen->release();  // the one reference it was made with
        return nullptr;
    }
    screen->autorelease();
    return uikit::sceneWith(screen);
}

bool PictureStopScene::build(const std::string& message) {
    const ve::Size visible = ve::Director::getInstance()->getVisibleSize();
    if (!initWithColor(BACKDROP, visible.width, visible.height)) return false;
    const float size = 0.04f * visible.height;
    // The label is optional: without it the screen still opens and can still be closed.
    if (ve::Label* label = uikit::makeLabel({message + "\n\nPress any key or click to close.", uikit::TEXT_FONT, size,
                                             ve::Color3B::WHITE, 0, ve::Vec2(0.5f, 0.5f),
                                             ve::Vec2(0.5f * visible.width, 0.5f * visible.height)})) {
        // Long messages wrap at 80 percent of the visible width instead of running off the screen.
        label->setMaxLineWidth(0.8f * visible.width);
        label->setAlignment(ve::TextHAlignment::CENTER);
        addChild(label);
    }
    uikit::swallowAllTouches(this, [](const ve::Vec2&) { ve::Director::getInstance()->end(); });
    auto* keys = ve::EventListenerKeyboard::create();
    keys->onKeyReleased = [](ve::KeyCode, ve::Event*) { ve::Director::getInstance()->end(); };
    // Tied to this layer as its scene graph node.
    ve::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
    return true;
}
