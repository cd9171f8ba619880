#include "screens/GameResourceManager.h"

#include <algorithm>

#include "data/GameTables.h"
#include "data/LevelModel.h"
#include "engine/files/FileDelivery.h"
#include "engine/loop/Director.h"
#include "engine/render/TextureCache.h"
#include "screens/LevelPictures.h"
#include "util/ResourceLoadingDelegate.h"
#include "util/SingletonSlot.h"
#include "util/cuti.h"

namespace {
constexpr int MAX_OUTSTANDING = 4;
}

GameResourceManager* GameResourceManager::getInstance() {
    return SingletonSlot<GameResourceManager>::get([] { return new GameResourceManager(); });
}

GameResourceManager::GameResourceManager() {
    for (const auto& row : ENEMY_TEXTURE_FILES)
        for (const std::string& file : row) loaded_.emplace(file, false);
}

bool GameResourceManager::isLoaded(const std::string& file) const {
    auto it = loaded_.find(file);
    return it != loaded_.end() && it->second;
}

void GameResourceManager::loadEnemyListConcurrently(const std::vector<std::string>& files) {
    list_ = files;
    ++generation_;
    total_ = static_cast<int>(list_.size());
    doneCount_ = 0;
    cuti::forwardShuffle(list_);
    done_.assign(list_.size(), false);
    requested_.assign(list_.size(), false);
    const int first = std::min(total_, MAX_OUTSTANDING);
    // Every first request is marked before any is sent: a cached or missing file is answered
    // inside the request call, and the finish must not come while one of them is unsent.
    for (int j = 0; j < first; ++j) requested_[j] = true;
    for (int j = 0; j < first; ++j) request(j);
}

std::vector<std::string> GameResourceManager::enemyNamesToLoad(const std::vector<int>& kinds) const {
    std::vector<int> distinct;
    for (int kind : kinds)
        if (std::find(distinct.begin(), distinct.end(), kind) == distinct.end()) distinct.push_back(kind);
    std::vector<std::string> names;
    for (int kind : distinct) {
        if (kind < 0 || kind >= static_cast<int>(ENEMY_TEXTURE_FILES.size())) continue;
        names.insert(names.end(), ENEMY_TEXTURE_FILES[kind].begin(), ENEMY_TEXTURE_FILES[kind].end());
    }
    // The name that moves up into a freed place is not looked at again, so of a run of loaded
    // names every second one stays; the cache answers those at once.
    for (std::size_t k = 0; k < names.size(); ++k) {
        if (isLoaded(names[k])) names.erase(names.begin() + static_cast<std::ptrdiff_t>(k));
    }
    return names;
}

void GameResourceManager::loadNamesOrFinish(const std::vector<std::string>& names) {
    if (names.empty()) {
        // Nothing left to load would report neither progress nor the finish: report both now.
        list_.clear();
        total_ = doneCount_ = 0;
        if (delegate_) {
            delegate_->onImageLoaded(100);
            delegate_->onImageFinishLoading();
        }
        return;
    }
    loadEnemyListConcurrently(names);
}

void GameResourceManager::loadEnemyListConcurrently(const std::vector<int>& kinds) {
    loadNamesOrFinish(enemyNamesToLoad(kinds));
}

void GameResourceManager::loadLevelListConcurrently(const std::vector<int>& kinds) {
    std::vector<std::string> names = enemyNamesToLoad(kinds);
    const ve::TextureCache* cache = ve::Director::getInstance()->getTextureCache();
    for (const std::string& name : levelScenePicturesOf(LevelModel::getInstance()->getLevel()))
        if (!cache || !cache->getTextureForKey(name)) names.push_back(name);
    // Pictures still on their way (a browser page fetches them in packs) are waited for first;
    // a newer load meanwhile makes this one void.
    const unsigned generation = ++generation_;
    ve::FileDelivery::getInstance().whenPresent(names, [this, names, generation] {
        if (generation == generation_) loadNamesOrFinish(names);
    });
}

void GameResourceManager::request(int position) {
    const std::string file = list_[position];
    const unsigned generation = generation_;
    ve::Director::getInstance()->getTextureCache()->addImageAsync(file,
                                                                  [this, position, generation](ve::Texture2D* texture) {
                                                                      if (generation == generation_)
                                                                          imageLoadedConcurrently(texture, position);
                                                                  });
}

void GameResourceManager::imageLoadedConcurrently(ve::Texture2D*, int position) {
    if (position < 0 || position >= total_) return;
    doneCount_ += 1;
    if (delegate_) delegate_->onImageLoaded(static_cast<float>(doneCount_) / total_ * 100);
    done_[position] = true;
    loaded_[list_[position]] = true;
    for (int k = 0; k < total_; ++k) {
        if (!done_[k] && !requested_[k]) {
            requested_[k] = true;
            request(k);
            return;
        }
    }
    if (std::all_of(done_.begin(), done_.end(), [](bool done) { return done; }) && delegate_) {
        delegate_->onImageFinishLoading();
    }
}
