/*
 * Checks, before Qt starts, which display servers accept a connection, and builds the
 * QT_QPA_PLATFORM value from those that do. choose takes its candidates from QT_QPA_PLATFORM, or
 * from which of WAYLAND_DISPLAY and DISPLAY are set. It strips each candidate's colon arguments to
 * get the platform name, then probes X11 names through x11Answers and Wayland names through
 * waylandAnswers. Candidates that answer are joined again with semicolons, arguments kept, and
 * those that fail are described in `problem`. Each probe opens one connection and closes it at
 * once; nothing carries over between calls except the loaded libxcb.
 */
#include "desktop/WindowPlatform.h"

#include "platform/foundation/SharedLibrary.h"

#include <cstdlib>
#include <cstring>
#include <string_view>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace desktop {

namespace {

// An unset variable and one set to the empty string both come back empty, so every caller treats
// them alike.
std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// Empty parts are kept: "a;;b" gives "a", "" and "b"; text with no separator gives one part, the
// whole text, and an empty text gives one empty part.
std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find(separator, start)) != std::string::npos;
         start = end + 1) {
        parts.push_back(text.substr(start, end - start));
    }
    parts.push_back(text.substr(start));
    return parts;
}

// A prefix test, so any name that starts with "wayland", suffixed or not, is probed as Wayland.
bool isWayland(std::string_view platform) {
    return platform.starts_with("wayland");
}

// Only the exact name "xcb" is probed as X11.
bool isX11(std::string_view platform) {
    return platform == "xcb";
}

// "NAME=value", or "NAME unset".
std::string described(const char* name) {
    std::string value = environment(name);
    return value.empty() ? std::string(name) + " unset" : std::string(name) + "=" + value;
}

} // namespace

bool WindowPlatform::x11Answers() {
    // An unset DISPLAY fails at once, and libxcb is then never loaded.
    if (environment("DISPLAY").empty()) {
        return false;
    }
    // libxcb, which Qt's X11 platform opens its display with, loaded only by runs with a window.
    using Connect = void* (*)(const char* display, int* screen);
    using HasError = int (*)(void* connection);
    using Disconnect = void (*)(void* connection);
    // Loaded on the first call and kept for the life of the process; if the library or any of its
    // three symbols is missing, the server counts as not answering.
    static const foundation::SharedLibrary library("libxcb.so.1");
    Connect connect = nullptr;
    HasError hasError = nullptr;
    Disconnect disconnect = nullptr;
    if (!library.bind("xcb_connect", connect) ||
        !library.bind("xcb_connection_has_error", hasError) ||
        !library.bind("xcb_disconnect", disconnect)) {
        return false;
    }
    // A null display name makes xcb_connect read DISPLAY itself. It hands back a connection object
    // even when it fails, so the error check decides the answer, and disconnect runs either way.
    void* connection = connect(nullptr, nullptr);
    const bool answers = hasError(connection) == 0;
    disconnect(connection);
    return answers;
}

bool WindowPlatform::waylandAnswers() {
    std::string name = environment("WAYLAND_DISPLAY");
    if (name.empty()) {
        return false;
    }
    // As libwayland-client finds it: a path, or a name in XDG_RUNTIME_DIR.
    std::string path = name;
    // A name starting with '/' is used as the socket path as it stands; any other name is looked
    // up under XDG_RUNTIME_DIR, and without that directory there is nowhere to look.
    if (name.front() != '/') {
        std::string runtime = environment("XDG_RUNTIME_DIR");
        if (runtime.empty()) {
            return false;
        }
        path = runtime + "/" + name;
    }
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The path and its terminating null must fit in sun_path; a longer path counts as not
    // answering rather than being cut short.
    if (path.size() >= sizeof(address.sun_path)) {
        return false;
    }
    // The copy includes the terminating null, and the rest of sun_path is already zero from the
    // value-initialisation.
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return false;
    }
    // A missing socket or one that refuses makes connect fail. The descriptor is closed whatever
    // the result, and no Wayland message is ever sent.
    const bool answers =
        ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
    close(fd);
    return answers;
}

std::optional<std::string> WindowPlatform::choose(std::string& problem) {
    std::string named = environment("QT_QPA_PLATFORM");
    std::vector<std::string> candidates;
    // A set QT_QPA_PLATFORM replaces detection: its semicolon-separated entries become the
    // candidates, in its order.
    if (!named.empty()) {
        candidates = split(named, ';');
    } else {
        // Wayland is listed before X11, so when both are set and both answer, the result is
        // "wayland;xcb".
        if (!environment("WAYLAND_DISPLAY").empty()) {
            candidates.push_back("wayland");
        }
        if (!environment("DISPLAY").empty()) {
            candidates.push_back("xcb");
        }
    }
    // With neither variable set, nothing is probed.
    if (candidates.empty()) {
        problem = "no display to open a window on";
        return std::nullopt;
    }
    std::string chosen;
    std::vector<std::string> silent;
    for (const std::string& candidate : candidates) {
        // A platform's arguments follow its name after a colon.
        const std::string platform = candidate.substr(0, candidate.find(':'));
        // Platforms other than X11 and Wayland are never probed and are kept as named. A duplicate
        // entry is probed and kept or described once per occurrence.
        bool answers = true;
        if (isX11(platform) && !x11Answers()) {
            silent.push_back(described("DISPLAY"));
            answers = false;
        } else if (isWayland(platform) && !waylandAnswers()) {
            silent.push_back(described("WAYLAND_DISPLAY"));
            answers = false;
        }
        if (answers) {
            // The candidate is kept whole, arguments included, with ';' between candidates.
            chosen += (chosen.empty() ? "" : ";") + candidate;
        }
    }
    // For example, QT_QPA_PLATFORM="xcb" with DISPLAY unset fails x11Answers and gives "cannot
    // open the display (DISPLAY unset: nothing answers)".
    if (chosen.empty()) {
        problem = "cannot open the display (";
        for (std::size_t i = 0; i < silent.size(); ++i) {
            problem += (i ? ", " : "") + silent[i];
        }
        problem += ": nothing answers)";
        return std::nullopt;
    }
    return chosen;
}

} // namespace desktop
