/*
 * Checks the shuffle, the enemy list handed out for a level and the star rating. The model is one
 * shared object, so the fixture resets the game state before and after each test. Random results
 * are made repeatable by seeding rand() first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "app/GameReset.h"
#include "data/LevelModel.h"

namespace {

int countOf(const std::vector<int>& list, int kind) {
    return static_cast<int>(std::count(list.begin(), list.end(), kind));
}

/// The level model from its start, and nothing of it left for the next test.
class LevelModelTest : public ::testing::Test {
protected:
    void SetUp() override { resetGameState(); }
    void TearDown() override { resetGameState(); }
};

TEST_F(LevelModelTest, ForwardShuffleForAKnownRandSequence) {
    // srand(1) gives 1804289383, 846930886, 1681692777, 1714636915: j = 1, 1, 1, 0 for i = 1..4.
    std::srand(1);
    std::vector<int> list{0, 1, 2, 3, 4};
    LevelModel::shuffle(list);
    // The swaps in turn: i = 1 leaves the list alone, i = 2 gives 0 2 1 3 4, i = 3 gives 0 3 1 2
    // 4, and i = 4 swaps the ends.
    EXPECT_EQ(list, (std::vector<int>{4, 3, 1, 2, 0}));

    std::vector<int> empty;
    LevelModel::shuffle(empty);
    EXPECT_TRUE(empty.empty());
}

TEST_F(LevelModelTest, SpawnListsAreShuffledCopiesOfTheLevel) {
    LevelModel* model = LevelModel::getInstance();
    model->setLevel(1);
    std::srand(7);
    std::vector<int> first = model->getLevelEnemyTypes();
    std::vector<int> second = model->getLevelEnemyTypes();
    ASSERT_EQ(first.size(), 20u);
    EXPECT_EQ(countOf(first, 0), 7);
    EXPECT_EQ(countOf(first, 1), 7);
    EXPECT_EQ(countOf(first, 2), 6);
    EXPECT_NE(first, second) << "each call reshuffles";

    model->setLevel(56);
    // This level has a single kind, so shuffling cannot show and the whole list can be compared.
    EXPECT_EQ(model->getLevelEnemyTypes(), std::vector<int>(20, 4));
    model->setLevel(100);
    std::vector<int> last = model->getLevelEnemyTypes();
    EXPECT_EQ(last.size(), 28u);
    EXPECT_EQ(countOf(last, 12), 13);
    model->setLevel(1);
}

TEST_F(LevelModelTest, StarsByHitCount) {
    struct Case {
        int hits, stars;
    };
    LevelModel* model = LevelModel::getInstance();
    // Both sides of each limit: up to 2 hits keep three stars, 3 and 4 give two, and from 5 on one
    // remains.
    for (Case c : {Case{0, 3}, Case{2, 3}, Case{3, 2}, Case{4, 2}, Case{5, 1}, Case{9, 1}}) {
        model->setHitCount(c.hits);
        EXPECT_EQ(model->calculateStar(), c.stars) << c.hits << " hits";
    }
    model->setHitCount(0);
}

}  // namespace
