/*
 * Shows one notice as a strip that removes itself. create makes the note and build lays out the
 * strip and its text, then starts a timed sequence of wait, fade and removal. Whoever holds the
 * note learns of its end through isNoticeDone.
 */
#include "screens/NoticeNote.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/loop/Director.h"
#include "engine/text/Label.h"
#include "util/UiKit.h"

namespace {
/// The strip's colour: the house's dark green, half see-through so the level shows through.
const ve::Color4B STRIP_COLOR(38, 87, 25, 190);
}  // namespace

NoticeNote* NoticeNote::create(const Notice& notice) {
    if (notice.title.empty()) return nullptr;
    auto* note = new NoticeNote();
    if (!note->build(notice)) {
        note->release();  // the one reference it was made with
        return nullptr;
    }
    note->autorelease();
    return note;
}

bool NoticeNote::build(const Notice& notice) {
    const ve::Size visible = ve::Director::getInstance()->getVisibleSize();
    const float height = 0.09f * visible.height;
    if (!initWithColor(STRIP_COLOR, 0.8f * visible.width, height)) return false;
    setPosition(ve::Vec2(0.1f * visible.width, 0.8f * visible.height));
    setCascadeOpacityEnabled(true);  // the text fades with its strip
    std::string text = notice.message;
    if (!notice.keptFile.empty()) text += " " + notice.keptFile;
    const float size = 0.4f * height;
    if (ve::Label* label =
            uikit::addLabel(this, {text, uikit::TITLE_FONT, size, ve::Color3B::WHITE, static_cast<int>(0.08f * size),
                                   ve::Vec2(0.5f, 0.5f), ve::Vec2(0.4f * visible.width, 0.5f * height)})) {
        // The strip is 0.8 of the screen wide, which leaves a margin of 0.02 on each side. On a
        // width of 1000 the room is 760, so a text 950 wide is scaled to 0.8.
        const float room = 0.76f * visible.width;
        if (label->getContentSize().width > room) label->setScale(room / label->getContentSize().width);
    }
    // done_ is set before removeFromParent, because the removal may drop the last reference to the
    // note. NoticeShower retains it and reads the flag on a later tick.
    runAction(ve::Sequence::create(
        {ve::DelayTime::create(SHOWN_SECONDS), ve::FadeOut::create(FADE_SECONDS), ve::CallFunc::create([this] {
             done_ = true;
             removeFromParent();
         })}));
    return true;
}
