#include "platform/foundation/Config.h"

#include "platform/foundation/UserDefaults.h"

#include <array>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <utility>

namespace foundation {

namespace {

// Made-up values of the forms the services use.
constexpr std::array<std::pair<std::string_view, std::string_view>, 13> kDefaults{{
    {"wechatAppId", "wx3f9a0c6e1b7d2485"},
    {"wechatAppSecret", "5c1e8a2f7d0b94e36a1c5f8d2b7e0a49"},
    {"socialAppKey", "6d2a9f4c0e8b17a35c9e2d40"},
    {"qqAppId", "1104839265"},
    {"qqRedirectUrl", "http://www.example.com/qrv/qq-login.html"},
    {"weiboAppKey", "2748106395"},
    {"weiboAppSecret", "e07b4d19a3c85f62d0e9b1a74c3f8e25"},
    {"weiboRedirectUrl", "https://api.example.com/qrv/weibo/callback"},
    {"pushAppKey", "8b3e1f7a0c5d9e2b46a1f803"},
    {"pushChannel", "Publish channel"},
    {"apiBaseUrl", "http://localhost:8080/dOzirev/"},
    {"wechatApiBaseUrl", "https://api.wechat.example.com"},
    {"geocoderUrl", "https://nominatim.openstreetmap.org"},
}};

} // namespace

Config& Config::shared() {
    static Config config(UserDefaults::defaultFolder());
    return config;
}

Config::Config(const std::filesystem::path& folder) {
    const auto file = folder / "config.json";
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return;
    }
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const auto parsed = nlohmann::json::parse(text, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        // The parser's message quotes the text, so it is not shown.
        std::fprintf(stderr, "Config: %s is not a JSON object; ignored\n", file.c_str());
        return;
    }
    for (const auto& [key, value] : parsed.items()) {
        if (value.is_string()) {
            file_.emplace(key, value.get<std::string>());
        } else {
            std::fprintf(stderr, "Config: %s: \"%s\" is not a string; ignored\n", file.c_str(),
                         key.c_str());
        }
    }
}

std::string Config::environmentName(std::string_view key) {
    std::string name = "QRV_";
    for (std::size_t i = 0; i < key.size(); ++i) {
        const auto c = static_cast<unsigned char>(key[i]);
        if (i > 0 && std::isupper(c) &&
            (std::islower(static_cast<unsigned char>(key[i - 1])) ||
             std::isdigit(static_cast<unsigned char>(key[i - 1])))) {
            name += '_';
        }
        name += static_cast<char>(std::toupper(c));
    }
    return name;
}

std::string Config::value(std::string_view key) const {
    if (const char* env = std::getenv(environmentName(key).c_str()); env && *env) {
        return env;
    }
    if (auto it = file_.find(key); it != file_.end()) {
        return it->second;
    }
    for (const auto& [name, fallback] : kDefaults) {
        if (name == key) {
            return std::string(fallback);
        }
    }
    return {};
}

} // namespace foundation
