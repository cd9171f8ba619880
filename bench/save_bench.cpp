// What keeping the profile in the store costs a frame of play, on a store file in a fresh folder:
// the once-a-second look when nothing changed (write the document, compare it with the stored one),
// the look that finds new coins and hands them to the writer's thread, and the write itself (two
// committed store transactions, what a frame would wait for without that thread). The figures to
// watch: the second against the third, and both against the 16.7 ms of a frame.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "data/ProfileWriter.h"
#include "data/UserDataController.h"
#include "data/UserModel.h"
#include "engine/files/FileUtils.h"
#include "engine/store/KeyValueStore.h"

namespace {

/// A store in a new folder under the system temp folder for the length of one benchmark.
class ScratchStore {
public:
    ScratchStore() {
        std::string pattern = (std::filesystem::temp_directory_path() / "velmora-bench-XXXXXX").string();
        folder_ = mkdtemp(pattern.data()) ? pattern : std::string();
        ve::FileUtils::getInstance().setWritablePath(folder_);
        ve::KeyValueStore::resetInstance();
    }
    ~ScratchStore() {
        ProfileWriter::getInstance().flush();
        ve::KeyValueStore::resetInstance();
        ve::FileUtils::getInstance().setWritablePath("");
        std::error_code ignored;
        if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
    }

private:
    std::string folder_;
};

/// A player well into the game: 40 levels with stars.
UserModel seasonedPlayer() {
    UserModel model;
    std::vector<int> stars{9};
    for (int level = 1; level <= 40; ++level) stars.push_back(1 + level % 3);
    model.setLevel_stars(stars);
    model.setMaxOpenLv(40);
    model.setCoin(1000);
    return model;
}

void BM_AutosaveLookUnchanged(benchmark::State& state) {
    ScratchStore scratch;
    UserModel model = seasonedPlayer();
    UserDataController* controller = UserDataController::getInstace();
    controller->saveUserGame(&model);
    for (auto _ : state) benchmark::DoNotOptimize(controller->saveUserGameIfChanged(&model));
}
BENCHMARK(BM_AutosaveLookUnchanged)->Unit(benchmark::kMicrosecond);

// One more coin each time, saved as `save` does it.
template <class Save>
void saveWithNewCoins(benchmark::State& state, Save save) {
    ScratchStore scratch;
    UserModel model = seasonedPlayer();
    for (auto _ : state) {
        model.addCoins(1);
        save(*UserDataController::getInstace(), model);
    }
}

void BM_AutosaveLookWithNewCoins(benchmark::State& state) {
    saveWithNewCoins(
        state, [](UserDataController& c, UserModel& m) { benchmark::DoNotOptimize(c.saveUserGameIfChanged(&m)); });
}
BENCHMARK(BM_AutosaveLookWithNewCoins)->Unit(benchmark::kMicrosecond);

void BM_ProfileWriteWaitingForTheDisk(benchmark::State& state) {
    saveWithNewCoins(state, [](UserDataController& c, UserModel& m) { c.saveUserGame(&m); });
}
BENCHMARK(BM_ProfileWriteWaitingForTheDisk)->Unit(benchmark::kMicrosecond);

}  // namespace
