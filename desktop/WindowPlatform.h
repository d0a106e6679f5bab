#pragma once

#include <optional>
#include <string>

namespace desktop {

// Chooses Qt's window platform among the display servers that answer now, so that a DISPLAY or
// WAYLAND_DISPLAY left from another session (nothing listening) is never handed to Qt, which
// aborts when it cannot open its display.
class WindowPlatform {
public:
    // The value for QT_QPA_PLATFORM: the platforms QT_QPA_PLATFORM names, else Wayland then X11
    // as Qt orders them, keeping only those whose server accepts a connection (other platforms,
    // such as offscreen, are kept as named). Nothing when none is left; `problem` then says which
    // display could not be opened.
    static std::optional<std::string> choose(std::string& problem);

    // Whether the X server DISPLAY names accepts a connection, with its authorisation.
    static bool x11Answers();
    // Whether the compositor's socket that WAYLAND_DISPLAY names accepts a connection.
    static bool waylandAnswers();
};

} // namespace desktop
