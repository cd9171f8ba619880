// File lookup over roots × sub-folders, and the data folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "TestFiles.h"
#include "engine/base/AppName.h"
#include "engine/base/EngineReset.h"
#include "engine/files/FileUtils.h"

using testfiles::TempDir;
using testfiles::writeFile;
using ve::FileUtils;

namespace {

/// Installs two roots and two sub-folders over a temp tree; the engine's state is reset afterwards.
class FileLookupTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& files = FileUtils::getInstance();
        // One root ends in a slash and the other does not. The expected paths below have a single
        // separator either way.
        files.setSearchPaths({dir_ / "first", dir_ / "second/"});
        files.setSearchResolutionsOrder({"image", "image/ui"});
    }
    void TearDown() override { ve::resetEngineState(); }
    TempDir dir_;
};

}  // namespace

TEST_F(FileLookupTest, RootsThenSubFoldersInOrderThenTheRootItself) {
    // The same name in several places, each with its own text, so the content read back also tells
    // which copy was chosen.
    writeFile(dir_ / "first/image/ui/a.png", "first-ui");
    writeFile(dir_ / "first/image/a.png", "first-image");
    writeFile(dir_ / "second/image/a.png", "second-image");
    writeFile(dir_ / "first/b.png", "first-root");
    writeFile(dir_ / "second/image/b.png", "second-image");
    writeFile(dir_ / "second/image/ui/c.png", "second-ui");
    writeFile(dir_ / "first/fonts/F.ttf", "font");
    writeFile(dir_ / "second/image/ui/x.png", "sub-path");

    struct Case {
        const char* name;
        const char* expected;
    };
    // For b.png the search tries first/image, then first/image/ui, then first itself, and stops
    // there. second/image/b.png is never reached, although it lies in an earlier sub-folder.
    const Case cases[] = {
        {"a.png", "first/image/a.png"},        // earlier sub-folder wins over a later one
        {"b.png", "first/b.png"},              // the first root's own folder beats the second root
        {"c.png", "second/image/ui/c.png"},    // found under the second root only
        {"fonts/F.ttf", "first/fonts/F.ttf"},  // a name with a sub-path, at a root
        {"image/ui/x.png", "second/image/ui/x.png"},
    };
    auto& files = FileUtils::getInstance();
    // Looked for candidate by candidate, and in the folders' listings: the same answers.
    for (bool trusted : {false, true}) {
        files.setListingsTrusted(trusted);
        for (const auto& c : cases) {
            EXPECT_EQ(files.fullPathForFilename(c.name), dir_ / c.expected) << c.name << (trusted ? " (listings)" : "");
        }
        // Reading goes through the same search as the path lookup, so it must return the text of
        // first/image/a.png and not that of the two other copies.
        EXPECT_EQ(files.getStringFromFile("a.png"), "first-image");
        EXPECT_EQ(files.fullPathForFilename("image"), "");  // a folder in a listing is not a file
        EXPECT_EQ(files.fullPathForFilename("missing.png"), "");
    }
}

TEST_F(FileLookupTest, TrustedListingsSeeAFileAddedLaterOnlyAfterAPurge) {
    auto& files = FileUtils::getInstance();
    files.setListingsTrusted(true);
    writeFile(dir_ / "second/image/a.png", "second");
    // The search passes first/image before it hits in second/image, so what it remembers of
    // first/image has no b.png.
    EXPECT_EQ(files.fullPathForFilename("a.png"), dir_ / "second/image/a.png");
    writeFile(dir_ / "first/image/b.png", "new");
    // The file exists by now, but a trusted listing is believed without asking the disk again.
    EXPECT_EQ(files.fullPathForFilename("b.png"), "");
    files.purgeCachedEntries();
    EXPECT_EQ(files.fullPathForFilename("b.png"), dir_ / "first/image/b.png");
}

TEST_F(FileLookupTest, MissingOrEscapingNamesGiveNothing) {
    // This file really exists one level above the first root, so an empty answer for the names
    // with ".." means they were refused, not merely that nothing was there.
    writeFile(dir_ / "secret.txt", "outside the roots");
    // Creates first/image, without which image/../../secret.txt could not be resolved on disk and
    // would fail for the wrong reason.
    writeFile(dir_ / "first/image/real.png", "x");
    auto& files = FileUtils::getInstance();
    // The empty name would otherwise join to a root folder itself. All three calls must agree on
    // each name, and a refused name reads as empty data.
    for (const char* name : {"missing.png", "", "../secret.txt", "image/../../secret.txt", "/no/such/file.png"}) {
        EXPECT_EQ(files.fullPathForFilename(name), "") << name;
        EXPECT_FALSE(files.isFileExist(name)) << name;
        EXPECT_TRUE(files.getDataFromFile(name).empty()) << name;
    }
    // An existing absolute path given by the caller is used as it is; a folder is not a file.
    EXPECT_EQ(files.fullPathForFilename(dir_ / "secret.txt"), dir_ / "secret.txt");
    EXPECT_EQ(files.fullPathForFilename("image"), "");
}

TEST_F(FileLookupTest, HitsAreCachedUntilPurgedAndMissesAreNot) {
    auto& files = FileUtils::getInstance();
    EXPECT_EQ(files.fullPathForFilename("late.png"), "");
    writeFile(dir_ / "second/late.png", "x");
    EXPECT_EQ(files.fullPathForFilename("late.png"), dir_ / "second/late.png");  // a miss was not kept

    // first/image comes before the second root, so a fresh search would choose this copy. Getting
    // the old path back shows that the answer came from the cache.
    writeFile(dir_ / "first/image/late.png", "closer");
    EXPECT_EQ(files.fullPathForFilename("late.png"), dir_ / "second/late.png");  // the hit is kept
    files.purgeCachedEntries();
    EXPECT_EQ(files.fullPathForFilename("late.png"), dir_ / "first/image/late.png");
}

TEST(DefaultSearchPaths, TheApplicationsEnvironmentRootComesFirst) {
    TempDir dir;
    const std::string savedName = ve::getAppName();
    ve::setAppName("my-demo");
    // The variable's name is made from the application's: my-demo in capitals, its dash turned
    // into an underscore, then _ASSETS.
    setenv("MY_DEMO_ASSETS", dir.path().c_str(), 1);
    auto roots = FileUtils::defaultSearchPaths();
    // Environment and name are put back before the checks, since a failed ASSERT leaves the test
    // at once and later tests share this process.
    unsetenv("MY_DEMO_ASSETS");
    ve::setAppName(savedName);
    ASSERT_FALSE(roots.empty());
    EXPECT_EQ(roots.front(), dir.path());
    // With the variable gone the folder must go too, so the roots are worked out anew on each
    // call.
    EXPECT_EQ(FileUtils::defaultSearchPaths().front().find(dir.path()), std::string::npos);
}

TEST(DefaultSearchPaths, AnInstalledProgramFindsItsPackBesideItAndNeverInTheBuildTree) {
    using Roots = std::vector<std::string>;
    // searchPathsFor works on the strings alone, so none of these folders has to exist.
    const std::string build = "/src/velmora/build/assets";
    const std::string share = "/share/" + ve::getAppName();
    const std::string games = "/share/games/" + ve::getAppName();
    struct Case {
        const char* exeFolder;
        const char* env;
        Roots expected;
    };
    // The order is the environment's root, assets beside the program, the two share folders of the
    // parent, then the build tree. That last one is added only for a program inside the build
    // folder: build/tests gets it, while buildings merely starts with the same letters. A program
    // in build itself already has that path beside it, so it is listed once. The root "/a/" loses
    // its slash, and with no program folder only the environment's root is left.
    const Case cases[] = {
        {"/opt/game/bin", "", {"/opt/game/bin/assets", "/opt/game" + share, "/opt/game" + games}},
        {"/usr/games", "", {"/usr/games/assets", "/usr" + share, "/usr" + games}},
        {"/src/velmora/build", "", {"/src/velmora/build/assets", "/src/velmora" + share, "/src/velmora" + games}},
        {"/src/velmora/build/tests",
         "/a/",
         {"/a", "/src/velmora/build/tests/assets", "/src/velmora/build" + share, "/src/velmora/build" + games, build}},
        {"/src/velmora/buildings",
         "",
         {"/src/velmora/buildings/assets", "/src/velmora" + share, "/src/velmora" + games}},
        {"", "/a", {"/a"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FileUtils::searchPathsFor(c.exeFolder, c.env, build), c.expected) << c.exeFolder;
    }
}

TEST(WritablePath, DataDirThenXdgThenHomeAndCreatedOnFirstUse) {
    TempDir dir;
    auto& files = FileUtils::getInstance();
    const std::string savedName = ve::getAppName();
    ve::setAppName("demo");  // the application names its own folder
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    // Copied, because the setenv calls below may invalidate the text getenv points to. Afterwards
    // oldXdg only tells whether the variable was set.
    std::string savedXdg = oldXdg ? oldXdg : "";
    const std::string savedHome = std::getenv("HOME") ? std::getenv("HOME") : "";

    // Two levels that do not exist yet: the missing parents are made as well, and the path comes
    // back with a closing slash so a file name can be appended.
    files.setWritablePath(dir / "given/deep");
    EXPECT_EQ(files.getWritablePath(), dir / "given/deep/");
    EXPECT_TRUE(std::filesystem::is_directory(dir / "given/deep"));

    // An empty path takes back the explicit choice, which would otherwise win over both variables
    // below.
    files.setWritablePath("");
    setenv("XDG_DATA_HOME", (dir / "xdg").c_str(), 1);
    EXPECT_EQ(files.getWritablePath(), dir / "xdg/demo/");
    EXPECT_TRUE(std::filesystem::is_directory(dir / "xdg/demo"));

    // XDG_DATA_HOME has to be gone for HOME to be consulted. The application's folder then lies
    // under .local/share.
    unsetenv("XDG_DATA_HOME");
    setenv("HOME", (dir / "home").c_str(), 1);
    EXPECT_EQ(files.getWritablePath(), dir / "home/.local/share/demo/");
    EXPECT_TRUE(std::filesystem::is_directory(dir / "home/.local/share/demo"));

    setenv("HOME", savedHome.c_str(), 1);
    // A variable that was unset stays unset, and is not left behind as an empty one.
    if (oldXdg) setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    ve::setAppName(savedName);
}
