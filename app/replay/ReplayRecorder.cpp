/*
 * Records a run by watching input, focus, host answers, the window's size and the clock. A change
 * or a read becomes an event, write stamps it with the current tick, and emit sends the line to
 * the file, if there is one, and to the line observer. The order is open or start, then attach,
 * which does nothing before them, then finish, which writes the end line and takes the observers
 * off.
 */
#include "app/replay/ReplayRecorder.h"

#include <cerrno>
#include <cstring>
#include <ctime>

#include "data/DateUtils.h"
#include "engine/loop/Application.h"
#include "engine/loop/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/RenderView.h"

// The observers hold this object, so they must come off before it goes. The end line may still
// reach the line observer from here.
ReplayRecorder::~ReplayRecorder() { finish(); }

bool ReplayRecorder::open(const std::string& path, const ReplayLog& header, std::string& error) {
    file_ = std::fopen(path.c_str(), "w");
    if (!file_) {
        error = "cannot write the replay file " + path + ": " + std::strerror(errno);
        return false;
    }
    start(header);
    return true;
}

void ReplayRecorder::start(const ReplayLog& header) {
    recording_ = true;
    emit("# Velmora replay: every outside event of a run, one a line (see README)\n" + formatReplayHeader(header));
    // The size to compare with from now on: with 1280x720 in the header, a window of that size
    // writes no size event.
    size_ = ve::Size(static_cast<float>(header.width), static_cast<float>(header.height));
}

void ReplayRecorder::emit(const std::string& text) {
    if (file_) {
        std::fputs(text.c_str(), file_);
        std::fflush(file_);
    }
    if (lineObserver_) lineObserver_(text);
}

void ReplayRecorder::attach(ve::Application& app) {
    if (!recording_) return;
    app_ = &app;
    ve::Director* director = ve::Director::getInstance();
    director->getEventDispatcher()->setInputObserver([this](const ve::InputEvent& input) {
        ReplayEvent event;
        event.kind = ReplayEvent::INPUT;
        event.input = input;
        write(event);
    });
    app.setFocusObserver([this](bool background) {
        ReplayEvent event;
        event.kind = ReplayEvent::FOCUS;
        event.background = background;
        write(event);
    });
    app.setBeforeTickHook([this](unsigned) {
        ve::RenderView* view = ve::Director::getInstance()->getRenderView();
        if (!view || view->getFrameSize() == size_) return;
        // Keeps the view's exact size, not the whole points written below, so that a fractional
        // size is not taken for a change at each tick.
        size_ = view->getFrameSize();
        ReplayEvent event;
        event.kind = ReplayEvent::SIZE;
        event.width = static_cast<int>(size_.width);
        event.height = static_cast<int>(size_.height);
        write(event);
    });
    NativeCallbacks::getInstance().setAnswerObserver([this](const HostAnswer& answer) {
        ReplayEvent event;
        event.kind = ReplayEvent::HOST;
        event.answer = answer;
        write(event);
    });
    DateUtils::setClock([this] {
        ReplayEvent event;
        event.kind = ReplayEvent::CLOCK;
        // Read once, then both written and returned, so the replay answers with the very value the
        // game got.
        event.clock = static_cast<long long>(std::time(nullptr));
        write(event);
        return static_cast<std::time_t>(event.clock);
    });
}

void ReplayRecorder::write(ReplayEvent event) {
    if (!recording_) return;
    event.frame = currentTick();
    emit(formatReplayEvent(event));
}

unsigned ReplayRecorder::currentTick() const { return app_ ? app_->getTicks() : 0; }

void ReplayRecorder::finish() {
    // A second call does nothing, so finish followed by the destructor writes one end line. That
    // line goes out before the file is closed.
    if (!recording_) return;
    emit(formatReplayEnd(currentTick()));
    recording_ = false;
    if (file_) std::fclose(file_);
    file_ = nullptr;
    if (app_) {
        app_->setFocusObserver(nullptr);
        app_->setBeforeTickHook(nullptr);
    }
    if (ve::Director* director = ve::Director::getInstance()) director->getEventDispatcher()->setInputObserver(nullptr);
    NativeCallbacks::getInstance().setAnswerObserver(nullptr);
    DateUtils::setClock(nullptr);
}
