#pragma once
// A notice in a level: a strip of text near the top that stays a few seconds and fades, without
// taking a touch, so play goes on under it.
#include "engine/scene/Layer.h"
#include "screens/NoticeView.h"
#include "util/NoticeQueue.h"

/// The note (see above). Its message, with the kept file when there is one, on one strip.
class NoticeNote : public ve::LayerColor, public NoticeView {
public:
    /// How long the note stays before it fades, and how long the fade takes.
    static constexpr float SHOWN_SECONDS = 4.0f;
    static constexpr float FADE_SECONDS = 0.5f;

    /// A note for the visible size; null when the notice is empty.
    static NoticeNote* create(const Notice& notice);
    bool isNoticeDone() const override { return done_; }

private:
    bool build(const Notice& notice);
    bool done_ = false;
};
