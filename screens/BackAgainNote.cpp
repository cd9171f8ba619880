/*
 * Puts a short-lived note on a screen: a dark plate holding the words, which removes itself
 * through its own timed action. The plate's fixed node name is what lets a repeated call find and
 * replace it.
 */
#include "screens/BackAgainNote.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/scene/Layer.h"
#include "engine/text/Label.h"
#include "util/UiKit.h"

namespace {
constexpr float NOTE_SECONDS = 1.0f;  // the double-press window: 60 frames at 60 a second
constexpr float TEXT_SIZE = 0.022f;   // of the art's width
constexpr float PADDING = 0.6f;       // of the text size, around the words
constexpr float BOTTOM = 0.16f;       // of the screen's height, the plate's centre
constexpr int NOTE_Z = 100000;        // over everything on the screen
}  // namespace

void showBackAgainNote(ve::Node* screen) {
    if (!screen) return;
    // Removing with cleanup also ends the old plate's countdown, so the new note gets its full
    // second.
    if (ve::Node* old = screen->getChildByName(BACK_AGAIN_NOTE_NAME)) screen->removeChild(old, true);
    const float size = TEXT_SIZE * uikit::artWidth();
    ve::Label* words = uikit::makeLabel({BACK_AGAIN_TEXT, uikit::TITLE_FONT, size, ve::Color3B::WHITE,
                                         static_cast<int>(0.1f * size), ve::Vec2(0.5f, 0.5f), ve::Vec2::ZERO});
    if (!words) return;
    const ve::Size text = words->getContentSize();
    // The padding is full at each side but half above and below: a size of 20 makes the plate 24
    // wider and 12 taller than the words.
    const float pad = PADDING * size;
    ve::LayerColor* plate =
        ve::LayerColor::create(ve::Color4B(20, 30, 20, 200), text.width + 2 * pad, text.height + pad);
    plate->setName(BACK_AGAIN_NOTE_NAME);
    const ve::Size visible = uikit::visibleSize();
    // The position is the plate's lower left corner, hence the half sizes taken off.
    plate->setPosition(ve::Vec2(0.5f * (visible.width - plate->getContentSize().width),
                                BOTTOM * visible.height - 0.5f * plate->getContentSize().height));
    words->setPosition(ve::Vec2(0.5f * plate->getContentSize().width, 0.5f * plate->getContentSize().height));
    plate->addChild(words);
    screen->addChild(plate, NOTE_Z);
    plate->runAction(ve::Sequence::create({ve::DelayTime::create(NOTE_SECONDS), ve::RemoveSelf::create()}));
}
