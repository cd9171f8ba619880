#include "data/ProfileWriter.h"
#include "engine/base/ResetRegistry.h"

#include "engine/store/KeyValueStore.h"

ProfileWriter& ProfileWriter::getInstance() {
    static ProfileWriter writer;
    // After the scenes, whose autosaves may still post, and after the store they write to.
    static const ve::ResetRegistration reset(
        "game: profile writer", ve::RESET_STATE, [] { writer.resetState(); },
        [] { return std::to_string(writer.lastPosted().size()); });
    return writer;
}

ProfileWriter::~ProfileWriter() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void ProfileWriter::post(const std::string& path, Values values) {
#ifdef __EMSCRIPTEN__
    // A browser page has no second thread; its store file lives in memory, so writing here is quick.
    {
        std::lock_guard<std::mutex> lock(mutex_);
        lastPosted_ = values;
    }
    write(Job{path, std::move(values)});
    return;
#endif
    {
        std::lock_guard<std::mutex> lock(mutex_);
        lastPosted_ = values;
        pending_ = Job{path, std::move(values)};
        if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
    }
    wake_.notify_all();
}

bool ProfileWriter::isBusy() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return pending_ || writing_;
}

ProfileWriter::Values ProfileWriter::lastPosted() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return lastPosted_;
}

void ProfileWriter::flush() {
    std::unique_lock<std::mutex> lock(mutex_);
    idle_.wait(lock, [this] { return !pending_ && !writing_; });
}

void ProfileWriter::resetState() {
    flush();
    // Idle now: the thread touches the connection only while writing_, and nothing is posted.
    std::lock_guard<std::mutex> lock(mutex_);
    store_.reset();
    storePath_.clear();
    lastPosted_.clear();
}

void ProfileWriter::run() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return stopping_ || pending_; });
        // What was posted before the end is still written.
        if (!pending_) break;
        Job job = std::move(*pending_);
        pending_.reset();
        writing_ = true;
        lock.unlock();
        write(job);
        lock.lock();
        writing_ = false;
        idle_.notify_all();
    }
    store_.reset();
}

void ProfileWriter::write(const Job& job) {
    // One connection kept per file, so a store that refuses writes says so once, not every second.
    if (!store_ || storePath_ != job.path) {
        store_ = std::make_unique<ve::KeyValueStore>();
        store_->open(job.path);
        storePath_ = job.path;
    }
    for (const auto& [key, value] : job.values) store_->setStringForKey(key, value);
}
