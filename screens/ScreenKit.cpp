/*
 * Builds the labels, buttons, sprites and layers that screens are put together from, and handles
 * the exit pop-up and the end of the application. The makers return nodes with no parent, which
 * the caller must add; the adders attach to the given screen or parent themselves. Nothing is kept
 * between calls: whether the exit pop-up is showing is read from the screen's children.
 */
#include "screens/ScreenKit.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/ui/Button.h"
#include "screens/ExitGamePopUp.h"

namespace screenkit {

ve::Label* makeLabel(const LabelDef& def) {
    ve::Label* label = ve::Label::createWithTTF(def.text, def.font, def.size);
    if (!label) return nullptr;
    label->setTextColor(ve::Color4B(def.color, 255));
    // A negative width counts as none, like 0.
    if (def.outline > 0) label->enableOutline(DARK_GREEN_OUTLINE, def.outline);
    label->setAnchorPoint(def.anchor);
    label->setPosition(def.position);
    return label;
}

ve::Label* addLabel(ve::Node* parent, const LabelDef& def, int z) {
    ve::Label* label = makeLabel(def);
    // With no parent the label is still returned, unattached, for the caller to place.
    if (label && parent) parent->addChild(label, z);
    return label;
}

void onTouchEnded(ve::ui::Button* button, std::function<void()> onEnded) {
    if (!button) return;
    button->addTouchEventListener([onEnded = std::move(onEnded)](ve::Ref*, ve::ui::TouchEventType type) {
        // Only a finished press counts: the listener hears the other touch stages too, and those
        // must not run the action. An empty onEnded is allowed.
        if (type == ve::ui::TouchEventType::ENDED && onEnded) onEnded();
    });
}

ve::ui::Button* makeButton(const std::string& image, const ve::Vec2& anchor, const ve::Vec2& position,
                           std::function<void()> onEnded) {
    ve::ui::Button* button = ve::ui::Button::create(image);
    button->setAnchorPoint(anchor);
    button->setPosition(position);
    button->setTouchEnabled(true);
    button->setPressedActionEnabled(true);
    onTouchEnded(button, std::move(onEnded));
    return button;
}

void playButtonSound() { ve::AudioPlayer::getInstance().playEffect(BUTTON_SOUND); }

void toggleExitPopUp(ve::Node* screen) {
    if (!screen) return;
    // The name finds the pop-up and the cast checks its type. Both uses of the name here must stay
    // the same, or each press would add another pop-up.
    if (auto* shown = dynamic_cast<ExitGamePopUp*>(screen->getChildByName("EXIT_POPUP_LAYER"))) {
        shown->disappear();
        return;
    }
    if (ExitGamePopUp* popUp = ExitGamePopUp::create()) {
        popUp->setName("EXIT_POPUP_LAYER");
        screen->addChild(popUp);
    }
}

ve::Node* findInRunningScene(const std::string& name) {
    ve::Scene* scene = ve::Director::getInstance()->getRunningScene();
    return scene ? scene->getChildByName(name) : nullptr;
}

std::string decimal(long long value) { return std::to_string(value); }

}  // namespace screenkit

namespace screenkit {

ve::Scene* sceneWith(ve::Node* layer) {
    ve::Scene* scene = ve::Scene::create();
    if (layer) scene->addChild(layer);
    return scene;
}

}  // namespace screenkit

#include "app/HardKeyLayer.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "gameplay/world/BackgroundLayer.h"

namespace screenkit {

ve::Node* addStillBackground(ve::Node* screen) {
    BackgroundLayer* background = BackgroundLayer::create();
    // With no screen the layer comes back unattached and its update is left as it was.
    if (!background || !screen) return background;
    screen->addChild(background);
    background->unscheduleUpdate();
    return background;
}

void addHardKeyLayer(ve::Node* screen, GameDelegate* delegate) {
    HardKeyLayer* keys = HardKeyLayer::create();
    // If either is missing, the screen gets no key layer and no error is reported.
    if (!keys || !screen) return;
    keys->setKeyDelegate(delegate);
    screen->addChild(keys);
}

ve::Sprite* makeSprite(const std::string& file, const ve::Vec2& anchor, const ve::Vec2& position) {
    ve::Sprite* sprite = ve::Sprite::create(file);
    if (!sprite) sprite = ve::Sprite::create();
    sprite->setAnchorPoint(anchor);
    sprite->setPosition(position);
    return sprite;
}

void endApplication() {
    ve::platformLog(ve::LogPriority::DEBUG, "Kovra", "******** Enter: %s", "void endApplication()");
    ve::Director::getInstance()->end();
}

}  // namespace screenkit
