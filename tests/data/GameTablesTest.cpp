// The built-in tables against a second, independently written copy of the level table.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <sstream>
#include <string>
#include <vector>

#include "data/GameTables.h"

namespace {

// Level, total, then the count of kinds 0..12 ("-" for none): the hundred levels as players get them.
const char* const LEVEL_TABLE[] = {
    "1 20 7 7 6 - - - - - - - - - -",    "2 20 5 5 6 4 - - - - - - - - -",   "3 20 5 5 6 4 - - - - - - - - -",
    "4 20 5 4 4 5 2 - - - - - - - -",    "5 20 3 3 3 6 5 - - - - - - - -",   "6 20 - 4 5 4 4 3 - - - - - - -",
    "7 20 2 2 2 3 5 6 - - - - - - -",    "8 20 2 2 1 4 4 4 3 - - - - - -",   "9 20 2 2 2 3 3 3 5 - - - - - -",
    "10 20 - 2 - 2 4 5 7 - - - - - -",   "11 20 - 2 2 - 3 6 3 4 - - - - -",  "12 20 3 2 2 - - 6 - 7 - - - - -",
    "13 20 - 2 2 3 - - 6 7 - - - - -",   "14 20 - 2 2 - 2 - 4 10 - - - - -", "15 20 1 1 1 1 2 1 3 5 5 - - - -",
    "16 20 1 1 1 1 1 1 5 - 9 - - - -",   "17 20 1 2 - - - 5 - 3 9 - - - -",  "18 20 - 1 - 1 1 2 5 3 7 - - - -",
    "19 20 - 1 - 1 - - 5 6 7 - - - -",   "20 20 - - - - - - 6 2 12 - - - -", "21 20 1 1 1 1 1 2 2 2 7 2 - - -",
    "22 20 4 2 - 1 1 3 - 2 3 4 - - -",   "23 20 3 2 - 1 1 5 1 1 - 6 - - -",  "24 20 2 1 - 2 - 2 - 3 4 5 1 - -",
    "25 20 2 1 - 1 - - - 3 5 8 - - -",   "26 20 - - - - - - 4 3 5 8 - - -",  "27 20 - - - - - - 3 6 - 11 - - -",
    "28 20 - - - - - - 3 - 6 11 - - -",  "29 20 2 1 1 1 1 1 1 - 3 6 3 - -",  "30 20 1 1 1 1 2 1 2 1 3 1 6 - -",
    "31 20 - 1 - 2 2 1 1 1 3 2 7 - -",   "32 20 - 1 - 2 2 4 1 - 2 3 5 - -",  "33 20 - 2 1 2 2 3 - - 2 1 6 1 -",
    "34 20 1 2 1 2 1 3 - - 1 1 8 - -",   "35 20 - 1 - 3 2 4 - - 1 1 8 - -",  "36 20 1 1 2 1 1 1 2 1 2 2 3 3 -",
    "37 20 1 1 1 1 2 2 2 2 1 1 2 4 -",   "38 20 1 1 1 2 2 3 1 - 1 - 3 5 -",  "39 20 - - 1 3 1 3 1 - - - 4 7 -",
    "40 20 - - 1 2 1 1 1 - 1 1 5 6 1",   "41 20 - - 1 1 1 1 1 - 1 2 5 7 -",  "42 20 - - 1 2 3 3 - - - 2 4 5 -",
    "43 20 - - 1 3 3 4 - - - 1 4 4 -",   "44 20 1 1 2 2 1 2 - 1 1 1 4 2 2",  "45 20 1 1 3 1 1 2 2 1 1 - 3 1 3",
    "46 20 2 1 3 1 1 1 2 2 1 - 2 - 4",   "47 20 2 1 3 - 5 1 1 2 2 - - - 3",  "48 20 2 1 3 5 - 1 1 2 1 1 - - 3",
    "49 20 2 1 3 - - 6 1 3 1 - - - 3",   "50 20 1 1 2 3 3 - 1 2 2 1 1 - 3",  "51 20 - 1 1 1 7 - 1 - 1 1 - - 7",
    "52 20 - 2 1 8 - - - - - 1 1 - 7",   "53 20 - 2 - 1 1 7 1 1 - - - - 7",  "54 20 - 1 1 6 5 - - - - - - - 7",
    "55 20 - - - 6 5 4 - - - - - - 5",   "56 20 - - - - 20 - - - - - - - -", "57 20 - - - 20 - - - - - - - - -",
    "58 20 - - - - - 20 - - - - - - -",  "59 20 - - - 6 14 - - - - - - - -", "60 20 - - - 10 10 - - - - - - - -",
    "61 20 - - - 13 7 - - - - - - - -",  "62 20 - - - - 9 11 - - - - - - -", "63 20 - - - 10 - 10 - - - - - - -",
    "64 20 - - - 6 7 7 - - - - - - -",   "65 22 3 3 2 2 3 2 1 1 1 1 1 1 1",  "66 22 3 2 1 2 3 2 2 1 1 1 1 1 2",
    "67 22 2 2 1 4 2 2 2 1 - 1 1 1 3",   "68 22 2 2 1 3 3 2 2 1 - 1 - 3 2",  "69 22 2 2 1 3 2 2 1 1 - - 3 3 2",
    "70 22 2 2 1 6 2 1 - - - - 3 3 2",   "71 22 1 1 - 6 5 1 - - - - 3 3 2",  "72 22 1 1 - 4 5 3 - - - - 3 3 2",
    "73 24 1 1 2 2 2 2 2 2 2 2 2 2 2",   "74 24 - - - - 1 3 3 4 4 3 2 2 2",  "75 24 - - - - 1 2 2 2 3 2 4 4 4",
    "76 24 - - - 3 3 - - 1 3 2 4 4 4",   "77 24 - - - 3 - 3 - 1 3 2 4 4 4",  "78 24 - - - 3 2 3 - 1 3 - 2 5 5",
    "79 24 - - - 5 - 3 - 1 3 - 1 6 5",   "80 24 - - - 4 - 5 - - 2 - - 6 7",  "81 26 2 2 2 2 2 2 2 2 2 2 2 2 2",
    "82 26 - - - - 2 4 4 4 4 2 2 2 2",   "83 26 - - - - 2 3 3 3 3 3 3 3 3",  "84 26 - - - - 2 2 2 2 2 4 4 4 4",
    "85 26 2 2 2 6 1 1 1 1 2 2 2 2 2",   "86 26 1 1 1 5 5 1 1 1 2 2 2 2 2",  "87 26 1 1 1 5 1 5 1 1 2 2 2 2 2",
    "88 26 1 1 1 - 1 10 1 1 2 2 2 2 2",  "89 26 1 1 1 - 5 10 1 1 1 1 1 1 2", "90 26 1 1 1 6 5 10 1 1 - - - - -",
    "91 28 4 2 2 2 2 2 2 2 2 2 2 2 2",   "92 28 - - - - 2 2 4 4 4 4 4 2 2",  "93 28 - - - 3 1 1 3 4 4 4 4 - 4",
    "94 28 - - - 3 5 - 2 3 3 4 4 - 4",   "95 28 - - - 3 - 5 2 3 3 4 4 - 4",  "96 28 - - - - - 9 1 3 3 4 4 - 4",
    "97 28 - - - - 4 9 - 2 2 3 2 - 6",   "98 28 - - - 4 - 9 - 2 2 3 2 - 6",  "99 28 - - - 4 3 9 - 2 1 2 1 - 6",
    "100 28 - - - 8 4 3 - - - - - - 13",
};

// One parsed row of the table; the index into counts is the enemy kind.
struct LevelRow {
    int level = 0, total = 0;
    std::array<int, ENEMY_KIND_COUNT> counts{};
};

// Splits a row at white space, so the padding between columns does not matter. "6 20 - 4 5 4 4 3 -
// ..." becomes level 6, total 20 and counts 0, 4, 5, 4, 4, 3, followed by zeros.
LevelRow parseRow(const std::string& text) {
    std::istringstream in(text);
    LevelRow row;
    in >> row.level >> row.total;
    for (int& count : row.counts) {
        // Declared inside the loop so that it starts empty: in a row with too few columns the read
        // leaves it empty and std::stoi throws, instead of the previous count being used again.
        std::string cell;
        in >> cell;
        count = cell == "-" ? 0 : std::stoi(cell);
    }
    return row;
}

TEST(GameTables, EveryLevelHoldsExactlyTheCountsOfEachKind) {
    // One more than the hundred levels: entry 0 stays empty so that a level's number is its index.
    ASSERT_EQ(LEVEL_ENEMY_TYPES.size(), 101u);
    EXPECT_TRUE(LEVEL_ENEMY_TYPES[0].empty());
    std::size_t total = 0;
    for (const char* text : LEVEL_TABLE) {
        LevelRow row = parseRow(text);
        // These two stop the test before a mistyped level number is used as an index.
        ASSERT_GE(row.level, 1);
        ASSERT_LE(row.level, LEVEL_COUNT);
        const std::vector<int>& enemies = LEVEL_ENEMY_TYPES[row.level];
        // The size is needed besides the counts, because an entry of a kind outside the table's
        // columns would be counted by none of them. In level 56, for example, 20 entries of kind 4
        // must be the entire list.
        EXPECT_EQ(enemies.size(), static_cast<std::size_t>(row.total)) << "level " << row.level;
        for (int kind = 0; kind < ENEMY_KIND_COUNT; ++kind) {
            EXPECT_EQ(std::count(enemies.begin(), enemies.end(), kind), row.counts[kind])
                << "level " << row.level << " kind " << kind;
        }
        total += enemies.size();
    }
    // The loop above checks only levels that have a row, so a lost row would go unnoticed without
    // this count.
    EXPECT_EQ(std::size(LEVEL_TABLE), 100u);
    // The sum follows from the bands tested below: 64 * 20 + 8 * 22 + 8 * 24 + 10 * 26 + 10 * 28 =
    // 2188.
    EXPECT_EQ(total, 2188u);
}

TEST(GameTables, LevelSizesFollowTheBands) {
    struct Band {
        int first, last;
        std::size_t size;
    };
    // Both ends are inclusive and each band starts right after the last, so levels 1 to 100 are
    // covered without a gap. This check does not use the table above and has to be changed along
    // with it when a level's size changes.
    for (Band band : {Band{1, 64, 20}, Band{65, 72, 22}, Band{73, 80, 24}, Band{81, 90, 26}, Band{91, 100, 28}}) {
        for (int level = band.first; level <= band.last; ++level) {
            EXPECT_EQ(LEVEL_ENEMY_TYPES[level].size(), band.size) << "level " << level;
        }
    }
}

TEST(GameTables, PictureListsHaveTheirRuns) {
    // Expected number of pictures, indexed by kind. If a kind is added without a size here, its
    // entry becomes 0 and the comparison below fails.
    const std::array<std::size_t, ENEMY_KIND_COUNT> sizes{28, 28, 28, 33, 32, 31, 24, 30, 27, 30, 30, 30, 30};
    ASSERT_EQ(ENEMY_TEXTURE_FILES.size(), static_cast<std::size_t>(ENEMY_KIND_COUNT));
    for (int kind = 0; kind < ENEMY_KIND_COUNT; ++kind) {
        EXPECT_EQ(ENEMY_TEXTURE_FILES[kind].size(), sizes[kind]) << "kind " << kind;
    }
    const auto& bat = ENEMY_TEXTURE_FILES[3];
    // Positions are pinned as well as lengths: the throwing pictures end at index 23, the box
    // takes 24, and a death picture closes the list at 32.
    EXPECT_EQ(bat[24], "BombBox.png");
    EXPECT_EQ(bat[23], "BatBom_throw_0011.png");
    EXPECT_EQ(bat.back(), "BatBom_Death_007.png");
    // The zero before the number is a fixed part of the name, not padding to a width: 9 gives
    // "_09" and 10 gives "_010".
    EXPECT_EQ(ENEMY_TEXTURE_FILES[0][9], "Enemy_Walk_09.png");
    EXPECT_EQ(ENEMY_TEXTURE_FILES[0][10], "Enemy_Walk_010.png");
    EXPECT_EQ(ENEMY_TEXTURE_FILES[10].back(), "Warior_Walk_011.png");
    const auto& bomber = ENEMY_TEXTURE_FILES[5];
    // Counting finds a name entered twice, which the length alone would miss if another name had
    // dropped out.
    EXPECT_EQ(std::count(bomber.begin(), bomber.end(), "Bomber_Die_006.png"), 1);
    EXPECT_EQ(bomber[18], "Bomber_Bomb.png");
}

}  // namespace
