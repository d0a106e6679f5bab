#include "platform/foundation/Config.h"

#include "tests/foundation/ScopedEnv.h"
#include "tests/foundation/TempFolder.h"

#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

namespace foundation {
namespace {

using testing::ScopedEnv;
using testing::TempFolder;

// A value's form: a fixed prefix, then `count` characters (one or more when unset) from `chars`.
struct Form {
    std::string prefix;
    std::string_view chars;
    std::optional<std::size_t> count;
};

constexpr std::string_view kHex = "0123456789abcdef";
constexpr std::string_view kDigits = "0123456789";
constexpr std::string_view kUrl =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-._~/:?=&%";

bool hasForm(std::string_view value, const Form& form) {
    if (!value.starts_with(form.prefix)) {
        return false;
    }
    const auto rest = value.substr(form.prefix.size());
    const bool sized = form.count ? rest.size() == *form.count : !rest.empty();
    return sized && rest.find_first_not_of(form.chars) == std::string_view::npos;
}

void writeConfig(const TempFolder& dir, const std::string& text) {
    std::ofstream(dir.path() / "config.json", std::ios::binary) << text;
}

TEST(ConfigTest, EnvironmentNameIsUpperSnakeCase) {
    const std::pair<std::string, std::string> cases[] = {
        {"wechatAppId", "QRV_WECHAT_APP_ID"}, {"qqRedirectUrl", "QRV_QQ_REDIRECT_URL"},
        {"apiBaseUrl", "QRV_API_BASE_URL"},   {"weiboAppSecret", "QRV_WEIBO_APP_SECRET"},
        {"pushChannel", "QRV_PUSH_CHANNEL"},
    };
    for (const auto& [key, name] : cases) {
        EXPECT_EQ(Config::environmentName(key), name);
    }
}

TEST(ConfigTest, EnvironmentOverridesFileOverridesDefault) {
    struct Case {
        std::optional<std::string> env;
        std::optional<std::string> file;
        std::string expected;
    };
    const Case cases[] = {
        {std::nullopt, std::nullopt, "http://localhost:8080/dOzirev/"},
        {std::nullopt, "http://file.test/", "http://file.test/"},
        {"http://env.test/", "http://file.test/", "http://env.test/"},
        {"http://env.test/", std::nullopt, "http://env.test/"},
        {"", "http://file.test/", "http://file.test/"},
    };
    for (const auto& c : cases) {
        TempFolder dir;
        if (c.file) {
            writeConfig(dir, nlohmann::json{{"apiBaseUrl", *c.file}}.dump());
        }
        ScopedEnv env;
        c.env ? env.set("QRV_API_BASE_URL", *c.env) : env.unset("QRV_API_BASE_URL");
        const Config config(dir.path());
        EXPECT_EQ(config.apiBaseUrl(), c.expected)
            << "env " << c.env.value_or("unset") << ", file " << c.file.value_or("none");
    }
}

TEST(ConfigTest, UnknownKeyWithoutValueIsEmpty) {
    TempFolder dir;
    writeConfig(dir, R"({"extraKey": "from file"})");
    const Config config(dir.path());
    EXPECT_EQ(config.value("noSuchKey"), "");
    EXPECT_EQ(config.value("extraKey"), "from file");
}

TEST(ConfigTest, EveryBuiltInDefaultHasItsForm) {
    struct Case {
        std::string (Config::*accessor)() const;
        std::string key;
        Form form;
    };
    const Case cases[] = {
        {&Config::wechatAppId, "wechatAppId", {"wx", kHex, 16}},
        {&Config::wechatAppSecret, "wechatAppSecret", {"", kHex, 32}},
        {&Config::socialAppKey, "socialAppKey", {"", kHex, 24}},
        {&Config::qqAppId, "qqAppId", {"", kDigits, 10}},
        {&Config::qqRedirectUrl, "qqRedirectUrl", {"http://", kUrl, std::nullopt}},
        {&Config::weiboAppKey, "weiboAppKey", {"", kDigits, 10}},
        {&Config::weiboAppSecret, "weiboAppSecret", {"", kHex, 32}},
        {&Config::weiboRedirectUrl, "weiboRedirectUrl", {"https://", kUrl, std::nullopt}},
        {&Config::pushAppKey, "pushAppKey", {"", kHex, 24}},
        {&Config::pushChannel, "pushChannel", {"Publish channel", "", 0}},
        {&Config::apiBaseUrl, "apiBaseUrl", {"http://localhost:8080/dOzirev/", "", 0}},
        {&Config::wechatApiBaseUrl, "wechatApiBaseUrl", {"https://", kUrl, std::nullopt}},
    };
    TempFolder dir;
    ScopedEnv env;
    for (const auto& c : cases) {
        env.unset(Config::environmentName(c.key));
    }
    const Config config(dir.path());
    for (const auto& c : cases) {
        const std::string value = (config.*c.accessor)();
        EXPECT_EQ(value, config.value(c.key)) << c.key;
        EXPECT_TRUE(hasForm(value, c.form)) << c.key << " has not its form";
    }
}

TEST(ConfigTest, BrokenFileIsReportedWithoutValuesAndIgnored) {
    const std::string files[] = {
        R"({"wechatAppSecret": "0123456789abcdef0123456789abcdef)",
        R"(["0123456789abcdef0123456789abcdef"])",
        R"({"wechatAppSecret": 123456789, "qqAppId": "0123456789abcdef0123456789abcdef"})",
    };
    for (const auto& text : files) {
        TempFolder dir;
        writeConfig(dir, text);
        ScopedEnv env;
        env.unset("QRV_WECHAT_APP_SECRET");
        ::testing::internal::CaptureStderr();
        const Config config(dir.path());
        const std::string report = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(report.find("config.json"), std::string::npos) << text;
        EXPECT_EQ(report.find("0123456789"), std::string::npos)
            << "a value was printed: " << report;
        EXPECT_TRUE(hasForm(config.wechatAppSecret(), {"", kHex, 32}));
    }
}

} // namespace
} // namespace foundation
