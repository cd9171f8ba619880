/*
 * Shows the bindings held by GameSettings as a table of plates and lets the player change one at a
 * time. Choosing a plate puts the page into a waiting state, kept in waitingAction_ and
 * waitingDevice_, with CONTROL_ACTION_NONE meaning idle. While it waits, the keyboard listener
 * hands each press to take, which cancels, refuses the code and waits on, or binds it. The page
 * keeps no copy of the bindings: after a change refresh writes the plates anew from the settings,
 * and say reports the outcome below the list.
 */
#include "screens/ControlsPage.h"

#include <algorithm>

#include "data/GameSettings.h"
#include "engine/input/EventListener.h"
#include "engine/loop/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/text/Label.h"
#include "engine/ui/ScrollView.h"
#include "screens/PlateButton.h"
#include "util/UiKit.h"

namespace {

/// Sizes and places as shares of the panel: the words, the plates (keys read as large as numbers
/// do elsewhere), the columns' centres and widths, the header, the list and the line below it.
constexpr float TEXT_SIZE = 0.03f;
constexpr float PLATE_TEXT_SIZE = 0.04f;
constexpr float LABEL_X = 0.04f;
constexpr float COLUMN_X[CONTROL_DEVICE_COUNT] = {0.45f, 0.76f};
// With the centres above, the key plates span 0.32 to 0.58 of the panel and the controller plates
// 0.60 to 0.92. That leaves 0.02 between the columns, so widening one means moving a centre.
constexpr float COLUMN_WIDTH[CONTROL_DEVICE_COUNT] = {0.26f, 0.32f};
constexpr float HEADER_Y = 0.765f;
constexpr float LIST_X = 0.04f, LIST_WIDTH = 0.92f;
constexpr float LIST_TOP = 0.72f, LIST_BOTTOM = 0.135f;
/// A row's height as a share of its plate's.
constexpr float ROW_STEP = 1.15f;
constexpr float BOTTOM_Y = 0.085f;
constexpr float RESET_X = 0.22f;

/// The line under the list while nothing is being chosen.
constexpr const char* IDLE_WORDS = "Choose a key or button to change it; the list scrolls";

// Both arrays are indexed by CONTROL_DEVICE, so their order must follow that enum, as must the
// column centres and widths.
const char* const COLUMN_TITLES[CONTROL_DEVICE_COUNT] = {"KEY", "CONTROLLER"};
const char* const ASK[CONTROL_DEVICE_COUNT] = {"Press a key", "Press a controller button"};

// Returned by reference, so bind and reset act on the settings' own object and not on a copy.
ControlBindings& bindings() { return GameSettings::getInstance()->bindings(); }

}  // namespace

std::string platedCodes(const ControlBindings& all, CONTROL_ACTION action, CONTROL_DEVICE device) {
    std::string text;
    for (ve::KeyCode code : all.codes(action, device)) text += (text.empty() ? "" : ", ") + inputName(code);
    return text.empty() ? "NONE" : text;
}

ControlsPage* ControlsPage::create(const ve::Size& panel) { return ve::createObject<ControlsPage>(panel); }

bool ControlsPage::init(const ve::Size& panel) {
    if (!ve::Node::init()) return false;
    // The plates are made with empty text, which the refresh below fills in.
    addRows(panel);
    listenForCodes();
    refresh();
    return true;
}

void ControlsPage::addRows(const ve::Size& panel) {
    const float text = TEXT_SIZE * panel.width;
    const float plateText = PLATE_TEXT_SIZE * panel.width;
    auto at = [&](float x, float y) { return ve::Vec2(x * panel.width, y * panel.height); };
    for (int d = 0; d < CONTROL_DEVICE_COUNT; ++d)
        uikit::addLabel(this, {COLUMN_TITLES[d], uikit::TITLE_FONT, text, ve::Color3B::WHITE,
                               static_cast<int>(0.15f * text), ve::Vec2(0.5f, 0.5f), at(COLUMN_X[d], HEADER_Y)});
    reset_ = PlateButton::create(
        {"RESET TO DEFAULTS", text, 0, ve::Vec2(0.5f, 0.5f), at(RESET_X, HEADER_Y), [this] { resetToDefaults(); }});
    addChild(reset_);

    // The rows scroll: the wheel, a drag or the focus brings the others into view.
    auto* list = ve::ui::ScrollView::create();
    const ve::Size view(LIST_WIDTH * panel.width, (LIST_TOP - LIST_BOTTOM) * panel.height);
    const float step = ROW_STEP * PlateButton::heightFor(plateText);
    // Never less than the view, because rows are placed down from the top of this height. If a
    // step were 46 and the view 600, 20 rows would make it 920, with centres from 897 down to 23.
    // Five rows would need just 230, so 600 is kept and the first centre sits at 577, still at the
    // top of the view.
    const float inner = std::max(view.height, step * static_cast<float>(CONTROL_ACTION_COUNT));
    list->setContentSize(view);
    list->setInnerContainerSize(ve::Size(view.width, inner));
    list->setBounceEnabled(true);
    list->setScrollBarAutoHideEnabled(true);
    list->setAnchorPoint(ve::Vec2(0, 1));
    list->setPosition(at(LIST_X, LIST_TOP));
    addChild(list);
    // Columns are given as shares of the panel, but the list's children count from the list's left
    // edge, so that edge is taken off. On a panel 1000 wide the key column's 450 becomes 410
    // inside a list starting at 40, which puts the plates right under their header.
    auto inList = [&](float x, float y) { return ve::Vec2(x * panel.width - LIST_X * panel.width, y); };
    for (int a = 0; a < CONTROL_ACTION_COUNT; ++a) {
        const auto action = static_cast<CONTROL_ACTION>(a);
        const float y = inner - step * (static_cast<float>(a) + 0.5f);
        uikit::addLabel(list, {ControlBindings::actionLabel(action), "fonts/arial_black.ttf", text, ve::Color3B::WHITE,
                               static_cast<int>(0.12f * text), ve::Vec2(0, 0.5f), inList(2 * LABEL_X, y)});
        for (int d = 0; d < CONTROL_DEVICE_COUNT; ++d) {
            const auto device = static_cast<CONTROL_DEVICE>(d);
            PlateButton* plate =
                PlateButton::create({"", plateText, COLUMN_WIDTH[d] * panel.width, ve::Vec2(0.5f, 0.5f),
                                     inList(COLUMN_X[d], y), [this, action, device] { choose(action, device); }});
            list->addChild(plate);
            // The list holds the plate as its child; this table just points to it, so refresh and
            // getPlate can find it by action and device.
            plates_[a][d] = plate;
        }
    }
    list->jumpToPercentVertical(0);
    message_ = uikit::addLabel(this, {IDLE_WORDS, uikit::TITLE_FONT, text, ve::Color3B::WHITE,
                                      static_cast<int>(0.15f * text), ve::Vec2(0.5f, 0.5f), at(0.5f, BOTTOM_Y)});
}

void ControlsPage::listenForCodes() {
    auto* listener = ve::EventListenerKeyboard::create();
    // In front of the screen's back key and the menu focus: while waiting, every key is the page's.
    listener->onKeyPressed = [this](ve::KeyCode code, ve::Event* event) {
        // Presses go on to the other listeners when the page is idle, since take then returns
        // false.
        if (take(code)) event->stopPropagation();
    };
    // Stops releases during a wait, and also the one release that follows the press which ended
    // it. Escape shows why: its press cancels the wait, so its release arrives when the page is
    // already idle and would otherwise reach the back key. swallowRelease_ is cleared at that
    // point, so the next Escape works as usual.
    listener->onKeyReleased = [this](ve::KeyCode code, ve::Event* event) {
        if (code != swallowRelease_ && !isWaiting()) return;
        if (code == swallowRelease_) swallowRelease_ = ve::KeyCode::NONE;
        event->stopPropagation();
    };
    ve::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

// An earlier wait is ended first, while the waiting fields still name its plate; otherwise that
// plate would stay marked and keep its "...". The prompt is written last because stopWaiting puts
// the idle words there.
void ControlsPage::choose(CONTROL_ACTION action, CONTROL_DEVICE device) {
    stopWaiting();
    waitingAction_ = action;
    waitingDevice_ = device;
    if (PlateButton* plate = getPlate(action, device)) {
        plate->setIsChosen(true);
        plate->setText("...");
    }
    say(std::string(ASK[device]) + " for " + ControlBindings::actionLabel(action) + " (Esc cancels)");
}

// The order matters: the plate is looked up before waitingAction_ is cleared, and refresh runs
// after, since it skips the waiting plate and would leave "..." on it. When nothing is waiting
// getPlate returns null, so a call is harmless. Callers with a message of their own must say it
// afterwards.
void ControlsPage::stopWaiting() {
    if (PlateButton* plate = getPlate(waitingAction_, waitingDevice_)) plate->setIsChosen(false);
    waitingAction_ = CONTROL_ACTION_NONE;
    refresh();
    say(IDLE_WORDS);
}

bool ControlsPage::take(ve::KeyCode code) {
    if (!isWaiting()) return false;
    // Noted for every press the page takes, refused ones included, so that its release can be
    // matched later.
    swallowRelease_ = code;
    // BACK cancels on either column. GAMEPAD_B cancels just while a key is awaited; on the
    // controller column it goes on to the checks below like any other button.
    const bool cancel =
        code == ve::KeyCode::BACK || (waitingDevice_ == CONTROL_DEVICE_KEYBOARD && code == ve::KeyCode::GAMEPAD_B);
    if (cancel) {
        stopWaiting();
        return true;
    }
    if (ControlBindings::deviceOf(code) != waitingDevice_) return true;  // still waiting for the other kind
    // A refused code does not end the wait, so the player can try another straight away.
    if (!ControlBindings::isBindable(code)) {
        say(inputName(code).empty() ? "That key cannot be used" : inputName(code) + " cannot be used");
        return true;
    }
    // Copied because stopWaiting clears waitingAction_, and bind and the message still need it.
    const CONTROL_ACTION action = waitingAction_;
    const CONTROL_DEVICE device = waitingDevice_;
    stopWaiting();
    const BindResult result = bindings().bind(action, code);
    // The whole table is drawn again: stopWaiting refreshed it with the old bindings, and a swap
    // changes a second row as well.
    refresh();
    if (result.swappedWith != CONTROL_ACTION_NONE) {
        say(std::string(ControlBindings::actionLabel(action)) + ": " + inputName(code) +
            ". Swapped: " + ControlBindings::actionLabel(result.swappedWith) + " now has " +
            platedCodes(bindings(), result.swappedWith, device));
    } else {
        say(std::string(ControlBindings::actionLabel(action)) + ": " + inputName(code));
    }
    return true;
}

void ControlsPage::resetToDefaults() {
    // Ending the wait first matters here too, as refresh would pass over a plate that is still
    // waiting and leave it without its default.
    stopWaiting();
    bindings().reset();
    refresh();
    say("Every key and button is back to its default");
}

void ControlsPage::refresh() {
    for (int a = 0; a < CONTROL_ACTION_COUNT; ++a)
        for (int d = 0; d < CONTROL_DEVICE_COUNT; ++d) {
            // Keeps the "..." on the plate being chosen. The idle value CONTROL_ACTION_NONE must
            // not equal any row's index, or a plate would be skipped when nothing is waiting.
            if (a == waitingAction_ && d == waitingDevice_) continue;
            if (PlateButton* plate = plates_[a][d])
                plate->setText(platedCodes(bindings(), static_cast<CONTROL_ACTION>(a), static_cast<CONTROL_DEVICE>(d)));
        }
}

void ControlsPage::say(const std::string& text) {
    if (message_) message_->setString(text);
}

// The range check guards the array and gives stopWaiting its null for CONTROL_ACTION_NONE.
PlateButton* ControlsPage::getPlate(CONTROL_ACTION action, CONTROL_DEVICE device) const {
    if (action <= CONTROL_ACTION_NONE || action >= CONTROL_ACTION_COUNT || device < 0 || device >= CONTROL_DEVICE_COUNT)
        return nullptr;
    return plates_[action][device];
}

std::string ControlsPage::getMessage() const { return message_ ? message_->getString() : ""; }
