#pragma once

#include <string>
#include <string_view>

namespace foundation {

// What the toolkit names after the application: its user agent, keyring entries, settings
// folder, environment variables and messages. The application sets it once at start-up,
// before anything reads it; until then a neutral identity stands in.
struct AppIdentity {
    // "Name/version" in the user agent; "Name: key" labels keyring entries.
    std::string name = "App";
    std::string version = "1.0";
    // The settings folder's name and the prefix of messages on stderr.
    std::string programName = "app";
    // Prefix of the environment variables read: <prefix>HOME, <prefix>RESOURCES, ...
    std::string environmentPrefix = "APP_";
    // Reverse-domain name; the keyring's schema is "<identifier>.Secret".
    std::string identifier = "org.example.app";
    // The folder of named images, unless <prefix>RESOURCES names another.
    std::string resourceFolder = "resources";

    static const AppIdentity& current();
    static void set(AppIdentity identity);

    // The variable <prefix><suffix>; "" when unset.
    std::string environment(std::string_view suffix) const;
    std::string environmentName(std::string_view suffix) const;
};

} // namespace foundation
