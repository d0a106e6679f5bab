/*
 * Tests AppConfig: how a key becomes an environment variable name, that an environment value beats
 * config.json and config.json beats the built-in default, and that every built-in default has the
 * expected shape. Form and hasForm check that shape without fixing a value's content.
 */
#include "shell/AppConfig.h"

#include "tests/foundation/ScopedEnv.h"
#include "tests/foundation/TempFolder.h"

#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

namespace {

using foundation::testing::ScopedEnv;
using foundation::testing::TempFolder;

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

// For example, {"wx", kHex, 16} accepts "wx" followed by exactly 16 lowercase hex digits, while an
// unset count asks for at least one character.
bool hasForm(std::string_view value, const Form& form) {
    if (!value.starts_with(form.prefix)) {
        return false;
    }
    const auto rest = value.substr(form.prefix.size());
    const bool sized = form.count ? rest.size() == *form.count : !rest.empty();
    // With empty chars, only an empty rest passes, so a count of 0 with no chars means the value
    // must equal the prefix exactly.
    return sized && rest.find_first_not_of(form.chars) == std::string_view::npos;
}

TEST(AppConfigTest, EnvironmentNameIsUpperSnakeCase) {
    const std::pair<std::string, std::string> cases[] = {
        {"wechatAppId", "QRV_WECHAT_APP_ID"}, {"qqRedirectUrl", "QRV_QQ_REDIRECT_URL"},
        {"apiBaseUrl", "QRV_API_BASE_URL"},   {"weiboAppSecret", "QRV_WEIBO_APP_SECRET"},
        {"pushChannel", "QRV_PUSH_CHANNEL"},
    };
    // The new folder has no config.json, so the file supplies nothing.
    TempFolder dir;
    const AppConfig config(dir.path());
    for (const auto& [key, name] : cases) {
        EXPECT_EQ(config.environmentName(key), name);
    }
}

TEST(AppConfigTest, EnvironmentOverridesFileOverridesDefault) {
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
            // The temporary stream is flushed and closed at the end of this statement, before
            // AppConfig is built.
            std::ofstream(dir.path() / "config.json", std::ios::binary)
                << nlohmann::json{{"apiBaseUrl", *c.file}}.dump();
        }
        ScopedEnv env;
        // Unsetting in the other cases keeps any value inherited by the test process from leaking
        // in.
        c.env ? env.set("QRV_API_BASE_URL", *c.env) : env.unset("QRV_API_BASE_URL");
        const AppConfig config(dir.path());
        EXPECT_EQ(config.apiBaseUrl(), c.expected)
            << "env " << c.env.value_or("unset") << ", file " << c.file.value_or("none");
    }
}

TEST(AppConfigTest, EveryBuiltInDefaultHasItsForm) {
    struct Case {
        // A pointer to a const member function, called through .* below.
        std::string (AppConfig::*accessor)() const;
        std::string key;
        Form form;
    };
    const Case cases[] = {
        {&AppConfig::wechatAppId, "wechatAppId", {"wx", kHex, 16}},
        {&AppConfig::wechatAppSecret, "wechatAppSecret", {"", kHex, 32}},
        {&AppConfig::socialAppKey, "socialAppKey", {"", kHex, 24}},
        {&AppConfig::qqAppId, "qqAppId", {"", kDigits, 10}},
        {&AppConfig::qqRedirectUrl, "qqRedirectUrl", {"http://", kUrl, std::nullopt}},
        {&AppConfig::weiboAppKey, "weiboAppKey", {"", kDigits, 10}},
        {&AppConfig::weiboAppSecret, "weiboAppSecret", {"", kHex, 32}},
        {&AppConfig::weiboRedirectUrl, "weiboRedirectUrl", {"https://", kUrl, std::nullopt}},
        {&AppConfig::pushAppKey, "pushAppKey", {"", kHex, 24}},
        {&AppConfig::pushChannel, "pushChannel", {"Publish channel", "", 0}},
        {&AppConfig::apiBaseUrl, "apiBaseUrl", {"http://localhost:8080/dOzirev/", "", 0}},
        {&AppConfig::wechatApiBaseUrl, "wechatApiBaseUrl", {"https://", kUrl, std::nullopt}},
        {&AppConfig::articlePageUrl, "articlePageUrl", {"https://", kUrl, std::nullopt}},
    };
    TempFolder dir;
    ScopedEnv env;
    const AppConfig config(dir.path());
    for (const auto& c : cases) {
        // Every variable named after a key is unset before any accessor is read, and the folder
        // has no file, so each value checked is a built-in default.
        env.unset(config.environmentName(c.key));
    }
    for (const auto& c : cases) {
        const std::string value = (config.*c.accessor)();
        // Each named accessor must agree with the lookup by key.
        EXPECT_EQ(value, config.value(c.key)) << c.key;
        EXPECT_TRUE(hasForm(value, c.form)) << c.key << " has not its form";
    }
}

} // namespace
