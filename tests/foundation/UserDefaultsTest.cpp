#include "platform/foundation/UserDefaults.h"

#include "tests/foundation/ScopedEnv.h"
#include "tests/foundation/TempFolder.h"

#include <cerrno>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <sys/stat.h>

namespace foundation {
namespace {

using nlohmann::ordered_json;
using testing::ScopedEnv;
using testing::TempFolder;

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

unsigned modeOf(const std::filesystem::path& path) {
    struct stat st {};
    ::stat(path.c_str(), &st);
    return st.st_mode & 0777;
}

class UserDefaultsTest : public ::testing::Test {
protected:
    std::filesystem::path file() const { return dir.path() / "defaults.json"; }

    TempFolder dir;
};

TEST_F(UserDefaultsTest, ValuesSurviveAReopenInTheirOrder) {
    {
        UserDefaults defaults(dir.path());
        defaults.setString("name", "小明");
        defaults.setBool("agreed", true);
        defaults.setObject("count", 3);
        defaults.setObject("address", {{"city", "成都"}, {"zip", "610000"}});
        defaults.setString("gone", "x");
        defaults.removeObjectForKey("gone");
        ASSERT_TRUE(defaults.synchronize().ok());
    }
    UserDefaults reopened(dir.path());
    EXPECT_EQ(
        reopened.dictionaryRepresentation().dump(),
        R"({"name":"小明","agreed":true,"count":3,"address":{"city":"成都","zip":"610000"}})");
}

TEST_F(UserDefaultsTest, TypedGettersTable) {
    UserDefaults defaults(dir.path());
    defaults.setObject("text", "hello");
    defaults.setObject("yes", true);
    defaults.setObject("no", false);
    defaults.setObject("one", 1);
    defaults.setObject("zero", 0);
    defaults.setObject("list", {1, 2});
    struct Case {
        const char* key;
        std::string string;
        bool boolean;
    };
    const Case cases[] = {
        {"text", "hello", false}, {"yes", "", true},   {"no", "", false},     {"one", "", true},
        {"zero", "", false},      {"list", "", false}, {"absent", "", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(defaults.stringForKey(c.key), c.string) << c.key;
        EXPECT_EQ(defaults.boolForKey(c.key), c.boolean) << c.key;
    }
    EXPECT_FALSE(defaults.objectForKey("absent").has_value());
    EXPECT_EQ(defaults.objectForKey("list"), ordered_json({1, 2}));
}

TEST_F(UserDefaultsTest, SettingNullRemovesTheKey) {
    UserDefaults defaults(dir.path());
    defaults.setString("k", "v");
    defaults.setObject("k", nullptr);
    EXPECT_FALSE(defaults.objectForKey("k").has_value());
}

TEST_F(UserDefaultsTest, CreatesAPrivateFolderAndFileWithNoTemporaryLeft) {
    const auto folder = dir.path() / "nested" / "qrv";
    UserDefaults defaults(folder);
    defaults.setString("k", "v");
    ASSERT_TRUE(defaults.synchronize().ok());
    EXPECT_EQ(modeOf(folder), 0700u);
    EXPECT_EQ(modeOf(folder / "defaults.json"), 0600u);
    EXPECT_FALSE(std::filesystem::exists(folder / "defaults.json.tmp"));
}

TEST_F(UserDefaultsTest, InvalidUtf8ValueIsWrittenReplacedInsteadOfThrowing) {
    UserDefaults defaults(dir.path());
    defaults.setString("k", "a\xff");
    ASSERT_TRUE(defaults.synchronize().ok());
    EXPECT_EQ(UserDefaults(dir.path()).stringForKey("k"), "a\xEF\xBF\xBD");
}

TEST_F(UserDefaultsTest, UnreadableFilesAreSetAsideAndTheStoreStartsEmpty) {
    const std::string unreadable[] = {
        R"({"token": "abc)", // torn mid-write
        "",
        "[1, 2, 3]",
        "\"just a string\"",
        "{\"k\": \"\xff\"}", // not UTF-8
        std::string("\0\x01garbage", 9),
    };
    int n = 0;
    for (const auto& text : unreadable) {
        writeFile(file(), text);
        UserDefaults defaults(dir.path());
        EXPECT_TRUE(defaults.dictionaryRepresentation().empty()) << text;
        EXPECT_FALSE(std::filesystem::exists(file())) << text;
        std::filesystem::path aside = file();
        aside += n == 0 ? ".corrupt" : ".corrupt." + std::to_string(n);
        EXPECT_EQ(readFile(aside), text) << "each one kept whole under its own name";
        ++n;
    }
    UserDefaults defaults(dir.path());
    defaults.setString("k", "v");
    ASSERT_TRUE(defaults.synchronize().ok());
    EXPECT_EQ(readFile(dir.path() / "defaults.json.corrupt"), unreadable[0]);
}

TEST_F(UserDefaultsTest, StandardCanBePointedAtAFolder) {
    UserDefaults::resetStandardForFolder(dir.path());
    UserDefaults::standard().setString("k", "v");
    ASSERT_TRUE(UserDefaults::standard().synchronize().ok());
    EXPECT_EQ(UserDefaults::standard().folder().string(), dir.path().string());
    EXPECT_EQ(UserDefaults(dir.path()).stringForKey("k"), "v");
}

TEST(UserDefaultsFolderTest, EnvironmentChoosesTheFolder) {
    struct Case {
        std::optional<std::string> qrvHome, xdg, home;
        std::string expected;
    };
    const Case cases[] = {
        {"/q", "/x", "/h", "/q"},
        {"", "/x", "/h", "/x/qrv"},
        {std::nullopt, "/x", "/h", "/x/qrv"},
        {std::nullopt, "relative", "/h", "/h/.config/qrv"},
        {std::nullopt, std::nullopt, "/h", "/h/.config/qrv"},
    };
    for (const auto& c : cases) {
        ScopedEnv env;
        auto apply = [&](const char* name, const std::optional<std::string>& value) {
            value ? env.set(name, *value) : env.unset(name);
        };
        apply("QRV_HOME", c.qrvHome);
        apply("XDG_CONFIG_HOME", c.xdg);
        apply("HOME", c.home);
        EXPECT_EQ(UserDefaults::defaultFolder().string(), c.expected);
    }
}

// Real file operations, except that one call can be made to fail.
class FaultyFileOps : public FileOps {
public:
    enum class Op { Open, Write, Fsync, Close, Rename };

    std::optional<Op> failing;
    int failOnCall = 1;
    int error = EIO;
    int halfWrites = 0; // the first writes write only half of what they are given
    bool writeNothing = false;

    int open(const char* path, int flags, mode_t mode) override {
        return trip(Op::Open) ? -1 : FileOps::open(path, flags, mode);
    }
    ssize_t write(int fd, const void* data, std::size_t size) override {
        if (trip(Op::Write)) {
            return -1;
        }
        if (writeNothing) {
            return 0;
        }
        if (halfWrites > 0 && size > 1) {
            --halfWrites;
            return FileOps::write(fd, data, size / 2);
        }
        return FileOps::write(fd, data, size);
    }
    int fsync(int fd) override { return trip(Op::Fsync) ? -1 : FileOps::fsync(fd); }
    int close(int fd) override {
        const int closed = FileOps::close(fd);
        return trip(Op::Close) ? -1 : closed;
    }
    int rename(const char* from, const char* to) override {
        return trip(Op::Rename) ? -1 : FileOps::rename(from, to);
    }

private:
    bool trip(Op op) {
        if (failing != op || ++calls_ != failOnCall) {
            return false;
        }
        errno = error;
        return true;
    }
    int calls_ = 0;
};

struct FaultCase {
    std::string name;
    std::function<void(FaultyFileOps&)> arrange;
    WriteResult::Step step;
    int error;
    bool newFileInPlace;
};

void PrintTo(const FaultCase& c, std::ostream* os) {
    *os << c.name;
}

class UserDefaultsFaultTest : public UserDefaultsTest,
                              public ::testing::WithParamInterface<FaultCase> {};

TEST_P(UserDefaultsFaultTest, FailedStepIsReportedAndTheOldFileKept) {
    {
        UserDefaults old(dir.path());
        old.setString("v", "old");
        ASSERT_TRUE(old.synchronize().ok());
    }
    const std::string oldText = readFile(file());
    auto ops = std::make_shared<FaultyFileOps>();
    GetParam().arrange(*ops);
    UserDefaults defaults(dir.path(), ops);
    defaults.setString("v", std::string(100000, 'n'));

    const WriteResult result = defaults.synchronize();
    EXPECT_EQ(result.failedStep, GetParam().step);
    EXPECT_EQ(result.error, GetParam().error);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "defaults.json.tmp"));
    const auto onDisk = UserDefaults(dir.path()).stringForKey("v");
    if (GetParam().newFileInPlace) {
        EXPECT_EQ(onDisk, std::string(100000, 'n'));
    } else {
        EXPECT_EQ(readFile(file()), oldText);
    }

    ops->failing.reset();
    ops->writeNothing = false;
    ASSERT_TRUE(defaults.synchronize().ok()) << "the values are still there to write";
    EXPECT_EQ(UserDefaults(dir.path()).stringForKey("v"), std::string(100000, 'n'));
}

using Op = FaultyFileOps::Op;
using Step = WriteResult::Step;

INSTANTIATE_TEST_SUITE_P(
    Steps, UserDefaultsFaultTest,
    ::testing::Values(
        FaultCase{"OpenFails",
                  [](auto& o) {
                      o.failing = Op::Open;
                      o.error = EACCES;
                  },
                  Step::Open, EACCES, false},
        FaultCase{"ShortWriteThenNoSpace",
                  [](auto& o) {
                      o.halfWrites = 1;
                      o.failing = Op::Write;
                      o.failOnCall = 2;
                      o.error = ENOSPC;
                  },
                  Step::Write, ENOSPC, false},
        FaultCase{"WriteMakesNoProgress", [](auto& o) { o.writeNothing = true; }, Step::Write, EIO,
                  false},
        FaultCase{"FsyncFails", [](auto& o) { o.failing = Op::Fsync; }, Step::Sync, EIO, false},
        FaultCase{"CloseFails", [](auto& o) { o.failing = Op::Close; }, Step::Close, EIO, false},
        FaultCase{"RenameFails",
                  [](auto& o) {
                      o.failing = Op::Rename;
                      o.error = EXDEV;
                  },
                  Step::Rename, EXDEV, false},
        FaultCase{"FolderOpenFails",
                  [](auto& o) {
                      o.failing = Op::Open;
                      o.failOnCall = 2;
                      o.error = EMFILE;
                  },
                  Step::SyncFolder, EMFILE, true},
        FaultCase{"FolderFsyncFails",
                  [](auto& o) {
                      o.failing = Op::Fsync;
                      o.failOnCall = 2;
                  },
                  Step::SyncFolder, EIO, true},
        FaultCase{"ShortWritesAreContinued", [](auto& o) { o.halfWrites = 5; }, Step::None, 0,
                  true}),
    [](const auto& info) { return info.param.name; });

} // namespace
} // namespace foundation
