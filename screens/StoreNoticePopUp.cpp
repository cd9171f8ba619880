/*
 * Puts the state of the saved-game store into words and shows a notice as a pop-up that takes the
 * touches of the screen behind it. The two "For" functions only choose text, while
 * showStoreNoticeOnce goes through the shared NoticeShower, which gathers the store's notices and
 * puts one on the screen. A pop-up works from its own copy of the notice, stored before init() so
 * that it is there when the panel is built. Pressing OK sets answered_, which is what
 * isNoticeDone() reports, and closes the pop-up; the optional second button runs the notice's
 * action and leaves it open.
 */
#include "screens/StoreNoticePopUp.h"

#include <algorithm>

#include "engine/store/KeyValueStore.h"
#include "screens/NoticeShower.h"
#include "engine/text/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "util/UiKit.h"

using uikit::DARK_GREEN;

namespace {}  // namespace

StoreNotice storeNoticeFor(const ve::StoreStatus& status) {
    switch (status.state) {
        // The one state with a third field: the path of the set-aside save, which loadLayer()
        // prints on its own line below the message.
        case ve::StoreState::RECOVERED:
            return {
                "SAVED GAME",
                "Your saved progress could not be read, so a new game was started. A copy of the old save is kept in",
                status.setAsidePath};
        case ve::StoreState::READ_ONLY:
            return {"SAVED GAME", "The saved game can only be read: your progress in this session will not be saved.",
                    ""};
        case ve::StoreState::MEMORY_ONLY:
            return {"SAVED GAME",
                    "The saved game could not be opened: your progress in this session will not be saved.", ""};
        // Leaves the switch for the empty notice, whose empty title makes create() return null, so
        // a healthy store shows nothing.
        case ve::StoreState::FINE: break;
    }
    return {};
}

// The reason counts only while writes fail. If it is empty, the message still ends in a cause:
// "Your progress cannot be saved: the disk cannot be written".
Notice storeWriteNoticeFor(bool failing, const std::string& reason) {
    if (failing)
        return {"SAVED GAME",
                "Your progress cannot be saved: " + (reason.empty() ? "the disk cannot be written" : reason), ""};
    return {"SAVED GAME", "Your progress is saved again.", ""};
}

StoreNoticePopUp* StoreNoticePopUp::create(const Notice& notice) {
    if (notice.title.empty()) return nullptr;
    auto* popUp = new StoreNoticePopUp();
    popUp->notice_ = notice;
    if (!popUp->init()) {
        popUp->release();  // the one reference it was made with
        return nullptr;
    }
    popUp->autorelease();
    return popUp;
}

void StoreNoticePopUp::loadLayer() {
    addChild(ve::LayerColor::create(ve::Color4B(0, 0, 0, 85)));
    uikit::swallowAllTouches(this);
    ve::Sprite* panel = uikit::addPanel(this, "popup_bg.png", ve::Vec2(0.5f, 0.5f),
                                        ve::Vec2(0.5f * visibleWidth_, 0.5f * visibleHeight_));
    // Positions and font sizes are fractions of the panel's size, so the layout scales with its
    // picture. Heights count from the bottom: title at 0.915, message at 0.74, kept file at 0.38,
    // buttons at 0.125.
    const float bw = panel->getContentSize().width;
    const float bh = panel->getContentSize().height;
    uikit::addLabel(panel, {notice_.title, uikit::TITLE_FONT, 0.04f * bw, DARK_GREEN, 0, ve::Vec2(0.5f, 1),
                            ve::Vec2(0.5f * bw, 0.915f * bh)});
    // Made without a parent first, so the wrapping width and the centring are set before the label
    // joins the panel.
    if (ve::Label* message = uikit::makeLabel({notice_.message, uikit::BANNER_FONT, 0.045f * bw, DARK_GREEN, 0,
                                               ve::Vec2(0.5f, 1), ve::Vec2(0.5f * bw, 0.74f * bh)})) {
        message->setMaxLineWidth(0.8f * bw);
        message->setAlignment(ve::TextHAlignment::CENTER);
        panel->addChild(message);
    }
    if (!notice_.keptFile.empty()) addFittedLabel(panel, notice_.keptFile, uikit::TEXT_FONT, 0.03f * bw, 0.38f * bh);

    // With a second button the two share the bottom row, OK on the left.
    const bool twoButtons = !notice_.actionTitle.empty() && notice_.action;
    panel->addChild(makeBarButton("OK", (twoButtons ? 0.3f : 0.5f) * bw, 0.125f * bh, [this] { onOk(); }));
    if (twoButtons) panel->addChild(makeBarButton(notice_.actionTitle, 0.7f * bw, 0.125f * bh, [this] { onAction(); }));
    appear();
}

ve::ui::Button* StoreNoticePopUp::makeBarButton(const std::string& title, float x, float y,
                                                std::function<void()> onPress) {
    ve::ui::Button* button =
        uikit::makeButton("button_bar_yes.png", ve::Vec2(0.5f, 0), ve::Vec2(x, y), std::move(onPress));
    button->setTitleFontName(uikit::TITLE_FONT);
    button->setTitleColor(ve::Color3B::WHITE);
    button->setTitleText(title);
    // A long title gets smaller rather than spilling over the button's edges.
    const float height = button->getContentSize().height;
    const float width = button->getContentSize().width;
    const float perLetter = 0.62f;  // a title letter's width for its size, about
    // Takes the smaller of two sizes. On a button 300 wide and 80 high, "OK" has room for 240 /
    // (0.62 * 2) = 193, so the height's limit of 24 wins; a title of 20 letters gets 240 / 12.4 =
    // 19. Counting at least one letter avoids dividing by zero on an empty title.
    const float room = 0.8f * width / (perLetter * static_cast<float>(std::max<size_t>(title.size(), 1)));
    button->setTitleFontSize(std::min(0.3f * height, room));
    return button;
}

void StoreNoticePopUp::onAction() {
    uikit::playButtonSound();
    if (notice_.action) notice_.action();
}

void StoreNoticePopUp::addFittedLabel(ve::Node* panel, const std::string& text, const char* font, float size, float y) {
    const float width = panel->getContentSize().width;
    ve::Label* label =
        uikit::addLabel(panel, {text, font, size, DARK_GREEN, 0, ve::Vec2(0.5f, 0.5f), ve::Vec2(0.5f * width, y)});
    const float room = 0.85f * width;
    // Only ever shrinks: on a panel 400 wide the room is 340, so a path 500 wide is scaled by 0.68
    // and a short one keeps its size.
    if (label && label->getContentSize().width > room) label->setScale(room / label->getContentSize().width);
}

void StoreNoticePopUp::onOk() {
    // A second press while the pop-up is going away must not play the sound or start disappear()
    // again.
    if (answered_) return;
    answered_ = true;
    uikit::playButtonSound();
    disappear();
}

void showStoreNoticeOnce(ve::Node* screen) {
    if (!screen) return;
    NoticeShower& shower = NoticeShower::getInstance();
    // Collected first, so that a notice the store has just raised is already queued when showOn()
    // looks for one.
    shower.collectStoreNotices();
    shower.showOn(screen);
}
