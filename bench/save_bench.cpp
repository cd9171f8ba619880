// What keeping the profile in the store costs a frame of play: the once-a-second look when nothing
// changed (write the document, compare it with the stored one) against the look that finds new
// coins and writes (two committed store transactions), on a store file in a fresh folder. The
// second is the figure to hold against the 16.7 ms of a frame.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "data/UserDataController.h"
#include "data/UserModel.h"
#include "engine/FileUtils.h"
#include "engine/KeyValueStore.h"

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

void BM_AutosaveLookWithNewCoins(benchmark::State& state) {
    ScratchStore scratch;
    UserModel model = seasonedPlayer();
    UserDataController* controller = UserDataController::getInstace();
    for (auto _ : state) {
        model.addCoins(1);
        benchmark::DoNotOptimize(controller->saveUserGameIfChanged(&model));
    }
}
BENCHMARK(BM_AutosaveLookWithNewCoins)->Unit(benchmark::kMicrosecond);

}  // namespace
