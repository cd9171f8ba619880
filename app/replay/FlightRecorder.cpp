#include "app/replay/FlightRecorder.h"

#include <sys/stat.h>

#include <atomic>
#include <ctime>

#include "app/replay/ReplayRecorder.h"
#include "engine/base/CrashSignals.h"
#include "engine/base/Log.h"
#include "engine/loop/Director.h"
#include "engine/loop/MachineInfo.h"
#include "engine/render/Renderer.h"
#include "util/ReportFolders.h"

namespace {

/// The recorder whose report a crash writes (one at a time).
std::atomic<FlightRecorder*> flying{nullptr};
std::atomic<const ReportWriter*> crashWriter{nullptr};

std::string timeStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    char text[32] = "00000000-000000";
    if (localtime_r(&now, &local)) std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

/// "run-STAMP.replay", with "-2" and so on before ".replay" when taken.
std::string freshRunPath(const std::string& folder) {
    const std::string stem = folder + "/run-" + timeStamp();
    std::string path = stem + ".replay";
    struct stat info {};
    for (int n = 2; stat(path.c_str(), &info) == 0 && n < 100; ++n) path = stem + "-" + std::to_string(n) + ".replay";
    return path;
}

}  // namespace

FlightRecorder::FlightRecorder() : ticker_([this](float) { tick(); }) {}

FlightRecorder::~FlightRecorder() { stop(); }

void FlightRecorder::start(ReplayRecorder& recorder, const std::string& dataFolder) {
    dataFolder_ = dataFolder;
    const std::string folder = dataFolder + REPLAY_FOLDER;
    ::mkdir(folder.c_str(), 0755);
    // Room for this run: the older ones leave one place and its share of the bytes.
    reports::removeOldest(folder, "run-", KEPT_RUNS - 1, (KEPT_RUNS - 1) * RUN_BYTES);
    path_ = freshRunPath(folder);
    file_ = std::fopen(path_.c_str(), "w");
    if (!file_) ve::engineLog("FlightRecorder: cannot write %s; the run is kept in memory only", path_.c_str());
    recorder_ = &recorder;
    recorder.setLineObserver([this](const std::string& text) { keep(text); });
    // Older reports beyond the limit go; those of this run are written on its crash.
    reports::removeOldest(dataFolder, reports::CRASH_PREFIX, reports::KEPT_REPORTS, UINTMAX_MAX);
    reports::removeOldest(dataFolder, reports::BUG_PREFIX, reports::KEPT_REPORTS, UINTMAX_MAX);
    writer_ = std::make_unique<ReportWriter>(dataFolder, &journal_, &frame_);
    writer_->setMachine(ve::describeMachine());
    flying = this;
    crashWriter = writer_.get();
    ve::installCrashHandlers(onCrash);
}

void FlightRecorder::keep(const std::string& text) {
    if (!journal_.append(text)) {
        if (file_) ve::engineLog("FlightRecorder: the run's replay reached %zu bytes; the rest is not kept", RUN_BYTES);
        if (file_) std::fclose(file_);
        file_ = nullptr;
        return;
    }
    if (!file_) return;
    std::fputs(text.c_str(), file_);
    std::fflush(file_);
}

void FlightRecorder::attach() {
    if (writer_) ticker_.attach();
}

void FlightRecorder::updateClock() {
    // A crash in the step running now ends the replay before that step's tick.
    writer_->setClock(recorder_ ? recorder_->currentTick() : 0, ve::Director::getInstance()->getTotalFrames());
}

void FlightRecorder::tick() {
    updateClock();
    ve::Director* director = ve::Director::getInstance();
    ve::Renderer* renderer = director->getRenderer();
    if (renderer != observed_) {
        if (renderer) renderer->setFrameObserver([this](ve::Renderer& drawn) { observe(drawn); });
        observed_ = renderer;
    }
    // Once a second the frame after this step is drawn and kept.
    if ((director->getTotalFrames() + 1) % PICTURE_INTERVAL != 0 || !renderer) return;
    pictureWanted_ = true;
    // Drawn as a replay's screenshot of this frame will be, whatever was drawn before.
    renderer->setPictureDraws(true);
    director->requestDraw();
}

void FlightRecorder::observe(ve::Renderer& renderer) {
    if (!pictureWanted_) return;
    pictureWanted_ = false;
    keepPicture(renderer);
}

void FlightRecorder::keepPicture(ve::Renderer& renderer) {
    renderer.setPictureDraws(false);
    // Drawn after every step of its frame: the state after the steps run so far.
    frame_.keep(renderer, ve::Director::getInstance()->getTotalFrames());
    writer_->setMachine(ve::describeMachine());
}

std::string FlightRecorder::saveBugReport() {
    if (!writer_) return "";
    ve::Director* director = ve::Director::getInstance();
    // The game as it stands now, between steps: its replay ends here and its picture is drawn now.
    updateClock();
    if (ve::Renderer* renderer = director->getRenderer()) {
        renderer->setFrameObserver([this](ve::Renderer& drawn) { keepPicture(drawn); });
        renderer->setPictureDraws(true);
        director->drawRunningScene();
        renderer->setFrameObserver([this](ve::Renderer& drawn) { observe(drawn); });
        observed_ = renderer;
    }
    char folder[4096];
    if (!writer_->write(reports::BUG_PREFIX, 0, folder, sizeof folder)) return "";
    return folder;
}

void FlightRecorder::stop() {
    if (flying == this) {
        ve::installCrashHandlers(nullptr);
        crashWriter = nullptr;
        flying = nullptr;
    }
    ticker_.detach();
    if (recorder_) recorder_->setLineObserver(nullptr);
    recorder_ = nullptr;
    if (observed_ && ve::Director::getInstanceIfExists() && ve::Director::getInstance()->getRenderer() == observed_) {
        observed_->setFrameObserver(nullptr);
    }
    observed_ = nullptr;
    if (file_) std::fclose(file_);
    file_ = nullptr;
}

void FlightRecorder::onCrash(int signal) {
    if (const ReportWriter* writer = crashWriter.load()) writer->write(reports::CRASH_PREFIX, signal, nullptr, 0);
}
