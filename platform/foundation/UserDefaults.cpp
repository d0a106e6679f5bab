/*
 * Keeps the application's settings as one JSON object in memory behind a mutex. The object is
 * loaded from defaults.json when the store opens and written whole by synchronize through FileOps.
 * Loading sorts the file into missing, not a regular file, unreadable, unparsable or good. Every
 * bad case leaves the store empty, and when the file stays in place, refusal_ holds the errno that
 * makes synchronize refuse to write over it.
 */
#include "platform/foundation/UserDefaults.h"

#include "platform/foundation/AppIdentity.h"
#include "platform/foundation/JsonReader.h"
#include "platform/foundation/Printable.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace foundation {

namespace {

// Renames a settings file the store cannot use out of the way without replacing an earlier
// one; false when it stays in place.
bool setAside(const std::filesystem::path& file, const std::string& reason) {
    std::error_code ec;
    // Tries .corrupt, then .corrupt.1, .corrupt.2 and so on, skipping any name already taken.
    // symlink_status does not follow links, so a dangling link also counts as taken.
    for (int n = 0;; ++n) {
        std::filesystem::path target = file;
        target += n == 0 ? ".corrupt" : ".corrupt." + std::to_string(n);
        if (std::filesystem::exists(std::filesystem::symlink_status(target, ec))) {
            continue;
        }
        std::filesystem::rename(file, target, ec);
        if (ec) {
            std::fprintf(stderr,
                         "UserDefaults: %s %s and could not be moved aside (%s); starting empty, "
                         "it is not overwritten\n",
                         printable(file.string()).c_str(), reason.c_str(), ec.message().c_str());
            return false;
        }
        std::fprintf(stderr, "UserDefaults: %s %s; moved to %s, starting empty\n",
                     printable(file.string()).c_str(), reason.c_str(),
                     printable(target.string()).c_str());
        return true;
    }
}

} // namespace

UserDefaults& UserDefaults::standard() {
    static UserDefaults defaults(defaultFolder());
    return defaults;
}

void UserDefaults::resetStandardForFolder(const std::filesystem::path& folder) {
    // Replaces the folder, the file operations, the values and the refusal of the one shared store
    // in place, so references already taken to standard() see the new folder.
    standard().open(folder, std::make_shared<FileOps>());
}

std::filesystem::path UserDefaults::defaultFolder() {
    const auto& identity = AppIdentity::current();
    // A non-empty prefixed HOME is used as the folder itself, with no program name appended.
    if (auto home = identity.environment("HOME"); !home.empty()) {
        return home;
    }
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    // An unset or relative XDG_CONFIG_HOME is ignored. For example, "config" falls through to
    // $HOME/.config/<program>, or ./.config/<program> with no HOME.
    if (std::filesystem::path folder = xdg ? xdg : ""; folder.is_absolute()) {
        return folder / identity.programName;
    }
    const char* home = std::getenv("HOME");
    return (home && *home ? std::filesystem::path(home) : std::filesystem::path(".")) / ".config" /
           identity.programName;
}

UserDefaults::UserDefaults(std::filesystem::path folder, std::shared_ptr<FileOps> ops) {
    open(std::move(folder), std::move(ops));
}

void UserDefaults::open(std::filesystem::path folder, std::shared_ptr<FileOps> ops) {
    std::lock_guard lock(mutex_);
    folder_ = std::move(folder);
    ops_ = std::move(ops);
    // Cleared before loading, so a reopen that finds no file or a bad one starts empty, with no
    // refusal left over from the previous folder.
    values_ = nlohmann::ordered_json::object();
    refusal_ = 0;
    load();
}

void UserDefaults::load() {
    const auto file = filePath();
    ReadResult read = ops_->readFile(file);
    switch (read.status) {
    case ReadResult::Status::Missing:
        return;
    case ReadResult::Status::NotRegular:
        std::fprintf(stderr,
                     "UserDefaults: %s is %s, not a regular file; starting empty, it is left "
                     "alone\n",
                     printable(file.string()).c_str(), read.kind);
        // synchronize then reports EISDIR for a directory in place and EINVAL for any other kind
        // of file.
        refusal_ = std::filesystem::is_directory(file) ? EISDIR : EINVAL;
        return;
    case ReadResult::Status::Failed:
        // The store refuses to write only when the file could not be moved aside. Once it has been
        // renamed, synchronize is free to write a new file in its place.
        if (!setAside(file, std::string("cannot be read (") + std::strerror(read.error) + ")")) {
            refusal_ = read.error;
        }
        return;
    case ReadResult::Status::Read:
        break;
    }
    auto parsed = JsonReader::parse(read.text);
    // Valid JSON that is not an object, such as an array or a number, is set aside just like
    // unparsable text.
    if (parsed.is_discarded() || !parsed.is_object()) {
        if (!setAside(file, "is not a JSON object of at most " +
                                std::to_string(JsonReader::kMaxDepth) + " levels")) {
            refusal_ = EINVAL;
        }
        return;
    }
    values_ = std::move(parsed);
}

// Returns a copy, so the caller keeps nothing that points into values_ once the lock is released.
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
    // Numbers count by value: 0.5 is true and 0 is false. Strings, including "true", are always
    // false.
    return value->is_number() && value->get<double>() != 0;
}

void UserDefaults::setObject(std::string_view key, nlohmann::ordered_json value) {
    // Null is never stored, so a key set to null reads back as absent.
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
    std::lock_guard lock(mutex_);
    // Every call returns the same errno until the store is reopened, so the file kept in place is
    // never written over.
    if (refusal_ != 0) {
        return {WriteResult::Step::Refused, refusal_};
    }
    // Indented by two spaces. Invalid UTF-8 in strings is replaced instead of making dump throw.
    const std::string text =
        values_.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";

    std::error_code ec;
    if (!std::filesystem::is_directory(folder_, ec)) {
        std::filesystem::create_directories(folder_, ec);
        if (!ec) {
            // Only a folder this call created is restricted to its owner; a folder that already
            // exists keeps its permissions.
            std::filesystem::permissions(folder_, std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::replace, ec);
        }
        if (ec) {
            return {WriteResult::Step::CreateFolder, ec.value()};
        }
    }
    // A link is written through: the file it names is replaced, the link stays.
    std::filesystem::path target = filePath();
    if (std::filesystem::is_symlink(target, ec)) {
        if (auto resolved = std::filesystem::canonical(target, ec); !ec) {
            target = std::move(resolved);
        }
    }
    return ops_->replaceFile(target, text, 0600);
}

} // namespace foundation
