/*
 * Tests how kits::PhotoLibrary finds its folder and lists its pictures. With no folder set, it
 * reads XDG_PICTURES_DIR from user-dirs.dirs, under XDG_CONFIG_HOME or else HOME/.config, and
 * falls back to HOME/Pictures. A folder set with setFolder wins until an empty path clears it.
 * fetchAssets lists the folder's picture files newest first, by name when times are equal. HOME
 * points at a fresh temporary folder through ScopedEnv, and TearDown resets the shared library.
 */
#include "platform/kits/PhotoLibrary.h"

#include "../foundation/ScopedEnv.h"
#include "../foundation/TempFolder.h"

#include <fstream>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
using foundation::testing::ScopedEnv;
using foundation::testing::TempFolder;
using kits::PhotoAsset;
using kits::PhotoLibrary;

class PhotoLibraryTest : public testing::Test {
protected:
    void SetUp() override {
        // With XDG_CONFIG_HOME unset, the lookup starts from HOME/.config inside the temporary
        // home.
        env.set("HOME", home.path().string());
        env.unset("XDG_CONFIG_HOME");
    }
    void TearDown() override { PhotoLibrary::shared().resetForTesting(); }

    void writeUserDirs(const fs::path& config, const std::string& text) {
        fs::create_directories(config);
        // The temporary ofstream closes at the end of the statement, so the file is complete
        // before the next lookup reads it.
        std::ofstream(config / "user-dirs.dirs") << text;
    }

    ScopedEnv env;
    TempFolder home;
    TempFolder folder;
};

TEST_F(PhotoLibraryTest, UserPicturesFolderFollowsUserDirs) {
    const fs::path h = home.path();
    struct Case {
        const char* text;
        fs::path expected;
    };
    // Only XDG_PICTURES_DIR="..." lines count, and spaces around them are allowed. When the line
    // repeats, the last one wins. $HOME is replaced only when followed by / or the closing quote,
    // as $HOMEWORK shows. Anything else falls back to HOME/Pictures.
    const Case cases[] = {
        {"XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", h / "Bilder"},
        {"# comment\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n  XDG_PICTURES_DIR=\"/srv/photos\"  \n",
         "/srv/photos"},
        {"XDG_PICTURES_DIR=\"$HOME\"\n", h},
        {"XDG_PICTURES_DIR=\"$HOME/A\"\nXDG_PICTURES_DIR=\"$HOME/B\"\n", h / "B"},
        // Not a folder the file may name: relative, or another variable.
        {"XDG_PICTURES_DIR=\"Pics\"\n", h / "Pictures"},
        {"XDG_PICTURES_DIR=\"$HOMEWORK/x\"\n", h / "Pictures"},
        {"# XDG_PICTURES_DIR=\"/commented\"\n", h / "Pictures"},
        {"", h / "Pictures"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Every case overwrites the same file, and each call reads it again.
        writeUserDirs(h / ".config", c.text);
        EXPECT_EQ(PhotoLibrary::userPicturesFolder(), c.expected);
    }
}

TEST_F(PhotoLibraryTest, UserDirsAreReadFromXdgConfigHome) {
    writeUserDirs(folder.path(), "XDG_PICTURES_DIR=\"$HOME/Fotos\"\n");
    env.set("XDG_CONFIG_HOME", folder.path().string());
    EXPECT_EQ(PhotoLibrary::userPicturesFolder(), home.path() / "Fotos");
    EXPECT_EQ(PhotoLibrary::shared().folder(), home.path() / "Fotos");

    // With the file gone, the lookup falls back to HOME/Pictures, showing nothing was cached.
    fs::remove(folder.path() / "user-dirs.dirs");
    EXPECT_EQ(PhotoLibrary::userPicturesFolder(), home.path() / "Pictures");
}

TEST_F(PhotoLibraryTest, ASetFolderWinsUntilCleared) {
    PhotoLibrary::shared().setFolder(folder.path());
    EXPECT_EQ(PhotoLibrary::shared().folder(), folder.path());
    // An empty path clears the set folder.
    PhotoLibrary::shared().setFolder({});
    EXPECT_EQ(PhotoLibrary::shared().folder(), home.path() / "Pictures");
}

TEST_F(PhotoLibraryTest, AssetsAreTheFolderPicturesNewestFirst) {
    const fs::path f = folder.path();
    const auto now = fs::file_time_type::clock::now();
    int age = 0;
    for (const char* name : {"new.JPG", "b.png", "a.webp", "old.jpeg", "notes.txt", "raw.heic"}) {
        std::ofstream(f / name) << "bytes";
        // age++ makes each file one hour older than the one before: new.JPG now, b.png one hour,
        // a.webp two, and so on.
        fs::last_write_time(f / name, now - std::chrono::hours(age++));
    }
    // Same time: by name.
    fs::last_write_time(f / "a.webp", now - std::chrono::hours(1));
    // A directory named like a picture, holding a picture: neither it nor its contents are listed.
    fs::create_directories(f / "album.jpg");
    std::ofstream(f / "album.jpg" / "inner.jpg") << "bytes";

    PhotoLibrary::shared().setFolder(f);
    auto asset = [&](const char* name) {
        return PhotoAsset{PhotoAsset::MediaType::Image, (f / name).string()};
    };
    // The upper-case JPG extension is accepted, and notes.txt and raw.heic are not listed.
    EXPECT_EQ(PhotoLibrary::shared().fetchAssets(),
              (std::vector<PhotoAsset>{asset("new.JPG"), asset("a.webp"), asset("b.png"),
                                       asset("old.jpeg")}));
}

TEST_F(PhotoLibraryTest, AMissingFolderHasNoAssets) {
    PhotoLibrary::shared().setFolder(folder.path() / "missing");
    // A folder that does not exist gives an empty list, not an error.
    EXPECT_TRUE(PhotoLibrary::shared().fetchAssets().empty());
}

} // namespace
