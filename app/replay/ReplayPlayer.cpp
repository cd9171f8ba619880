/*
 * Plays a loaded replay by standing in for the outside world: a hook before each tick hands over
 * the events that are due, and a replaced clock answers the game's date reads. The two walk the
 * same event list with places of their own, feed by tick and nextClock by the order of the reads.
 * Call load, then attach, then detach; the hook and the clock hold this object, so the destructor
 * detaches too.
 */
#include "app/replay/ReplayPlayer.h"

#include <ctime>
#include <fstream>
#include <sstream>

#include "data/DateUtils.h"
#include "engine/loop/Application.h"
#include "engine/loop/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/RenderView.h"

ReplayPlayer::~ReplayPlayer() { detach(); }

bool ReplayPlayer::load(const std::string& path, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "cannot read the replay file " + path;
        return false;
    }
    std::ostringstream text;
    text << file.rdbuf();
    std::string why;
    if (!parseReplayLog(text.str(), log_, why)) {
        error = path + ": " + why;
        return false;
    }
    // The answer to date reads when the file has no clock event; taken once, so that time then
    // stands still.
    lastClock_ = static_cast<long long>(std::time(nullptr));
    return true;
}

unsigned ReplayPlayer::getFrameCount() const {
    if (log_.frames) return *log_.frames;
    // An event at frame 59 needs tick 59 to run, which makes 60 ticks counted from 0.
    return log_.events.empty() ? 0 : log_.events.back().frame + 1;
}

void ReplayPlayer::attach(ve::Application& app) {
    app_ = &app;
    ve::Director::getInstance()->getEventDispatcher()->setLiveInputBlocked(true);
    app.setLiveFocusBlocked(true);
    NativeCallbacks::getInstance().setLiveAnswersBlocked(true);
    app.setBeforeTickHook([this](unsigned tick) { feed(tick); });
    DateUtils::setClock([this] { return nextClock(); });
}

void ReplayPlayer::feed(unsigned tick) {
    ve::Director* director = ve::Director::getInstance();
    ve::RenderView* view = director->getRenderView();
    // With events at 12, 12 and 15, tick 12 feeds the first two in file order and leaves next_ on
    // the third.
    for (; next_ < log_.events.size() && log_.events[next_].frame <= tick; ++next_) {
        const ReplayEvent& event = log_.events[next_];
        switch (event.kind) {
            // Admitted as live input is: nothing while in the background, no release without its press.
            case ReplayEvent::INPUT: director->getEventDispatcher()->queueReplayedInput(event.input); break;
            case ReplayEvent::FOCUS: app_->replayFocusChange(event.background); break;
            case ReplayEvent::SIZE:
                if (view)
                    view->resizeFrame(ve::Size(static_cast<float>(event.width), static_cast<float>(event.height)));
                break;
            case ReplayEvent::HOST: NativeCallbacks::getInstance().replayAnswer(event.answer); break;
            case ReplayEvent::CLOCK: break;  // answered when the game reads the clock
        }
    }
}

// The first read gets the first recorded time, whatever the tick. With 100 and 160 recorded, a
// third read gets 160 again.
std::time_t ReplayPlayer::nextClock() {
    while (nextClock_ < log_.events.size() && log_.events[nextClock_].kind != ReplayEvent::CLOCK) ++nextClock_;
    if (nextClock_ < log_.events.size()) lastClock_ = log_.events[nextClock_++].clock;
    return static_cast<std::time_t>(lastClock_);
}

void ReplayPlayer::detach() {
    // app_ is set only while attached, so a second call, or one without attach, leaves the hooks
    // alone.
    if (!app_) return;
    app_->setBeforeTickHook(nullptr);
    app_->setLiveFocusBlocked(false);
    if (ve::Director* director = ve::Director::getInstance())
        director->getEventDispatcher()->setLiveInputBlocked(false);
    NativeCallbacks::getInstance().setLiveAnswersBlocked(false);
    DateUtils::setClock(nullptr);
    app_ = nullptr;
}
