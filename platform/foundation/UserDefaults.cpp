#include "platform/foundation/UserDefaults.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace foundation {

namespace {

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// Renames an unreadable settings file out of the way without replacing an earlier one.
void setAside(const std::filesystem::path& file) {
    std::error_code ec;
    for (int n = 0;; ++n) {
        std::filesystem::path target = file;
        target += n == 0 ? ".corrupt" : ".corrupt." + std::to_string(n);
        if (std::filesystem::exists(target, ec)) {
            continue;
        }
        std::filesystem::rename(file, target, ec);
        if (ec) {
            std::fprintf(stderr,
                         "UserDefaults: %s is unreadable and could not be moved aside (%s)\n",
                         file.c_str(), ec.message().c_str());
        } else {
            std::fprintf(stderr, "UserDefaults: %s is unreadable; moved to %s, starting empty\n",
                         file.c_str(), target.c_str());
        }
        return;
    }
}

} // namespace

UserDefaults& UserDefaults::standard() {
    static UserDefaults defaults(defaultFolder());
    return defaults;
}

void UserDefaults::resetStandardForFolder(const std::filesystem::path& folder) {
    standard().open(folder, std::make_shared<FileOps>());
}

std::filesystem::path UserDefaults::defaultFolder() {
    if (auto home = environment("QRV_HOME"); !home.empty()) {
        return home;
    }
    if (std::filesystem::path xdg = environment("XDG_CONFIG_HOME"); xdg.is_absolute()) {
        return xdg / "qrv";
    }
    std::filesystem::path home = environment("HOME");
    return (home.empty() ? std::filesystem::path(".") : home) / ".config" / "qrv";
}

UserDefaults::UserDefaults(std::filesystem::path folder, std::shared_ptr<FileOps> ops) {
    open(std::move(folder), std::move(ops));
}

void UserDefaults::open(std::filesystem::path folder, std::shared_ptr<FileOps> ops) {
    std::lock_guard lock(mutex_);
    folder_ = std::move(folder);
    ops_ = std::move(ops);
    values_ = nlohmann::ordered_json::object();

    const auto file = filePath();
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        std::error_code ec;
        if (std::filesystem::exists(file, ec)) {
            std::fprintf(stderr, "UserDefaults: cannot read %s; starting empty\n", file.c_str());
        }
        return;
    }
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    in.close();
    auto parsed = nlohmann::ordered_json::parse(text, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        setAside(file);
        return;
    }
    values_ = std::move(parsed);
}

std::optional<nlohmann::ordered_json> UserDefaults::objectForKey(std::string_view key) const {
    std::lock_guard lock(mutex_);
    auto it = values_.find(std::string(key));
    if (it == values_.end()) {
        return std::nullopt;
    }
    return *it;
}

std::string UserDefaults::stringForKey(std::string_view key) const {
    auto value = objectForKey(key);
    return value && value->is_string() ? value->get<std::string>() : std::string();
}

bool UserDefaults::boolForKey(std::string_view key) const {
    auto value = objectForKey(key);
    if (!value) {
        return false;
    }
    if (value->is_boolean()) {
        return value->get<bool>();
    }
    return value->is_number() && value->get<double>() != 0;
}

void UserDefaults::setObject(std::string_view key, nlohmann::ordered_json value) {
    if (value.is_null()) {
        removeObjectForKey(key);
        return;
    }
    std::lock_guard lock(mutex_);
    values_[std::string(key)] = std::move(value);
}

void UserDefaults::setString(std::string_view key, std::string value) {
    setObject(key, std::move(value));
}

void UserDefaults::setBool(std::string_view key, bool value) {
    setObject(key, value);
}

void UserDefaults::removeObjectForKey(std::string_view key) {
    std::lock_guard lock(mutex_);
    values_.erase(std::string(key));
}

nlohmann::ordered_json UserDefaults::dictionaryRepresentation() const {
    std::lock_guard lock(mutex_);
    return values_;
}

WriteResult UserDefaults::synchronize() {
    // Held throughout: writers share one temporary file name.
    std::lock_guard lock(mutex_);
    const std::string text =
        values_.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";

    std::error_code ec;
    if (!std::filesystem::is_directory(folder_, ec)) {
        std::filesystem::create_directories(folder_, ec);
        if (!ec) {
            std::filesystem::permissions(folder_, std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::replace, ec);
        }
        if (ec) {
            return {WriteResult::Step::CreateFolder, ec.value()};
        }
    }
    return ops_->replaceFile(filePath(), text, 0600);
}

} // namespace foundation
