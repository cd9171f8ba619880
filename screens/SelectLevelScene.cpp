/*
 * Shows the level map a page of eight tiles at a time and starts the level whose open tile is
 * pressed. init() builds the fixed parts first and then the first page, because the tiles are
 * placed on the board and the first of them is given to the focus scope. Arrow buttons, swipes and
 * page keys all end in turnPage(), which hands a raw level number to updateLevels(); there it is
 * normalised, stored and used to rebuild the tiles. A press on an open tile loads that level into
 * the shared LevelModel and replaces the scene with its loading screen.
 */
#include "screens/SelectLevelScene.h"

#include <algorithm>
#include <vector>

#include "app/HardKeyLayer.h"
#include "app/PluginHelper.h"
#include "data/LevelModel.h"
#include "data/UserModel.h"
#include "engine/files/FileDelivery.h"
#include "engine/loop/Director.h"
#include "engine/text/Label.h"
#include "engine/base/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/FocusScope.h"
#include "gameplay/world/BackgroundLayer.h"
#include "gameplay/world/GestureLayer.h"
#include "screens/GameResourceManager.h"
#include "screens/LevelLoadingScene.h"
#include "screens/OptionScene.h"
#include "screens/StoreNoticePopUp.h"
#include "util/GameLog.h"
#include "util/UiKit.h"

namespace {
constexpr int LEVELS_PER_PAGE = 8;
// The last page shows 93 to 100. It is off the grid of eights that starts at 1: going on from 89
// asks for 97, which is cut to 93, and going back from 93 gives 85.
constexpr int LAST_PAGE_FIRST_LEVEL = 93;
constexpr float LEVEL_NUMBER_SIZE = 0.38f;  // of the tile's width
// Shared name of the page's tiles; updateLevels() and onPageKey() find them on the board by it.
const char* LEVEL_ELEMENTS = "level_elements";
/// The settings button's word: the panels' dark brown, 5:1 and more against the sky.
constexpr ve::Color3B SKY_CAPTION_COLOR{100, 50, 19};
}  // namespace

ve::Scene* SelectLevelScene::createScene() {
    logEnter("static ve::Scene* SelectLevelScene::createScene()");
    return uikit::sceneWith(create());
}

SelectLevelScene* SelectLevelScene::create() { return ve::createObject<SelectLevelScene>(); }

const std::vector<std::string>& SelectLevelScene::pictures() {
    static const std::vector<std::string> names = {
        "popup_bg_large_extra.png", "left_btn.png",      "right_btn.png", "setting_btn.png",
        "unlock_level_bg.png",      "lock_level_bg.png", "level_dot.png", "level_star.png"};
    return names;
}

// The scene is created inside the callback, not before, because its layout is computed from the
// sizes of the board and tile pictures.
void SelectLevelScene::showWhenReady() {
    ve::FileDelivery::getInstance().whenPresent(
        pictures(), [] { ve::Director::getInstance()->replaceScene(SelectLevelScene::createScene()); });
}

bool SelectLevelScene::init() {
    logEnter("bool SelectLevelScene::init()");
    if (!ve::Layer::init()) return false;
    ve::Size visible = ve::Director::getInstance()->getVisibleSize();
    visibleWidth_ = visible.width;
    visibleHeight_ = visible.height;
    loadLayer();
    // Opens with the highest open level in the last slot: with 20 open the page is 13 to 20. With
    // 5 open the request is -2, which becomes the page starting at 1.
    updateLevels(UserModel::getInstance()->getMaxOpenLv() - 7);
    // Every start passes this screen: the place to say that saved progress was lost or will be.
    showStoreNoticeOnce(this);
    return true;
}

void SelectLevelScene::loadLayer() {
    logEnter("void SelectLevelScene::loadLayer()");
    PluginHelper::hideAdmobBanner();
    // Swipes come back through onGestureSwipe(). Without a gesture layer the screen still works by
    // its arrows and keys.
    if (GestureLayer* gestures = GestureLayer::create()) {
        gestures->setDelegate(this);
        addChild(gestures);
    }
    BackgroundLayer::addStill(this);
    HardKeyLayer::addTo(this, this);
    addPageKeys();

    board_ = uikit::addPanel(this, "popup_bg_large_extra.png", ve::Vec2(0.5f, 0.5f),
                             ve::Vec2(0.5f * visibleWidth_, 0.5f * visibleHeight_));
    const float boardW = board_->getContentSize().width;
    uikit::addPanelTitle(board_, "LEVELS", 0.045f * boardW);

    // The arrows stand just outside the board, 0.05 of its width from the edge, and extend away
    // from it. A board 1000 wide centred at 960 spans 460 to 1460, so the left arrow ends at 410
    // and the right one begins at 1510.
    const float boardX = board_->getPositionX();
    ve::ui::Button* previous = uikit::makeButton("left_btn.png", ve::Vec2(1, 0.5f),
                                                 ve::Vec2(boardX - 0.55f * boardW, 0.5f * visibleHeight_), [this] {
                                                     ve::engineLog("left btn");
                                                     turnPage(-LEVELS_PER_PAGE);
                                                 });
    addChild(previous);
    uikit::addFocusName(previous, "PREVIOUS");
    ve::ui::Button* next = uikit::makeButton("right_btn.png", ve::Vec2(0, 0.5f),
                                             ve::Vec2(boardX + 0.55f * boardW, 0.5f * visibleHeight_), [this] {
                                                 ve::engineLog("right btn");
                                                 turnPage(LEVELS_PER_PAGE);
                                             });
    addChild(next);
    uikit::addFocusName(next, "NEXT");
    addSettingsButton();
}

void SelectLevelScene::addSettingsButton() {
    // The top-right corner, mirroring the other screens' back button: clear of the board and arrows.
    settingsButton_ = uikit::makeButton("setting_btn.png", ve::Vec2(1, 1),
                                        ve::Vec2(0.975f * visibleWidth_, 0.98f * visibleHeight_), [] {
                                            uikit::playButtonSound();
                                            ve::Director::getInstance()->pushScene(OptionScene::createScene());
                                        });
    addChild(settingsButton_);
    // Over the bright sky, not a panel: a dark word reads there where the white captions would not.
    if (ve::Label* caption = uikit::addButtonCaption(settingsButton_, "OPTIONS")) {
        caption->setTextColor(ve::Color4B(SKY_CAPTION_COLOR, 255));
        caption->disableOutline();
    }
    // Must exist before init() calls updateLevels(), which makes the first tile its preferred
    // focus. onPageKey() also compares the active scope with it to tell whether this screen has
    // the keys.
    focusScope_ = ve::ui::FocusScope::create();
    addChild(focusScope_);
}

void SelectLevelScene::addPageKeys() {
    auto* listener = ve::EventListenerKeyboard::create();
    // Propagation stops just for keys that onPageKey() used, so the others still reach the
    // listeners after this one.
    listener->onKeyPressed = [this](ve::KeyCode key, ve::Event* event) {
        if (onPageKey(key, event->getSource())) event->stopPropagation();
    };
    ve::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

bool SelectLevelScene::onPageKey(ve::KeyCode key, ve::InputSource source) {
    using K = ve::KeyCode;
    ve::ui::FocusNavigator& focus = ve::ui::FocusNavigator::getInstance();
    // A pop-up over the board (the exit question) has the keys to itself.
    if (focus.getActiveScope() && focus.getActiveScope() != focusScope_) return false;
    // Up and Down are passed on as Back Tab and Tab, so they follow the focus order and not the
    // geometry of the tiles; the navigator's answer decides whether the key counts as used.
    if (key == K::UP_ARROW || key == K::DPAD_UP) return focus.onKey(K::BACK_TAB, true, source);
    if (key == K::DOWN_ARROW || key == K::DPAD_DOWN) return focus.onKey(K::TAB, true, source);
    int by = 0;
    if (key == K::LEFT_ARROW || key == K::PAGE_UP || key == K::DPAD_LEFT) by = -LEVELS_PER_PAGE;
    if (key == K::RIGHT_ARROW || key == K::PAGE_DOWN || key == K::DPAD_RIGHT) by = LEVELS_PER_PAGE;
    if (by == 0) return false;
    // The focus stays on the same place of the new page.
    const std::vector<ve::Node*>& children = board_->getChildren();
    // The focused tile's slot has to be found before the page turns, because turning removes the
    // old tiles. With the focus on level 3 of page 1 the slot is 2; the next page starts at 9, so
    // the focus lands on level 11.
    std::vector<ve::Node*> before;
    for (ve::Node* child : children)
        if (child->getName() == LEVEL_ELEMENTS) before.push_back(child);
    // When the focus is on something other than a tile, or nowhere, find() gives the end and slot
    // equals the number of tiles.
    const auto slot = std::find(before.begin(), before.end(), focus.getFocused()) - before.begin();
    const bool wasOnLevel = slot < static_cast<long>(before.size());
    turnPage(by);
    // The page has turned, so the key is used up even though there is no tile focus to restore.
    if (!wasOnLevel) return true;
    long index = 0;
    for (ve::Node* child : board_->getChildren()) {
        // The name test comes first, so index counts tiles alone and the board's title does not
        // shift the slot.
        if (child->getName() != LEVEL_ELEMENTS || index++ != slot) continue;
        focus.focus(dynamic_cast<ve::ui::Widget*>(child));
        break;
    }
    return true;
}

// The value stored here may lie outside the valid range for a moment, such as -7 or 101;
// updateLevels() overwrites it with the normalised one.
void SelectLevelScene::turnPage(int by) {
    setCurrentFirstLv(getCurrentFirstLv() + by);
    updateLevels(getCurrentFirstLv());
}

int SelectLevelScene::normaliseFirstLevel(int level) {
    // 1 - 8 = -7 is exactly what going back from the first page asks for, so it wraps to the last
    // page.
    if (level == 1 - LEVELS_PER_PAGE) return LAST_PAGE_FIRST_LEVEL;
    // 93 + 8 = 101 is the step forward from the last page and wraps to the first. Other values
    // below 1 just stop at the first page: back from a page starting at 5 asks for -3 and shows 1.
    if (level <= 0 || level == 101) return 1;
    return std::min(level, LAST_PAGE_FIRST_LEVEL);
}

// Rebuilds the page from nothing, so it can be called at any time after loadLayer(). The old tiles
// share one name and are removed one by one until no child with it is left; a missed one would
// stay under the new page and upset the slot count in onPageKey().
bool SelectLevelScene::updateLevels(int level) {
    logEnter("bool SelectLevelScene::updateLevels(int)");
    const int maxOpen = UserModel::getInstance()->getMaxOpenLv();
    const int first = normaliseFirstLevel(level);
    setCurrentFirstLv(first);

    // Used for its size alone and not added to the scene. If the picture is missing, the layout
    // falls back on tiles of 150 by 150.
    ve::Sprite* measure = ve::Sprite::create("unlock_level_bg.png");
    const ve::Size button = measure ? measure->getContentSize() : ve::Size(150, 150);
    const float gap = 0.15f * button.width;
    const float rowStep = button.height + 0.6f * button.height;
    const float boardW = board_->getContentSize().width;
    // Centres four tiles and three gaps. On a board 1000 wide with tiles of 150 the gap is 22.5,
    // the row 667.5 and x0 166.25. Tiles are anchored at their top left, so x and y are that
    // corner.
    const float x0 = (boardW - 4 * button.width - 3 * gap) * 0.5f;
    float x = x0;
    float y = 0.75f * board_->getContentSize().height;

    while (ve::Node* old = board_->getChildByName(LEVEL_ELEMENTS)) board_->removeChild(old, true);
    for (int i = 0; i < LEVELS_PER_PAGE; ++i) {
        const int current = first + i;
        ve::ui::Button* tile = addLevelButton(current, current <= maxOpen, ve::Vec2(x, y));
        // The focus starts on the page's first level, not on the settings button above the board.
        if (i == 0 && focusScope_) focusScope_->setPreferred(tile);
        x += button.width + gap;
        // The fourth tile ends the upper row; the other four start again at x0, 1.6 tile heights
        // lower, which leaves room for the stars below each tile.
        if (i == 3) {
            y -= rowStep;
            x = x0;
        }
    }
    return true;
}

ve::ui::Button* SelectLevelScene::addLevelButton(int level, bool open, const ve::Vec2& position) {
    // The callback keeps level and open by value as they were when the page was built; a change of
    // the highest open level shows after the next updateLevels().
    ve::ui::Button* button = uikit::makeButton(open ? "unlock_level_bg.png" : "lock_level_bg.png", ve::Vec2(0, 1),
                                               position, [this, level, open] { onLevelButton(level, open); });
    button->setSwallowTouches(true);
    board_->addChild(button);
    button->setName(LEVEL_ELEMENTS);

    // The level number fills the tile's middle; the lock of a closed tile sits in its corner.
    const float numberSize = LEVEL_NUMBER_SIZE * button->getContentSize().width;
    button->setTitleFontName(uikit::TITLE_FONT);
    button->setTitleFontSize(numberSize);
    button->setTitleOutline(uikit::DARK_GREEN_OUTLINE, static_cast<int>(0.08f * numberSize));
    button->setTitleText(uikit::decimal(level));

    const float w = button->getContentSize().width;
    const float h = button->getContentSize().height;
    // The dots hang below the tile: the anchor is their top edge and y is negative in the tile's
    // own coordinates.
    ve::Sprite* middle = uikit::makeSprite("level_dot.png", ve::Vec2(0.5f, 1), ve::Vec2(0.5f * w, -0.15f * h));
    const float slotW = middle->getContentSize().width;
    // The outer dots are anchored at their inner edges, so the free space between dots is 1.75 -
    // 0.5 = 1.25 dot widths. On a tile 150 wide with dots of 20, the middle one spans 65 to 85 and
    // the left one 20 to 40.
    ve::Sprite* left = uikit::makeSprite("level_dot.png", ve::Vec2(1, 1),
                                         ve::Vec2(middle->getPositionX() - 1.75f * slotW, middle->getPositionY()));
    ve::Sprite* right = uikit::makeSprite("level_dot.png", ve::Vec2(0, 1),
                                          ve::Vec2(middle->getPositionX() + 1.75f * slotW, middle->getPositionY()));
    ve::Sprite* slots[3] = {left, middle, right};
    for (ve::Sprite* slot : slots) button->addChild(slot);

    // A closed tile shows empty dots whatever is stored for it. The loop below draws at most three
    // stars, from the left.
    const int stars = open ? UserModel::getInstance()->getStarForLevel(level) : 0;
    for (int k = 0; k < stars && k < 3; ++k) {
        // The dot's box is in the tile's coordinates, where the star is added too. Its centre is
        // needed because the outer dots' positions are their edges, not their middles.
        ve::Rect slot = slots[k]->getBoundingBox();
        button->addChild(
            uikit::makeSprite("level_star.png", ve::Vec2(0.5f, 0.5f), ve::Vec2(slot.getMidX(), slot.getMidY())));
    }
    return button;
}

void SelectLevelScene::onLevelButton(int level, bool open) {
    ve::engineLog("levelBtn");
    if (!open) {
        ve::engineLog("play to unlock this level!");
        return;
    }
    setSelectedLv(level);
    LevelModel* levels = LevelModel::getInstance();
    // The order matters: the level is chosen, then its info is loaded, and then the enemy types
    // are read for the loading screen.
    levels->setLevel(level);
    levels->loadLevelInfo();
    selectedEnemyTypes_ = levels->getLevelEnemyTypes();
    // Clears whatever delegate was registered before the scene changes, so the manager holds no
    // pointer to it during the switch.
    GameResourceManager::getInstance()->setDelegate(nullptr);
    ve::Director::getInstance()->replaceScene(LevelLoadingScene::createScene(selectedEnemyTypes_));
    PluginHelper::logFireBaseEvent("Select_Level_" + uikit::decimal(level));
    PluginHelper::logFireBaseEvent("Select_Level_From_Menu");
}

// A swipe names the side to go to, as the arrow buttons do: left goes back a page, right goes on.
// Other directions do nothing.
void SelectLevelScene::onGestureSwipe(GESTURE_DIRECTION direction) {
    if (direction == SWIPE_LEFT)
        turnPage(-LEVELS_PER_PAGE);
    else if (direction == SWIPE_RIGHT)
        turnPage(LEVELS_PER_PAGE);
}

// One press and a double press of the back key ask the same question; neither leaves the screen
// directly.
void SelectLevelScene::onFirstKeyClick() { PluginHelper::showConfirmDialog(); }
void SelectLevelScene::onDoubleKey() { PluginHelper::showConfirmDialog(); }
