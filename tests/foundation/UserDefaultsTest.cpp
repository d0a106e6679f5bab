/*
 * Exercises UserDefaults over a real temporary folder, one area at a time. It covers
 * round-tripping values in the order they were set, typed getters and file and folder modes. It
 * covers setting aside unreadable, too deep or too large files, and leaving alone files that are
 * not regular. It covers writing through links, size limits, choosing the folder from the
 * environment, two writers at once, leftover temporaries and the report of each failed write step.
 * FileOps subclasses sit between the store and the system calls: one refuses reads, one runs code
 * before a chosen call, and one fails a chosen call. writeOld puts a known file in place so
 * failure tests can check it survives.
 */
#include "platform/foundation/UserDefaults.h"

#include "platform/foundation/AppIdentity.h"
#include "platform/foundation/JsonReader.h"
#include "tests/foundation/ScopedEnv.h"
#include "tests/foundation/TempFolder.h"
#include "tests/support/FileSizeLimit.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <semaphore>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace foundation {
namespace {

using nlohmann::ordered_json;
using testing::ScopedEnv;
using testing::TempFolder;

// Reads the whole file as bytes; a file that cannot be opened gives an empty string.
std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const std::filesystem::path& path, const std::string& text) {
    // Binary mode writes the bytes as given; errors are not checked.
    std::ofstream(path, std::ios::binary) << text;
}

// Masking with 0777 keeps only the permission bits and drops the file type.
unsigned modeOf(const std::filesystem::path& path) {
    struct stat st {};
    ::stat(path.c_str(), &st);
    return st.st_mode & 0777;
}

// Names in `folder` other than the settings file and the ones set aside.
std::vector<std::string> strayFiles(const std::filesystem::path& folder) {
    // Every name starting with defaults.json.corrupt counts as set aside, numbered copies
    // included. Anything else, such as a leftover temporary, counts as stray.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name != "defaults.json" && !name.starts_with("defaults.json.corrupt")) {
            names.push_back(name);
        }
    }
    return names;
}

// `depth` arrays, each holding the next.
std::string nestedArrays(std::size_t depth) {
    // Depth 3 gives "[[[]]]".
    return std::string(depth, '[') + std::string(depth, ']');
}

class UserDefaultsTest : public ::testing::Test {
public:
    std::filesystem::path file() const { return dir.path() / "defaults.json"; }
    // Writes v = "old" through a separate store and synchronizes it. This leaves a known file for
    // the tests that check a failed write kept it.
    void writeOld() const {
        UserDefaults old(dir.path());
        old.setString("v", "old");
        ASSERT_TRUE(old.synchronize().ok());
    }

    TempFolder dir;
};

TEST_F(UserDefaultsTest, ValuesSurviveAReopenInTheirOrder) {
    {
        UserDefaults defaults(dir.path());
        defaults.setString("name", "小明");
        defaults.setBool("agreed", true);
        // The nested object and the non-ASCII strings must survive. The reopened dump shows keys
        // in the order they were set, and the removed key leaves no trace.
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
    // Typed getters do not throw on a mismatch. stringForKey gives "" for anything but a string.
    // boolForKey is true for true and for the number 1, and false for a string, a list or an
    // absent key.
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
    // Setting null removes the key rather than storing a JSON null.
    defaults.setObject("k", nullptr);
    EXPECT_FALSE(defaults.objectForKey("k").has_value());
}

TEST_F(UserDefaultsTest, CreatesAPrivateFolderAndFileWithNoTemporaryLeft) {
    // Neither folder exists yet, so the store must create the whole path.
    const auto folder = dir.path() / "nested" / "qrv";
    UserDefaults defaults(folder);
    defaults.setString("k", "v");
    ASSERT_TRUE(defaults.synchronize().ok());
    // The folder at 0700 and the file at 0600 are private to the owner. An empty strayFiles shows
    // that no temporary from the write was left behind.
    EXPECT_EQ(modeOf(folder), 0700u);
    EXPECT_EQ(modeOf(folder / "defaults.json"), 0600u);
    EXPECT_TRUE(strayFiles(folder).empty());
}

TEST_F(UserDefaultsTest, InvalidUtf8ValueIsWrittenReplacedInsteadOfThrowing) {
    UserDefaults defaults(dir.path());
    defaults.setString("k", "a\xff");
    ASSERT_TRUE(defaults.synchronize().ok());
    // The lone 0xFF byte comes back as U+FFFD, which is EF BF BD in UTF-8.
    EXPECT_EQ(UserDefaults(dir.path()).stringForKey("k"), "a\xEF\xBF\xBD");
}

TEST_F(UserDefaultsTest, UnreadableFilesAreSetAsideAndTheStoreStartsEmpty) {
    // None of these can serve as a settings object: torn JSON, an empty file, a non-object value,
    // invalid UTF-8 and binary bytes.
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
        // The first file set aside takes .corrupt, and later ones take .corrupt.1, .corrupt.2 and
        // so on, so none overwrites another.
        aside += n == 0 ? ".corrupt" : ".corrupt." + std::to_string(n);
        EXPECT_EQ(readFile(aside), text) << "each one kept whole under its own name";
        ++n;
    }
    UserDefaults defaults(dir.path());
    defaults.setString("k", "v");
    ASSERT_TRUE(defaults.synchronize().ok());
    // A later successful write leaves the first set-aside copy untouched.
    EXPECT_EQ(readFile(dir.path() / "defaults.json.corrupt"), unreadable[0]);
}

TEST_F(UserDefaultsTest, NestingUpToTheLimitIsKeptAndDeeperIsSetAside) {
    const std::size_t limit = JsonReader::kMaxDepth;
    struct Case {
        std::size_t depth; // of the whole document, the settings object included
        bool kept;
    };
    // The depths sit one below, at and one above JsonReader::kMaxDepth, then far beyond it.
    const Case cases[] = {
        {limit - 1, true}, {limit, true}, {limit + 1, false}, {30000, false}, {100000, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.depth);
        std::filesystem::remove_all(dir.path());
        std::filesystem::create_directory(dir.path());
        // The outer object is one level, so depth - 1 arrays bring the whole document to depth.
        const std::string text = R"({"k":)" + nestedArrays(c.depth - 1) + "}";
        writeFile(file(), text);
        ::testing::internal::CaptureStderr();
        UserDefaults defaults(dir.path());
        // The store reports a file it sets aside on stderr; an empty report means the file was
        // kept.
        const std::string report = ::testing::internal::GetCapturedStderr();
        ASSERT_TRUE(defaults.synchronize().ok());
        if (c.kept) {
            EXPECT_TRUE(report.empty()) << report;
            EXPECT_EQ(defaults.objectForKey("k"), ordered_json::parse(nestedArrays(c.depth - 1)));
            EXPECT_EQ(ordered_json::parse(readFile(file())), ordered_json::parse(text));
        } else {
            EXPECT_NE(report.find(file().string()), std::string::npos) << report;
            EXPECT_TRUE(defaults.dictionaryRepresentation().empty());
            EXPECT_EQ(readFile(dir.path() / "defaults.json.corrupt"), text);
            // With the deep file set aside, synchronize writes an empty object followed by a
            // newline.
            EXPECT_EQ(readFile(file()), "{}\n");
        }
    }
}

// A settings file is kilobytes. One longer than the bound, however it came to be (a sparse
// file costs no disk), is set aside unread and the store starts empty.
TEST_F(UserDefaultsTest, AFileLongerThanTheBoundIsSetAsideUnread) {
    struct Case {
        const char* name;
        std::uintmax_t size;
        bool kept;
    };
    const Case cases[] = {
        {"as long as the bound", FileOps::kMaxFileBytes, true},
        {"a byte longer", FileOps::kMaxFileBytes + 1, false},
        {"a sparse 64 GiB", std::uintmax_t{64} << 30, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(dir.path());
        std::filesystem::create_directory(dir.path());
        // A valid object, padded with spaces to the bound and a byte past, then with zeros.
        std::string text = R"({"k": "v"})";
        // Spaces pad the JSON to at most one byte past the bound. resize_file then extends it to
        // the case's size with zeros, which for 64 GiB makes a sparse file.
        text.resize(std::min<std::uintmax_t>(c.size, FileOps::kMaxFileBytes + 1), ' ');
        writeFile(file(), text);
        std::filesystem::resize_file(file(), c.size);

        ::testing::internal::CaptureStderr();
        std::optional<UserDefaults> defaults;
        // The optional lets the test check that construction does not throw while keeping the
        // store for the checks below.
        EXPECT_NO_THROW(defaults.emplace(dir.path()));
        const std::string report = ::testing::internal::GetCapturedStderr();
        ASSERT_TRUE(defaults);
        if (c.kept) {
            EXPECT_TRUE(report.empty()) << report;
            EXPECT_EQ(defaults->stringForKey("k"), "v");
            continue;
        }
        EXPECT_NE(report.find(file().string()), std::string::npos) << report;
        // The report must name the file and give the reason; "File too large" is the system's text
        // for EFBIG.
        EXPECT_NE(report.find("cannot be read (File too large)"), std::string::npos) << report;
        EXPECT_TRUE(defaults->dictionaryRepresentation().empty());
        EXPECT_FALSE(std::filesystem::exists(file()));
        std::error_code ec;
        // The set-aside copy keeps its full size, 64 GiB in the sparse case, so it was moved
        // whole.
        EXPECT_EQ(std::filesystem::file_size(dir.path() / "defaults.json.corrupt", ec), c.size)
            << ec.message();
    }
}

// Values longer than the bound are not written: the next start would set them all aside.
TEST_F(UserDefaultsTest, AWriteLongerThanTheBoundFailsAndKeepsTheOldFile) {
    writeOld();
    const std::string oldText = readFile(file());
    UserDefaults defaults(dir.path());
    // A value of kMaxFileBytes, plus the JSON around it, goes past the bound. synchronize must
    // fail at the Write step with EFBIG and leave no temporary.
    defaults.setString("v", std::string(FileOps::kMaxFileBytes, 'n'));
    const WriteResult result = defaults.synchronize();
    EXPECT_EQ(result.failedStep, WriteResult::Step::Write);
    EXPECT_EQ(result.error, EFBIG);
    EXPECT_EQ(readFile(file()), oldText);
    EXPECT_TRUE(strayFiles(dir.path()).empty());
}

// Real file operations, except that opening a file for reading can be refused with EACCES.
class ReadDenyingFileOps : public FileOps {
public:
    bool denyReading = false;

    int open(const char* path, int flags, mode_t mode) override {
        // Only plain read-only opens are refused. Opens with O_DIRECTORY and opens for writing go
        // through unchanged.
        if (denyReading && (flags & O_ACCMODE) == O_RDONLY && !(flags & O_DIRECTORY)) {
            errno = EACCES;
            return -1;
        }
        return FileOps::open(path, flags, mode);
    }
};

// Files the store cannot use. One it cannot read is set aside as a broken one is; anything
// other than a regular file is left as it is and never written over. Either way the store
// starts empty and says which file and why.
TEST_F(UserDefaultsTest, FilesItCannotUseAreSetAsideOrLeftAlone) {
    struct Case {
        std::string name;
        std::function<void(const UserDefaultsTest&)> arrange;
        std::string reason;
        bool setAside;
        std::function<bool(const UserDefaultsTest&)> leftAsItWas;
        bool denyReading = false; // as for a file of someone else, even to root
    };
    const Case cases[] = {
        {"unreadable",
         [](auto& t) {
             writeFile(t.file(), R"({"kept": "whole"})");
             std::filesystem::permissions(t.file(), std::filesystem::perms::none);
         },
         "cannot be read (Permission denied)", true, nullptr, true},
        {"a directory",
         [](auto& t) {
             // The directory gets content so leftAsItWas can show the store neither removed nor
             // replaced it.
             std::filesystem::create_directory(t.file());
             writeFile(t.file() / "inside", "x");
         },
         "is a directory", false, [](auto& t) { return readFile(t.file() / "inside") == "x"; }},
        {"a FIFO", [](auto& t) { ASSERT_EQ(::mkfifo(t.file().c_str(), 0600), 0); }, "is a FIFO",
         false, [](auto& t) { return std::filesystem::is_fifo(t.file()); }},
        {"a link to a device",
         [](auto& t) { std::filesystem::create_symlink("/dev/zero", t.file()); }, "is a device",
         false,
         [](auto& t) {
             // The link itself must be unchanged, still pointing at /dev/zero.
             return std::filesystem::is_symlink(t.file()) &&
                    std::filesystem::read_symlink(t.file()) == "/dev/zero";
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(dir.path());
        std::filesystem::create_directory(dir.path());
        c.arrange(*this);

        // Each case gets a fresh ops object, so denyReading applies only where the case sets it.
        auto ops = std::make_shared<ReadDenyingFileOps>();
        ops->denyReading = c.denyReading;
        ::testing::internal::CaptureStderr();
        UserDefaults defaults(dir.path(), ops);
        const std::string report = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(report.find(file().string()), std::string::npos) << report;
        EXPECT_NE(report.find(c.reason), std::string::npos) << report;
        EXPECT_TRUE(defaults.dictionaryRepresentation().empty());

        defaults.setString("new", "value");
        const WriteResult written = defaults.synchronize();
        const auto aside = dir.path() / "defaults.json.corrupt";
        if (c.setAside) {
            EXPECT_TRUE(written.ok());
            // The copy was set aside with no permissions, so read access is restored first to
            // check that it kept the original bytes.
            std::filesystem::permissions(aside, std::filesystem::perms::owner_read);
            EXPECT_EQ(readFile(aside), R"({"kept": "whole"})");
            EXPECT_EQ(UserDefaults(dir.path()).stringForKey("new"), "value");
        } else {
            // Files that are not regular are never written over. synchronize reports Refused,
            // nothing is set aside, and nothing is left beside the file.
            EXPECT_EQ(written.failedStep, WriteResult::Step::Refused);
            EXPECT_TRUE(c.leftAsItWas(*this));
            EXPECT_FALSE(std::filesystem::exists(aside));
            EXPECT_TRUE(strayFiles(dir.path()).empty());
        }
    }
}

TEST_F(UserDefaultsTest, ALinkIsFollowedAndWrittenThrough) {
    const auto real = dir.path() / "elsewhere" / "settings.json";
    std::filesystem::create_directory(real.parent_path());
    writeFile(real, R"({"old": 1})");
    // A relative link, resolved from dir, to a file in a subfolder.
    std::filesystem::create_symlink("elsewhere/settings.json", file());

    UserDefaults defaults(dir.path());
    EXPECT_EQ(defaults.objectForKey("old"), ordered_json(1));
    defaults.setString("new", "value");
    ASSERT_TRUE(defaults.synchronize().ok());

    // The store reads through the link and writes the merged object to the target with mode 0600.
    // The link stays in place, and no temporary is left in the target's folder.
    EXPECT_TRUE(std::filesystem::is_symlink(file())) << "the link was replaced by a copy";
    EXPECT_EQ(ordered_json::parse(readFile(real)), (ordered_json{{"old", 1}, {"new", "value"}}));
    EXPECT_EQ(modeOf(real), 0600u);
    EXPECT_TRUE(strayFiles(real.parent_path()).size() == 1) << "only settings.json there";
}

// Past the process's file-size limit the write fails instead of the process ending.
TEST_F(UserDefaultsTest, AWriteBeyondTheFileSizeLimitFailsAndKeepsTheOldFile) {
    writeOld();
    const std::string oldText = readFile(file());
    // writeWithFileSizeLimit runs the body under a 4096-byte file-size limit. By the checks below,
    // its status tells whether the run ended by signal or by exit, and exit code 0 means the body
    // returned true.
    const int status = testsupport::writeWithFileSizeLimit(4096, [&] {
        UserDefaults defaults(dir.path());
        // 100 000 bytes is far past the 4096-byte limit.
        defaults.setString("v", std::string(100000, 'n'));
        const WriteResult result = defaults.synchronize();
        return result.failedStep == WriteResult::Step::Write && result.error == EFBIG;
    });
    EXPECT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the write did not fail with EFBIG";
    EXPECT_EQ(readFile(file()), oldText);
    EXPECT_TRUE(strayFiles(dir.path()).empty());
}

TEST_F(UserDefaultsTest, StandardCanBePointedAtAFolder) {
    // Points the shared standard() store at the temporary folder, so a second store on the same
    // folder reads what it wrote.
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
    // The order of choice is QRV_HOME when set and non-empty, then XDG_CONFIG_HOME/qrv when
    // absolute, then HOME/.config/qrv. An empty QRV_HOME and a relative XDG_CONFIG_HOME are passed
    // over.
    const Case cases[] = {
        {"/q", "/x", "/h", "/q"},
        {"", "/x", "/h", "/x/qrv"},
        {std::nullopt, "/x", "/h", "/x/qrv"},
        {std::nullopt, "relative", "/h", "/h/.config/qrv"},
        {std::nullopt, std::nullopt, "/h", "/h/.config/qrv"},
    };
    // The app identity is global, so it is saved and restored around the cases. The QRV_ prefix is
    // what makes QRV_HOME the variable consulted.
    const AppIdentity saved = AppIdentity::current();
    AppIdentity::set({.programName = "qrv", .environmentPrefix = "QRV_"});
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
    AppIdentity::set(saved);
}

// Real file operations that call `before` ahead of the `at`-th one.
class SteppedFileOps : public FileOps {
public:
    // step counts every overridden call across all operations, and before runs just ahead of the
    // at-th one. at thus picks one point among the write's opens, writes, locks, syncs, closes,
    // renames and unlinks.
    int at = 0;
    std::function<void()> before;
    // Called ahead of each lock, which may wait for another writer.
    std::function<void()> beforeLock;

    int open(const char* path, int flags, mode_t mode) override {
        step();
        return FileOps::open(path, flags, mode);
    }
    ssize_t write(int fd, const void* data, std::size_t size) override {
        step();
        return FileOps::write(fd, data, size);
    }
    int flock(int fd, int operation) override {
        step();
        if (beforeLock) {
            beforeLock();
        }
        return FileOps::flock(fd, operation);
    }
    int fsync(int fd) override {
        step();
        return FileOps::fsync(fd);
    }
    int close(int fd) override {
        step();
        return FileOps::close(fd);
    }
    int rename(const char* from, const char* to) override {
        step();
        return FileOps::rename(from, to);
    }
    int unlink(const char* path) override {
        step();
        return FileOps::unlink(path);
    }

private:
    void step() {
        if (++calls_ == at && before) {
            before();
        }
    }
    int calls_ = 0;
};

// Two stores on one folder, the second one's whole write started before each step of the
// first one's. Both succeed, and the file is always one of the two whole documents.
TEST_F(UserDefaultsTest, TwoWritersOfOneFolderNeitherFailNorLoseTheFile) {
    // Twelve start points cover the first writer's synchronize. If it makes fewer calls than at,
    // before never runs, and the second writer runs afterwards.
    for (int at = 1; at <= 12; ++at) {
        SCOPED_TRACE("the second writer starts before step " + std::to_string(at));
        std::filesystem::remove_all(dir.path());
        writeOld();
        auto firstOps = std::make_shared<SteppedFileOps>();
        auto secondOps = std::make_shared<SteppedFileOps>();
        UserDefaults first(dir.path(), firstOps);
        UserDefaults second(dir.path(), secondOps);
        // With 300 000-byte values, a torn or mixed file would show a wrong length or mixed
        // digits.
        first.setString("v", std::string(300000, '1'));
        second.setString("v", std::string(300000, '2'));

        // Released when the second writer waits for the lock or has finished.
        std::counting_semaphore<2> paused(0);
        // beforeLock fires ahead of each of the second writer's locks. paused is therefore
        // released once the second writer reaches a lock, possibly one the first writer holds.
        secondOps->beforeLock = [&] { paused.release(); };
        // Set to a failure so a second write that never ran cannot pass as ok.
        WriteResult secondResult{WriteResult::Step::Open, -1};
        std::thread secondWriter;
        firstOps->at = at;
        // The first writer starts the second on a thread and waits on paused, until the second is
        // either at a lock or finished. paused can be released twice, so its count goes up to 2.
        firstOps->before = [&] {
            secondWriter = std::thread([&] {
                secondResult = second.synchronize();
                paused.release();
            });
            paused.acquire();
        };
        const WriteResult firstResult = first.synchronize();
        if (!secondWriter.joinable()) {
            secondResult = second.synchronize(); // the first writer had fewer steps
        } else {
            secondWriter.join();
        }

        EXPECT_TRUE(firstResult.ok()) << "step " << static_cast<int>(firstResult.failedStep);
        EXPECT_TRUE(secondResult.ok()) << "step " << static_cast<int>(secondResult.failedStep);
        const std::string v = UserDefaults(dir.path()).stringForKey("v");
        // Whichever writer finishes last wins, but the file must hold one value whole.
        EXPECT_TRUE(v == std::string(300000, '1') || v == std::string(300000, '2'))
            << "the file holds " << v.size() << " bytes of v";
        EXPECT_FALSE(std::filesystem::exists(dir.path() / "defaults.json.corrupt"));
        EXPECT_TRUE(strayFiles(dir.path()).empty());
    }
}

// A temporary file an interrupted write left behind is removed by the next write.
TEST_F(UserDefaultsTest, TemporaryFilesOfInterruptedWritesAreRemoved) {
    // The first synchronize must remove both of these leftover temporaries.
    writeFile(dir.path() / "defaults.json.tmp", "half");
    writeFile(dir.path() / "defaults.json.tmp.123.0", "half");
    UserDefaults defaults(dir.path());
    defaults.setString("k", "v");
    ASSERT_TRUE(defaults.synchronize().ok());
    EXPECT_TRUE(strayFiles(dir.path()).empty());
}

// Real file operations, except that one call can be made to fail.
class FaultyFileOps : public FileOps {
public:
    enum class Op { Open, Write, Flock, Fsync, Close, Rename };

    std::optional<Op> failing;
    int failOnCall = 1;
    int error = EIO;
    int halfWrites = 0; // the first writes write only half of what they are given
    // A write that returns 0 makes no progress; the WriteMakesNoProgress case expects the store to
    // stop and report a Write failure with EIO.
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
    int flock(int fd, int operation) override {
        return trip(Op::Flock) ? -1 : FileOps::flock(fd, operation);
    }
    int fsync(int fd) override { return trip(Op::Fsync) ? -1 : FileOps::fsync(fd); }
    int close(int fd) override {
        // The descriptor is really closed before a failure is reported, so a failed close does not
        // leak it.
        const int closed = FileOps::close(fd);
        return trip(Op::Close) ? -1 : closed;
    }
    int rename(const char* from, const char* to) override {
        return trip(Op::Rename) ? -1 : FileOps::rename(from, to);
    }

private:
    // Only calls of the chosen operation are counted, so failOnCall = 2 fails the second call of
    // that kind. After that one failure, later calls pass, because the count keeps rising past
    // failOnCall.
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
    // True when the failure comes after the new file has replaced the old one, so the new value is
    // expected on disk.
    bool newFileInPlace;
};

void PrintTo(const FaultCase& c, std::ostream* os) {
    *os << c.name;
}

class UserDefaultsFaultTest : public UserDefaultsTest,
                              public ::testing::WithParamInterface<FaultCase> {};

TEST_P(UserDefaultsFaultTest, FailedStepIsReportedAndTheOldFileKept) {
    writeOld();
    const std::string oldText = readFile(file());
    auto ops = std::make_shared<FaultyFileOps>();
    UserDefaults defaults(dir.path(), ops);
    GetParam().arrange(*ops); // the calls of the write are counted, not those of the read
    defaults.setString("v", std::string(100000, 'n'));

    const WriteResult result = defaults.synchronize();
    EXPECT_EQ(result.failedStep, GetParam().step);
    EXPECT_EQ(result.error, GetParam().error);
    EXPECT_TRUE(strayFiles(dir.path()).empty());
    const auto onDisk = UserDefaults(dir.path()).stringForKey("v");
    if (GetParam().newFileInPlace) {
        EXPECT_EQ(onDisk, std::string(100000, 'n'));
    } else {
        EXPECT_EQ(readFile(file()), oldText);
    }

    // Clearing failing stops trip, but writeNothing must be cleared as well. The retry shows the
    // values stayed in memory after the failed write.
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
                      // As FolderOpenFails shows, a failure of the first open is reported as Lock,
                      // so the second open is the one reported as Open.
                      o.failOnCall = 2;
                      o.error = EACCES;
                  },
                  Step::Open, EACCES, false},
        FaultCase{"ShortWriteThenNoSpace",
                  [](auto& o) {
                      // The first write is cut to half, so the store must write the rest, and that
                      // second write call fails with ENOSPC.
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
                      // EXDEV is the error rename gives across file systems; the result must carry
                      // it as given.
                      o.error = EXDEV;
                  },
                  Step::Rename, EXDEV, false},
        FaultCase{"FolderOpenFails",
                  [](auto& o) {
                      o.failing = Op::Open;
                      o.error = EMFILE;
                  },
                  Step::Lock, EMFILE, false},
        FaultCase{"LockFails",
                  [](auto& o) {
                      o.failing = Op::Flock;
                      o.error = ENOLCK;
                  },
                  Step::Lock, ENOLCK, false},
        FaultCase{"FolderFsyncFails",
                  [](auto& o) {
                      o.failing = Op::Fsync;
                      // The second fsync fails and is reported as SyncFolder. The new file is
                      // already in place by then, hence newFileInPlace.
                      o.failOnCall = 2;
                  },
                  Step::SyncFolder, EIO, true},
        FaultCase{"ShortWritesAreContinued", [](auto& o) { o.halfWrites = 5; }, Step::None, 0,
                  true}),
    [](const auto& info) { return info.param.name; });

} // namespace
} // namespace foundation
