/*
 * Builds the buttons, labels, plates, panels and coin box that screens are put together from, on
 * top of the engine's nodes. Text under buttons is sized as a share of the art's width and divided
 * by the button's scale on the screen, so a button must sit in its scaled parents before it gets a
 * caption or a focus name. Two small node classes refresh themselves each frame: one fits a plate
 * to its label, the other shows or hides a button's name. The make functions return unattached
 * nodes, while the add functions also attach them to a parent.
 */
#include "util/UiKit.h"

#include <algorithm>

#include "engine/loop/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/text/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/actions/ActionInterval.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusFrame.h"
#include "engine/ui/FocusNavigator.h"
#include "util/GameLog.h"
#include "util/RequiredPictures.h"

namespace uikit {

namespace {
constexpr const char* GAME_MUSIC = "A_Thousand_Swords.mp3";
// A caption's letters as a share of the art's width, its outline of the letters, and the gap
// between the button and the caption's top as a share of the letters.
constexpr float CAPTION_SIZE = 0.021f;
constexpr float CAPTION_OUTLINE = 0.12f;
constexpr float CAPTION_GAP = 0.1f;
}  // namespace

namespace {

// The plate: a dark green-black, 60 % opaque, padded by shares of the label's height.
constexpr ve::Color4B PLATE_COLOUR{12, 26, 10, 155};
constexpr float PLATE_PAD_X = 0.35f, PLATE_PAD_Y = 0.08f;

/// A plate sized to its label (its parent) every frame.
class LabelPlate : public ve::LayerColor {
public:
    static LabelPlate* create() { return ve::createObject<LabelPlate>(); }
    bool init() override {
        // Starts with no size, since the label to measure is known only once the plate has a
        // parent.
        if (!ve::LayerColor::initWithColor(PLATE_COLOUR, 0, 0)) return false;
        scheduleUpdate();
        return true;
    }
    // The label's text may change after the plate is made, so the fit is repeated each frame.
    void update(float) override { fit(); }
    void fit() {
        const ve::Node* label = getParent();
        if (!label) return;
        const ve::Size size = label->getContentSize();
        // Both pads come from the height, so long and short texts get the same margin. A 200 x 100
        // label gives pads of 35 and 8: a 270 x 116 plate at (-35, -8).
        const float padX = PLATE_PAD_X * size.height, padY = PLATE_PAD_Y * size.height;
        setContentSize(ve::Size(size.width + 2 * padX, size.height + 2 * padY));
        setPosition(ve::Vec2(-padX, -padY));
    }
};

/// A button's name, shown while the focus is on the button (its parent) or the pointer rests on it.
class FocusName : public ve::Node {
public:
    static FocusName* create() { return ve::createObject<FocusName>(); }
    bool init() override {
        if (!ve::Node::init()) return false;
        // Hidden until the first update has looked at the focus and the pointer.
        setVisible(false);
        scheduleUpdate();
        return true;
    }
    void update(float) override {
        const ve::ui::FocusNavigator& focus = ve::ui::FocusNavigator::getInstance();
        // The cast gives null without a parent or under a node that is no widget, and the name
        // then stays hidden.
        const auto* button = dynamic_cast<const ve::ui::Widget*>(getParent());
        setVisible(button && ((focus.isShown() && focus.getFocused() == button) || button->isPointerOver()));
    }
};

}  // namespace

void addFocusName(ve::ui::Button* button, const std::string& text) {
    if (!button) return;
    FocusName* name = FocusName::create();
    if (!name) return;
    // A unit square taken to world space has the button's full scale as its width. The floor of
    // 0.01 keeps the division below from blowing up on a button scaled to nothing.
    const float scale = std::max(0.01f, button->getNodeToWorldTransform().applyToRect(ve::Rect(0, 0, 1, 1)).size.width);
    // With an art width of 1600 the letters are to be 33.6 high on the screen; in a button shown
    // at scale 0.5 that takes a font size of 67.2.
    const float size = CAPTION_SIZE * artWidth() / scale;
    const ve::Size box = button->getContentSize();
    // Anchored at its top centre and placed at a negative y, the text hangs below the button's
    // bottom edge.
    ve::Label* label = addLabel(
        name, {text, TITLE_FONT, size, ve::Color3B::WHITE, std::max(2, static_cast<int>(CAPTION_OUTLINE * size)),
               ve::Vec2(0.5f, 1), ve::Vec2(0.5f * box.width, -CAPTION_GAP * size)});
    // Label and plate both sit under the name node, so its one visibility switch covers them.
    addLabelPlate(label);
    button->addChild(name, 1);
}

void addLabelPlate(ve::Label* label) {
    if (!label) return;
    LabelPlate* plate = LabelPlate::create();
    if (!plate) return;
    // The negative z order puts the plate behind the letters.
    label->addChild(plate, -1);
    // Fitted at once, so that the plate need not wait for its first update to get a size.
    plate->fit();
}

// Unlike the focus name, this caption is a direct child of the button, with no plate and nothing
// that hides it. The scale is read once, so a later rescaling of the button changes the caption's
// size on the screen.
ve::Label* addButtonCaption(ve::ui::Button* button, const std::string& text) {
    if (!button) return nullptr;
    // The button's scale on the screen, its parents' included (a panel may be shrunk to fit).
    const float scale = std::max(0.01f, button->getNodeToWorldTransform().applyToRect(ve::Rect(0, 0, 1, 1)).size.width);
    const float size = CAPTION_SIZE * artWidth() / scale;
    const ve::Size box = button->getContentSize();
    // The outline never drops below 2: a size of 10 would give 1.2, cut to 1, and is raised.
    return addLabel(button,
                    {text, TITLE_FONT, size, ve::Color3B::WHITE, std::max(2, static_cast<int>(CAPTION_OUTLINE * size)),
                     ve::Vec2(0.5f, 1), ve::Vec2(0.5f * box.width, -CAPTION_GAP * size)});
}

// The space to leave under a button: letters plus gap, 36.96 for an art width of 1600. No button
// scale appears here because the caption's size already cancels it out.
float buttonCaptionHeight() { return (1 + CAPTION_GAP) * CAPTION_SIZE * artWidth(); }

void onTouchEnded(ve::ui::Button* button, std::function<void()> onEnded) {
    if (!button) return;
    // The callback is moved into the listener, which outlives this call. An empty one is skipped,
    // since calling an empty std::function throws.
    button->addTouchEventListener([onEnded = std::move(onEnded)](ve::Ref*, ve::ui::TouchEventType type) {
        if (type == ve::ui::TouchEventType::ENDED && onEnded) onEnded();
    });
}

ve::ui::Button* makeButton(const std::string& image, const ve::Vec2& anchor, const ve::Vec2& position,
                           std::function<void()> onEnded) {
    // A screen whose buttons cannot be drawn cannot be played: their pictures are required.
    RequiredPictures::getInstance().mark(image);
    ve::ui::Button* button = ve::ui::Button::create(image);
    button->setAnchorPoint(anchor);
    button->setPosition(position);
    button->setTouchEnabled(true);
    button->setPressedActionEnabled(true);
    onTouchEnded(button, std::move(onEnded));
    return button;
}

ve::Label* makeLabel(const LabelDef& def) {
    ve::Label* label = ve::Label::createWithTTF(def.text, def.font, def.size);
    if (!label) return nullptr;
    label->setTextColor(ve::Color4B(def.color, 255));
    // The outline is dark green whatever the text colour; a width of 0 leaves it out.
    if (def.outline > 0) label->enableOutline(DARK_GREEN_OUTLINE, def.outline);
    label->setAnchorPoint(def.anchor);
    label->setPosition(def.position);
    return label;
}

ve::Label* addLabel(ve::Node* parent, const LabelDef& def, int z) {
    ve::Label* label = makeLabel(def);
    // Without a parent the label is still returned, for the caller to attach.
    if (label && parent) parent->addChild(label, z);
    return label;
}

// The buttons come back in the order of the entries, all at position zero and without a parent;
// the caller places and adds them.
std::vector<ve::ui::Button*> makeSoundedButtons(const std::vector<ButtonEntry>& entries, const ve::Vec2& anchor) {
    std::vector<ve::ui::Button*> buttons;
    buttons.reserve(entries.size());
    for (const ButtonEntry& entry : entries) {
        // The action is copied into the closure because the entries may be gone by the time of a
        // press. The sound comes first, so it plays even for an entry without an action.
        buttons.push_back(makeButton(entry.image, anchor, ve::Vec2::ZERO, [action = entry.action] {
            playButtonSound();
            if (action) action();
        }));
    }
    return buttons;
}

void playButtonSound() { ve::AudioPlayer::getInstance().playEffect(BUTTON_SOUND); }

void playGameMusic() { ve::AudioPlayer::getInstance().playBackgroundMusic(GAME_MUSIC, true); }

void installFocusLook() {
    ve::ui::FocusFrameDef look;
    look.outer = DARK_GREEN_OUTLINE;
    look.outerWidth = 3;
    look.inner = ve::Color4B(GOLD, 255);
    look.innerWidth = 5;
    ve::ui::FocusNavigator& focus = ve::ui::FocusNavigator::getInstance();
    focus.setHighlightMargin(8);
    // The look is captured by value: the maker is kept by the navigator and runs after this
    // function has returned.
    focus.setHighlightMaker([look]() -> ve::Node* {
        ve::ui::FocusFrame* frame = ve::ui::FocusFrame::create(look);
        if (!frame) return nullptr;
        // One pulse takes 0.9 seconds and ends at scale 1, so the repeats join without a jump.
        frame->runAction(ve::RepeatForever::create(
            ve::Sequence::create({ve::ScaleTo::create(0.45f, 1.06f), ve::ScaleTo::create(0.45f, 1.0f)})));
        return frame;
    });
}

ve::Node* findInRunningScene(const std::string& name) {
    ve::Scene* scene = ve::Director::getInstance()->getRunningScene();
    return scene ? scene->getChildByName(name) : nullptr;
}

std::string decimal(long long value) { return std::to_string(value); }

ve::Scene* sceneWith(ve::Node* layer) {
    ve::Scene* scene = ve::Scene::create();
    if (layer) scene->addChild(layer);
    return scene;
}

ve::Sprite* makeSprite(const std::string& file, const ve::Vec2& anchor, const ve::Vec2& position) {
    ve::Sprite* sprite = ve::Sprite::create(file);
    // A picture that cannot be loaded gives an empty sprite instead of null, which lets addPanel()
    // and addCoinBox() use the result unchecked.
    if (!sprite) sprite = ve::Sprite::create();
    sprite->setAnchorPoint(anchor);
    sprite->setPosition(position);
    return sprite;
}

void endApplication() {
    logEnter("void endApplication()");
    ve::Director::getInstance()->end();
}

ve::Size visibleSize() { return ve::Director::getInstance()->getVisibleSize(); }

float artWidth() {
    const ve::Size visible = visibleSize();
    // The width of the largest 16:9 area that fits: 2400 x 1080 gives 1920, limited by the height,
    // and 1024 x 768 gives 1024, limited by the width.
    return std::min(visible.width, visible.height * 16.0f / 9.0f);
}

ve::Sprite* addPanel(ve::Node* screen, const std::string& file, const ve::Vec2& anchor, const ve::Vec2& position) {
    ve::Sprite* panel = makeSprite(file, anchor, position);
    if (screen) screen->addChild(panel);
    return panel;
}

// The panel must not be null. The title hangs from 91.5 % of its height, centred, and the outline
// is cut to a whole number: size 50 gives 7.
ve::Label* addPanelTitle(ve::Node* panel, const std::string& text, float size) {
    const ve::Size panelSize = panel->getContentSize();
    return addLabel(panel, {text, TITLE_FONT, size, ve::Color3B::WHITE, static_cast<int>(0.15f * size),
                            ve::Vec2(0.5f, 1), ve::Vec2(0.5f * panelSize.width, 0.915f * panelSize.height)});
}

void addBackButton(ve::Node* screen, std::function<void()> onEnded) {
    const ve::Size visible = visibleSize();
    ve::ui::Button* back = makeButton("left_btn.png", ve::Vec2(0, 1),
                                      ve::Vec2(0.015f * visible.width, 0.98f * visible.height), std::move(onEnded));
    // Attached before it gets its name, because addFocusName() measures the button's scale through
    // its parents.
    screen->addChild(back);
    addFocusName(back, "BACK");
}

CoinBox addCoinBox(ve::Node* parent, const ve::Vec2& anchor, const ve::Vec2& position, int coins) {
    CoinBox coinBox;
    coinBox.box = addPanel(parent, "coin_bg.png", anchor, position);
    const ve::Size size = coinBox.box->getContentSize();
    // The count's size follows the box picture: a box 100 high gets a font size of 40. The label
    // may be null when it cannot be made; the box is still returned.
    coinBox.label =
        addLabel(coinBox.box, {decimal(coins), TITLE_FONT, housestyle::COIN_COUNT_SIZE * size.height,
                               ve::Color3B::WHITE, static_cast<int>(housestyle::COIN_COUNT_OUTLINE * size.height),
                               ve::Vec2(0.5f, 0.5f), ve::Vec2(0.6f * size.width, 0.5f * size.height)});
    if (coinBox.label) coinBox.label->setAlignment(ve::TextHAlignment::CENTER);
    return coinBox;
}

void swallowAllTouches(ve::Node* layer, std::function<void(const ve::Vec2&)> onEnded) {
    auto* listener = ve::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    // Claiming every touch is what lets the listener swallow it, so nothing beneath the layer
    // reacts, even when no callback was given.
    listener->onTouchBegan = [](ve::Touch*, ve::Event*) { return true; };
    if (onEnded) {
        listener->onTouchEnded = [onEnded](ve::Touch* touch, ve::Event*) { onEnded(touch->getLocation()); };
        // A cancelled touch counts as an ended one, so the callback also hears of touches that
        // were broken off.
        listener->onTouchCancelled = listener->onTouchEnded;
    }
    ve::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, layer);
}

}  // namespace uikit
