#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "SaveFixture.h"
#include "data/SaveDocumentReader.h"
#include "data/UserModel.h"

namespace {

using Stars = std::vector<int>;

class UserDataControllerTest : public SaveFixture {
protected:
    UserModel load(const std::string& text) {
        storeText(text);
        UserModel model;
        controller()->loadUserLastGame(&model);
        return model;
    }
    static std::string damagedKey(int n) {
        return std::string(UserDataController::DAMAGED_KEY_PREFIX) + std::to_string(n);
    }
};

TEST_F(UserDataControllerTest, SavesTheDocumentByteForByte) {
    UserModel model;
    model.setIsMusic(false);
    model.setIsFirstOpen(false);
    model.setCoin(250);
    model.setPlayerBlood(30);
    model.setMaxOpenLv(2);
    // Index 0 holds a filler 9 so that the index equals the level number. It is not written: the
    // document starts at st1.
    model.setLevel_stars({9, 3, 2});
    model.commitSetting();
    // The comparison covers member order and spacing too, and the date parts are strings taken
    // from the fixture's 5 March 2024.
    EXPECT_EQ(stored(),
              R"({"isSoundFx":true,"isMusic":false,"isVabrate":true,"isFirstOpen":false,"coin":250,)"
              R"("playerBlood":30,"maxOpenLv":2,"lastDay":"5","lastMonth":"3","lastYear":"2024","st1":3,"st2":2})");
}

TEST_F(UserDataControllerTest, FirstRunReadsTheDefaultDocument) {
    EXPECT_EQ(controller()->getDefaultUserData(),
              R"({"isSoundFx":true,"isMusic":true,"isVabrate":true,"isFirstOpen":true,"coin":99,)"
              R"("playerBlood":35,"maxOpenLv":1,"st1":0,"lastDay":"1","lastMonth":"1","lastYear":"2000"})");
    UserModel model;
    controller()->loadUserLastGame(&model);
    EXPECT_EQ(model.getCoin(), 99);
    EXPECT_EQ(model.getPlayerBlood(), 35);
    EXPECT_EQ(model.getMaxOpenLv(), 1);
    EXPECT_EQ(model.getLevel_stars(), (Stars{9, 0}));
    EXPECT_TRUE(model.getIsFirstOpen() && model.getIsSoundFx() && model.getIsMusic() && model.getIsVibrate());
    // The default's date, 1 January 2000, differs from the fixture's today, so a new player gets
    // the gift.
    EXPECT_TRUE(model.getIsDailyGift());
    EXPECT_EQ(stored(), "") << "the default is not written until the next save";
}

TEST_F(UserDataControllerTest, ReadsMembersAsStoredAndMissingOnesAsZeroOrFullHealth) {
    UserModel three =
        load(R"({"isSoundFx":true,"isMusic":1,"isVabrate":"true","coin":7,"maxOpenLv":3,"st1":3,"st2":2})");
    EXPECT_TRUE(three.getIsSoundFx());
    EXPECT_FALSE(three.getIsMusic()) << "the number 1 is not true";
    EXPECT_FALSE(three.getIsVibrate());
    EXPECT_FALSE(three.getIsFirstOpen());
    EXPECT_EQ(three.getCoin(), 7);
    EXPECT_EQ(three.getPlayerBlood(), 35) << "never a level started at 0 health";
    EXPECT_EQ(three.getLevel_stars(), (Stars{9, 3, 2, 0})) << "level 3 opened but not finished";
    EXPECT_TRUE(three.getIsDailyGift()) << "no lastYear";

    UserModel empty = load("{}");
    EXPECT_EQ(empty.getCoin(), 0);
    EXPECT_EQ(empty.getMaxOpenLv(), 1) << "kept within the playable levels";
    EXPECT_EQ(empty.getLevel_stars(), (Stars{9, 0}));
}

TEST_F(UserDataControllerTest, DailyCheckComparesTheSavedDateWithToday) {
    UserModel model;
    controller()->loadUserLastGame(&model);
    model.commitSetting();  // saved on 5 March 2024
    struct Case {
        int year, month, day;
        bool gift;
    };
    // The first case repeats the saved date; each of the others changes one part of it, so day,
    // month and year must all match for the gift to be withheld.
    for (Case c : {Case{2024, 3, 5, false}, Case{2024, 3, 6, true}, Case{2025, 3, 5, true}, Case{2024, 4, 5, true}}) {
        setToday(c.year, c.month, c.day);
        EXPECT_EQ(model.checkIsDailyGift(), c.gift) << c.day << "-" << c.month << "-" << c.year;
    }
}

TEST_F(UserDataControllerTest, HostileValuesAreKeptInRange) {
    struct Case {
        const char* document;
        int coin, blood, maxOpenLv;
        std::size_t starEntries;
    };
    const Case cases[] = {
        {R"({"coin":-5,"playerBlood":-3,"maxOpenLv":0})", 0, 35, 1, 2},
        {R"({"coin":1000000000000,"playerBlood":99,"maxOpenLv":1000000000})", INT_MAX, 35, 100, 101},
        {R"({"coin":"500","playerBlood":12.5,"maxOpenLv":[3]})", 0, 35, 1, 2},
        {R"({"coin":18446744073709551615,"playerBlood":35,"maxOpenLv":-7})", 0, 35, 1, 2},
    };
    for (const Case& c : cases) {
        UserModel model = load(c.document);
        EXPECT_EQ(model.getCoin(), c.coin) << c.document;
        EXPECT_EQ(model.getPlayerBlood(), c.blood) << c.document;
        EXPECT_EQ(model.getMaxOpenLv(), c.maxOpenLv) << c.document;
        EXPECT_EQ(model.getLevel_stars().size(), c.starEntries) << c.document;
    }
    UserModel stars = load(R"({"maxOpenLv":4,"st1":7,"st2":-1,"st3":"3","st4":2})");
    EXPECT_EQ(stars.getLevel_stars(), (Stars{9, 3, 0, 0, 2}));
}

// The kept copy is the latest save, so one damaged text costs nothing: neither the coins of the
// only save so far (the first start's daily gift) nor those of the last of several.
TEST_F(UserDataControllerTest, UnreadableTextFallsBackToTheLatestSave) {
    struct Case {
        std::vector<int> savedCoins;
        const char* damaged;
    };
    const Case cases[] = {
        {{599}, "{\"coin\":80"}, {{500, 800, 900}, "not json"}, {{500, 800}, "[1,2,3]"}, {{500, 800}, "42"},
        {{500, 800}, ""},
    };
    for (const Case& c : cases) {
        store().deleteValueForKey(UserDataController::SAVE_KEY);
        store().deleteValueForKey(UserDataController::BACKUP_KEY);
        UserModel model;
        controller()->loadUserLastGame(&model);
        model.setMaxOpenLv(2);
        for (int coins : c.savedCoins) {
            model.setCoin(coins);
            model.commitSetting();
        }
        UserModel restored = load(c.damaged);
        EXPECT_EQ(restored.getCoin(), c.savedCoins.back()) << c.damaged;
        EXPECT_EQ(restored.getMaxOpenLv(), 2) << c.damaged;
    }
}

// A damaged text is set aside under a key of its own when it is found, and neither the next save
// nor a later damage overwrites it.
TEST_F(UserDataControllerTest, DamagedTextIsKeptApartFromLaterSaves) {
    UserModel model;
    controller()->loadUserLastGame(&model);
    model.setCoin(500);
    model.commitSetting();
    // The load falls back to the 500 coins, and the save then writes them over the damaged text.
    load("garbage one").commitSetting();
    EXPECT_EQ(load(stored()).getCoin(), 500) << "the save after the damage holds the recovered profile";
    load("garbage two").commitSetting();
    load("garbage one").commitSetting();  // the same damage again is not kept twice
    EXPECT_EQ(store().getStringForKey(damagedKey(1)), "garbage one");
    EXPECT_EQ(store().getStringForKey(damagedKey(2)), "garbage two");
    // An empty third slot shows that the repeated damage took no new key.
    EXPECT_EQ(store().getStringForKey(damagedKey(3)), "");
    // Damage that a save meets before any load read it is kept too.
    storeText("garbage three");
    // No load has seen this text, so the save itself has to look at what it is about to overwrite.
    model.commitSetting();
    EXPECT_EQ(store().getStringForKey(damagedKey(3)), "garbage three");
}

TEST_F(UserDataControllerTest, WholeRealsReadAsIntegersAndOutOfRangeOnesAsMissing) {
    UserModel whole = load(R"({"coin":500.0,"playerBlood":30.0,"maxOpenLv":2e0,"st1":3.0,"st2":-0.0})");
    EXPECT_EQ(whole.getCoin(), 500);
    EXPECT_EQ(whole.getPlayerBlood(), 30);
    EXPECT_EQ(whole.getMaxOpenLv(), 2);
    EXPECT_EQ(whole.getLevel_stars(), (Stars{9, 3, 0}));
    UserModel far = load(R"({"coin":1e308,"playerBlood":-1e300,"maxOpenLv":1e19})");
    EXPECT_EQ(far.getCoin(), 0);
    EXPECT_EQ(far.getPlayerBlood(), 35);
    EXPECT_EQ(far.getMaxOpenLv(), 1);
    EXPECT_EQ(load(R"({"coin":1e12})").getCoin(), INT_MAX) << "as the integer 1000000000000 reads";
}

// A text nested deeper than the stack allows overflowed the recursive reader; it is now one more
// unreadable (or harmless) document.
TEST_F(UserDataControllerTest, DeeplyNestedTextDoesNotOverflowTheStack) {
    const int depth = 1000000;
    const std::string open = std::string(depth, '[');
    const std::string closed = open + std::string(depth, ']');
    std::string members;
    for (int i = 0; i < depth; ++i) members += "{\"a\":";
    // Half as deep, so the document stays within the size a save text may have.
    const std::string half = std::string(depth / 2, '[') + std::string(depth / 2, ']');
    const std::string object = "{\"coin\":7,\"deep\":" + half + "}";
    for (const std::string& text : {open, closed, members}) EXPECT_EQ(load(text).getCoin(), 99);
    EXPECT_EQ(load(object).getCoin(), 7);
}

// A valid document with bad values read them as 0 and the next save overwrote the good copy
// (500 coins became 28). Each bad field now takes the copy's value; the text is set aside.
TEST_F(UserDataControllerTest, BadFieldsTakeTheCopysValuesAndTheTextIsSetAside) {
    struct Case {
        const char* fields;  ///< the stored text's members besides the good ones
        int coin, blood, maxOpenLv;
        Stars stars;
    };
    const Case cases[] = {
        {R"("coin":"500","playerBlood":20,"maxOpenLv":2)", 500, 20, 2, {9, 3, 1}},
        {R"("coin":-5,"playerBlood":20,"maxOpenLv":2)", 500, 20, 2, {9, 3, 1}},
        {R"("coin":500.7,"playerBlood":20,"maxOpenLv":2)", 500, 20, 2, {9, 3, 1}},
        {R"("coin":1e308,"playerBlood":20,"maxOpenLv":2)", 500, 20, 2, {9, 3, 1}},
        {R"("coin":700.0,"playerBlood":20,"maxOpenLv":2)", 700, 20, 2, {9, 3, 1}},
        {R"("coin":700,"maxOpenLv":2)", 700, 30, 2, {9, 3, 1}},
        {R"("coin":700,"playerBlood":true,"maxOpenLv":"9")", 700, 30, 3, {9, 3, 1, 2}},
        {R"("coin":700,"playerBlood":20,"maxOpenLv":3,"st1":"x")", 700, 20, 3, {9, 3, 1, 2}},
    };
    for (const Case& c : cases) {
        store().deleteValueForKey(damagedKey(1));
        UserModel good;
        good.setIsFirstOpen(false);
        good.setCoin(500);
        good.setPlayerBlood(30);
        good.setMaxOpenLv(3);
        good.setLevel_stars({9, 3, 1, 2});
        good.commitSetting();
        const std::string copy = store().getStringForKey(UserDataController::BACKUP_KEY);
        const std::string text = std::string(R"({"isSoundFx":true,"isMusic":true,"isVabrate":true,)") +
                                 R"("lastDay":"5","lastMonth":"3","lastYear":"2024",)" + c.fields + "}";
        UserModel model = load(text);
        EXPECT_EQ(model.getCoin(), c.coin) << text;
        EXPECT_EQ(model.getPlayerBlood(), c.blood) << text;
        EXPECT_EQ(model.getMaxOpenLv(), c.maxOpenLv) << text;
        EXPECT_EQ(model.getLevel_stars(), c.stars) << text;
        EXPECT_FALSE(model.getIsFirstOpen()) << "a missing switch takes the copy's";
        EXPECT_FALSE(model.getIsDailyGift()) << text;
        EXPECT_EQ(store().getStringForKey(damagedKey(1)), text) << "kept aside as damaged texts are";
        model.commitSetting();
        EXPECT_EQ(load(store().getStringForKey(UserDataController::BACKUP_KEY)).getCoin(), c.coin) << text;
        EXPECT_NE(copy, "") << text;
    }
}

// Where neither text has a good value the default fills in, and the good copy is left alone for the
// rest of the run: a document filled from defaults must not replace it before the player played on it.
TEST_F(UserDataControllerTest, ADocumentFilledFromDefaultsLeavesTheCopyAlone) {
    UserModel good;
    good.setCoin(500);
    good.setMaxOpenLv(2);
    good.commitSetting();
    const std::string copy = R"({"coin":500,"playerBlood":30,"maxOpenLv":2,"st1":3})";  // no switches
    store().setStringForKey(UserDataController::BACKUP_KEY, copy);
    UserModel model = load(R"({"coin":"lots","playerBlood":20,"maxOpenLv":2})");
    EXPECT_EQ(model.getCoin(), 500);
    EXPECT_FALSE(model.getIsMusic()) << "in neither text: the default";
    model.setCoin(28);
    model.commitSetting();
    EXPECT_EQ(store().getStringForKey(UserDataController::BACKUP_KEY), copy);
    EXPECT_EQ(load(stored()).getCoin(), 28) << "the main text holds the new save";
}

// A save text may take 1 MiB; a longer one is damaged (the copy is read and the text set aside).
TEST_F(UserDataControllerTest, SaveTextsOverTheirBudgetCountAsDamaged) {
    UserModel model;
    model.setCoin(500);
    model.setMaxOpenLv(1);
    model.commitSetting();
    const std::string body = R"({"isSoundFx":true,"isMusic":true,"isVabrate":true,"isFirstOpen":false,)"
                             R"("coin":7,"playerBlood":35,"maxOpenLv":1,"st1":0})";
    const struct {
        std::size_t size;
        int coin;
    } cases[] = {{body.size(), 7}, {MAX_SAVE_TEXT_BYTES, 7}, {MAX_SAVE_TEXT_BYTES + 1, 500}};
    for (const auto& c : cases) {
        const std::string text = body + std::string(c.size - body.size(), ' ');
        EXPECT_EQ(load(text).getCoin(), c.coin) << c.size;
    }
    EXPECT_EQ(store().getStringForKey(damagedKey(1)).size(), MAX_SAVE_TEXT_BYTES + 1) << "kept aside, not lost";
}

TEST_F(UserDataControllerTest, UnreadableTextWithoutAPreviousOneReadsTheDefault) {
    // The object is cut off after the colon, and with no earlier save there is no backup to turn
    // to.
    UserModel model = load("{\"coin\":");
    EXPECT_EQ(model.getCoin(), 99);
    EXPECT_EQ(model.getPlayerBlood(), 35);
    EXPECT_TRUE(model.getIsFirstOpen());
}

}  // namespace
