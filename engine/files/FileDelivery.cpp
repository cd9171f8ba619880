/*
 * Keeps the set of asset names still to come and holds callbacks back until the names they need
 * have arrived. setFetcher fills the set, whenPresent hands the missing names to the fetcher, and
 * the fetcher's done callback takes them out, clears the file lookup's cache and only then runs
 * the waiting callback. Without a fetcher nothing is held back.
 */
#include "engine/files/FileDelivery.h"

#include "engine/base/ResetRegistry.h"
#include "engine/files/FileUtils.h"

namespace ve {
namespace {

// Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole name is kept.
std::string bareName(const std::string& path) { return path.substr(path.rfind('/') + 1); }

}  // namespace

FileDelivery& FileDelivery::getInstance() {
    static FileDelivery delivery;
    static const ResetRegistration reset(
        "engine: file delivery", RESET_SERVICES, [] { delivery.reset(); },
        [] {
            return std::string(delivery.fetcher_ ? "fetcher" : "none") + ", " + std::to_string(delivery.coming_.size());
        });
    return delivery;
}

void FileDelivery::setFetcher(Fetcher fetcher, const std::vector<std::string>& comingPaths) {
    fetcher_ = std::move(fetcher);
    coming_.clear();
    for (const std::string& path : comingPaths) {
        coming_.insert(path);
        // isComing compares whole strings, so both forms go in: "image/ninja/Run_001.png" also
        // adds "Run_001.png".
        coming_.insert(bareName(path));
    }
}

bool FileDelivery::isComing(const std::string& name) const { return coming_.count(name) != 0; }

std::vector<std::string> FileDelivery::present(const std::vector<std::string>& names) const {
    std::vector<std::string> here;
    for (const std::string& name : names)
        if (!isComing(name)) here.push_back(name);
    return here;
}

void FileDelivery::whenPresent(const std::vector<std::string>& names, std::function<void()> ready) {
    std::vector<std::string> missing;
    for (const std::string& name : names)
        if (isComing(name)) missing.push_back(name);
    if (missing.empty() || !fetcher_) {
        if (ready) ready();
        return;
    }
    fetcher_(missing, [this, missing, ready = std::move(ready)] {
        // Must come before ready, which may look these files up at once.
        arrived(missing);
        if (ready) ready();
    });
}

void FileDelivery::arrived(const std::vector<std::string>& names) {
    for (const std::string& name : names) coming_.erase(name);
    // A name looked up before it came is remembered as not found.
    FileUtils::getInstance().purgeCachedEntries();
}

void FileDelivery::reset() {
    fetcher_ = nullptr;
    coming_.clear();
}

}  // namespace ve
