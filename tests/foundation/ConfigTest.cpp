/*
 * Tests Config, which reads string values from a JSON file, lets an environment variable built
 * from a prefix and the key override each one, and otherwise falls back to built-in defaults.
 * read() builds a new Config on each call, so a test writes the file and sets the environment
 * before calling it. Files or members it cannot use are reported on stderr. The tests capture
 * stderr to check that the path and the reason appear and that no value does.
 */
#include "platform/foundation/Config.h"

#include "platform/foundation/FileOps.h"
#include "platform/foundation/JsonReader.h"
#include "tests/foundation/ScopedEnv.h"
#include "tests/foundation/TempFolder.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace foundation {
namespace {

using testing::ScopedEnv;
using testing::TempFolder;

// Tests search stderr for its first ten characters to show that no value from the file was
// printed.
constexpr const char* kSecret = "0123456789abcdef0123456789abcdef";

// A file setting appSecret, followed by spaces up to `bytes`.
std::string paddedTo(std::size_t bytes) {
    std::string text = std::string(R"({"appSecret": ")") + kSecret + "\"}";
    // Padding is added only when bytes is larger than the text, so paddedTo(1) gives the bare
    // object.
    text.resize(std::max(bytes, text.size()), ' ');
    return text;
}

class ConfigTest : public ::testing::Test {
public:
    std::filesystem::path file() const { return dir.path() / "config.json"; }
    void write(const std::string& text) const { std::ofstream(file(), std::ios::binary) << text; }
    Config read() const {
        // These defaults are the values left in place when a file is refused. "built-in" marks
        // appSecret as not having come from the file.
        return Config(file(), "CONFIG_TEST_",
                      {{"apiBaseUrl", "http://default.test/"}, {"appSecret", "built-in"}});
    }

    TempFolder dir;
};

TEST_F(ConfigTest, EnvironmentNameIsThePrefixAndUpperSnakeCase) {
    // A camelCase key is split before each capital letter, and a digit stays with the letter
    // before it, so v2Key becomes V2_KEY.
    const std::pair<std::string, std::string> cases[] = {
        {"wechatAppId", "CONFIG_TEST_WECHAT_APP_ID"},
        {"qqRedirectUrl", "CONFIG_TEST_QQ_REDIRECT_URL"},
        {"v2Key", "CONFIG_TEST_V2_KEY"},
    };
    const Config config = read();
    for (const auto& [key, name] : cases) {
        EXPECT_EQ(config.environmentName(key), name);
    }
}

TEST_F(ConfigTest, EnvironmentOverridesFileOverridesDefault) {
    struct Case {
        std::optional<std::string> env;
        std::optional<std::string> file;
        std::string expected;
    };
    const Case cases[] = {
        {std::nullopt, std::nullopt, "http://default.test/"},
        {std::nullopt, "http://file.test/", "http://file.test/"},
        {"http://env.test/", "http://file.test/", "http://env.test/"},
        {"http://env.test/", std::nullopt, "http://env.test/"},
        {"", "http://file.test/", "http://file.test/"},
    };
    for (const auto& c : cases) {
        // The previous case's file is deleted, so the cases without a file see only the defaults.
        std::filesystem::remove(file());
        if (c.file) {
            write(nlohmann::json{{"apiBaseUrl", *c.file}}.dump());
        }
        ScopedEnv env;
        c.env ? env.set("CONFIG_TEST_API_BASE_URL", *c.env) : env.unset("CONFIG_TEST_API_BASE_URL");
        EXPECT_EQ(read().value("apiBaseUrl"), c.expected)
            << "env " << c.env.value_or("unset") << ", file " << c.file.value_or("none");
    }
}

TEST_F(ConfigTest, UnknownKeyWithoutValueIsEmpty) {
    write(R"({"extraKey": "from file"})");
    const Config config = read();
    EXPECT_EQ(config.value("noSuchKey"), "");
    EXPECT_EQ(config.value("extraKey"), "from file");
}

// Files the reader cannot use: each is said on stderr with the file and the reason, without
// its values, and the built-in values stand.
TEST_F(ConfigTest, FilesItCannotUseAreReportedAndIgnored) {
    struct Case {
        std::string name;
        std::function<void(const ConfigTest&)> arrange;
        std::string reason;
    };
    // One level past JsonReader's limit, so the file is otherwise valid JSON but is still refused.
    const std::size_t tooDeep = JsonReader::kMaxDepth + 1;
    const Case cases[] = {
        {"torn", [](auto& t) { t.write(std::string(R"({"appSecret": ")") + kSecret); },
         "not a JSON object"},
        {"an array", [](auto& t) { t.write(std::string(R"([")") + kSecret + "\"]"); },
         "not a JSON object"},
        {"too deep",
         [&](auto& t) {
             t.write(R"({"appSecret": ")" + std::string(kSecret) +
                     "\", \"x\": " + std::string(tooDeep, '[') + std::string(tooDeep, ']') + "}");
         },
         "not a JSON object"},
        {"unreadable",
         [](auto& t) {
             t.write(std::string(R"({"appSecret": ")") + kSecret + "\"}");
             std::filesystem::permissions(t.file(), std::filesystem::perms::none);
         },
         "cannot be read (Permission denied)"},
        {"a link loop",
         [](auto& t) { std::filesystem::create_symlink(t.file().filename(), t.file()); },
         "cannot be read (Too many levels of symbolic links)"},
        {"a directory", [](auto& t) { std::filesystem::create_directory(t.file()); },
         "is a directory"},
        {"a FIFO", [](auto& t) { ASSERT_EQ(::mkfifo(t.file().c_str(), 0600), 0); }, "is a FIFO"},
        {"a link to a device",
         [](auto& t) { std::filesystem::create_symlink("/dev/zero", t.file()); }, "is a device"},
        {"a byte too long", [](auto& t) { t.write(paddedTo(FileOps::kMaxFileBytes + 1)); },
         "cannot be read (File too large)"},
        {"a sparse 64 GiB",
         [](auto& t) {
             t.write(paddedTo(1));
             // Extending the file without writing data makes it sparse, so its size alone has to
             // trigger the refusal.
             std::filesystem::resize_file(t.file(), std::uintmax_t{64} << 30);
         },
         "cannot be read (File too large)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Permission bits do not stop root from reading, so this case cannot fail for root.
        if (c.name == "unreadable" && ::geteuid() == 0) {
            continue; // root reads it anyway
        }
        // remove_all because an earlier case may have left a directory at the path.
        std::filesystem::remove_all(file());
        c.arrange(*this);
        ScopedEnv env;
        env.unset("CONFIG_TEST_APP_SECRET");
        ::testing::internal::CaptureStderr();
        const Config config = read();
        const std::string report = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(report.find(file().string()), std::string::npos) << report;
        EXPECT_NE(report.find(c.reason), std::string::npos) << report;
        EXPECT_EQ(report.find("0123456789"), std::string::npos)
            << "a value was printed: " << report;
        EXPECT_EQ(config.value("appSecret"), "built-in");
        std::error_code ignored;
        // Gives the owner's permissions back after the unreadable case so the next removal and the
        // folder's cleanup can delete the file. nofollow keeps a link from changing its target,
        // and errors are ignored because the path may be missing or a loop.
        std::filesystem::permissions(
            file(), std::filesystem::perms::owner_all,
            std::filesystem::perm_options::add | std::filesystem::perm_options::nofollow, ignored);
    }
}

TEST_F(ConfigTest, MembersThatAreNotTextAreIgnoredWithTheirNameEscaped) {
    // appSecret is a number and the oddly named key holds an array, so both are reported and
    // skipped, while the string member qqAppId still loads.
    write(std::string(R"({"appSecret": 123456789, "qqAppId": ")") + kSecret +
          R"(", "evil\u001b[2Jkey": [1]})");
    ScopedEnv env;
    env.unset("CONFIG_TEST_APP_SECRET");
    ::testing::internal::CaptureStderr();
    const Config config = read();
    const std::string report = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(report.find("\"appSecret\" is not a string"), std::string::npos) << report;
    EXPECT_NE(report.find(R"("evil\u001b[2Jkey" is not a string)"), std::string::npos) << report;
    EXPECT_EQ(report.find('\x1b'), std::string::npos) << "a control character reached stderr";
    EXPECT_EQ(report.find("0123456789"), std::string::npos) << "a value was printed: " << report;
    EXPECT_EQ(config.value("appSecret"), "built-in");
    EXPECT_EQ(config.value("qqAppId"), kSecret);
}

} // namespace
} // namespace foundation
