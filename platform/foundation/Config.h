#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace foundation {

// Settings the application reads at start-up (identifiers, keys, addresses) from three places
// it names: an environment prefix, a JSON file and built-in defaults.
//
// A key's value is the environment variable <prefix><UPPER_SNAKE_KEY> when set and not empty,
// else the string under the key in the file, else the default. Nothing here prints or lists
// the values.
class Config {
public:
    using Values = std::map<std::string, std::string, std::less<>>;

    // Reads `file`, a JSON object of strings. A file that is missing is silently absent; one
    // that cannot be read (one longer than FileOps::kMaxFileBytes included), is not a regular
    // file or is not such an object is reported once on stderr and ignored, as is a member that
    // is not a string.
    Config(const std::filesystem::path& file, std::string environmentPrefix, Values defaults);

    // "" for a key that has no value anywhere.
    std::string value(std::string_view key) const;
    // "wechatAppId" -> "<prefix>WECHAT_APP_ID".
    std::string environmentName(std::string_view key) const;

private:
    std::string prefix_;
    Values defaults_;
    Values file_;
};

} // namespace foundation
