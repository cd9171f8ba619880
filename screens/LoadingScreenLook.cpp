/*
 * Builds the picture the loading screens share and feeds progress into it. addLoadingScreenLook
 * hangs scenery, fighters, bar and labels on the caller's node, then returns bare pointers to the
 * bar and labels, which the caller keeps and passes to showLoadingProgress at each step.
 * prepareFirstScreen is independent of the look and works on the shared user model and the body
 * definitions instead.
 */
#include "screens/LoadingScreenLook.h"

#include <string>

#include "data/UserModel.h"
#include "engine/loop/Director.h"
#include "engine/text/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/LoadingBar.h"
#include "gameplay/entities/PhysicsShapeCache.h"
#include "gameplay/world/BackgroundLayer.h"
#include "util/UiKit.h"

namespace {

// The three fighters on the right form a chain: orange is placed from red's position and height,
// black from orange's, so moving or resizing red shifts the others too. Their z orders 100, 99 and
// 98 let the lower fighter cover the one above it.
void addFighters(ve::Node* screen, float w, float h) {
    screen->addChild(uikit::makeSprite("Run_000.png", ve::Vec2(0, 0), ve::Vec2(0.02f * w, 0.075f * h)));
    ve::Sprite* red = uikit::makeSprite("Red_Attack_000.png", ve::Vec2(1, 0), ve::Vec2(0.98f * w, 0.075f * h));
    screen->addChild(red, 100);
    // Anchored at its top right, so y is the top edge: with h = 1000 and a red sprite 200 high, 75
    // + 1.35 * 200 = 345.
    ve::Sprite* orange =
        uikit::makeSprite("Orange_Attack_001.png", ve::Vec2(1, 1),
                          ve::Vec2(0.995f * w, red->getPositionY() + 1.35f * red->getContentSize().height));
    orange->setScale(0.825f);
    screen->addChild(orange, 99);
    ve::Sprite* black = uikit::makeSprite(
        "Enemy_Walk_04.png", ve::Vec2(1, 1),
        ve::Vec2(1.01f * w, orange->getPositionY() + 0.35f * 0.85f * orange->getContentSize().height));
    black->setScale(0.75f);
    screen->addChild(black, 98);
}

}  // namespace

LoadingScreenLook addLoadingScreenLook(ve::Node* screen, LoadingScreenLook::LOOK_ORDER order) {
    LoadingScreenLook look;
    // Without a screen the three pointers stay null, which showLoadingProgress accepts.
    if (!screen) return look;
    const ve::Size visible = ve::Director::getInstance()->getVisibleSize();
    const float w = visible.width, h = visible.height;
    BackgroundLayer::addStill(screen);
    if (order == LoadingScreenLook::LOOK_ORDER_TITLE_PERCENT_CAPTION) {
        screen->addChild(uikit::makeSprite("game_title.png", ve::Vec2(0.5f, 1.0f), ve::Vec2(0.5f * w, 0.99f * h)));
    }
    addFighters(screen, w, h);

    look.bar = ve::ui::LoadingBar::create("loading_bar.png", 0);
    look.bar->setName("LoadingBar");
    look.bar->setAnchorPoint(ve::Vec2(0.5f, 0));
    look.bar->setPosition(ve::Vec2(0.5f * w, 0.05f * h));
    screen->addChild(look.bar);
    // The bar is anchored at its bottom, so barY is its lower edge and both labels are measured
    // from there. With barY = 50 and barH = 40 the percent is centred at 70, inside the bar, and
    // the caption's lower edge is at 110, half a bar height above the bar's top.
    const float barY = look.bar->getPositionY();
    const float barH = look.bar->getContentSize().height;

    const float percentSize = 0.9f * barH;
    const uikit::LabelDef percent{"0%",
                                  uikit::TEXT_FONT,
                                  percentSize,
                                  ve::Color3B::WHITE,
                                  static_cast<int>(0.075f * percentSize),
                                  ve::Vec2(0.5f, 0.5f),
                                  ve::Vec2(0.5f * w, barY + 0.5f * barH)};
    // White with the house outline: the caption stands over the green scenery.
    const float captionSize = 0.06f * h;
    const uikit::LabelDef caption{"Loading...",
                                  uikit::BANNER_FONT,
                                  captionSize,
                                  ve::Color3B::WHITE,
                                  static_cast<int>(0.1f * captionSize),
                                  ve::Vec2(0.5f, 0),
                                  ve::Vec2(0.5f * w, barY + 1.5f * barH)};
    if (order == LoadingScreenLook::LOOK_ORDER_TITLE_PERCENT_CAPTION) {
        look.percent = uikit::addLabel(screen, percent);
        look.caption = uikit::addLabel(screen, caption);
    } else {
        look.caption = uikit::addLabel(screen, caption);
        look.percent = uikit::addLabel(screen, percent);
    }
    uikit::addLabelPlate(look.caption);
    return look;
}

// The bar receives the exact value while the label's is cut, not rounded: 89.9 reads "89%". Either
// pointer may be null, and percent isn't clamped here.
void showLoadingProgress(ve::ui::LoadingBar* bar, ve::Label* label, float percent) {
    if (bar) bar->setPercent(percent);
    if (label) label->setString(std::to_string(static_cast<int>(percent)) + "%");
}

// LoadingScene calls this only after the saved game's store is ready, and before it starts the
// music.
void prepareFirstScreen() {
    UserModel* user = UserModel::getInstance();
    user->applySetting();
    user->setPlayerBlood(35);
    PhysicsShapeCache::getInstance()->addGameBodies();
}
